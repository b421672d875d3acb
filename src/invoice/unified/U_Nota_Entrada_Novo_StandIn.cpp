#include "invoice/unified/U_Nota_Entrada_Novo_StandIn.h"

#include "core/Format.h"
#include "db/Query.h"
#include "services/U_MORVO.h"
#include "ui/StdCtrls.h"

rt::ComponentRef<TF_Nota_Entrada_Novo> F_Nota_Entrada_Novo;

void TF_Nota_Entrada_Novo::CreateComponents()
{
    setName(QStringLiteral("F_Nota_Entrada_Novo"));
    SetCaption(QStringLiteral("Notas Fiscais de Entrada"));
    SetClientWidth(760);
    SetClientHeight(300);
    SetPosition(ui::Position::ScreenCenter);
    P_Cabecalho = new ui::Panel(this, this);
    P_Cabecalho->setName(QStringLiteral("P_Cabecalho"));
    P_Cabecalho->SetBounds(0, 0, 760, 96);
    P_Cabecalho->SetAlign(ui::Align::Top);
    P_Cabecalho->SetColor(ui::clWhite);
    const struct { ui::Label **label; const char *name; int top; } labels[] = {
        {&L_Empresa, "L_Empresa", 10}, {&L_Usuario, "L_Usuario", 36}, {&L_Data, "L_Data", 62}};
    for (const auto &l : labels) {
        *l.label = new ui::Label(this, P_Cabecalho);
        (*l.label)->setName(QString::fromLatin1(l.name));
        (*l.label)->SetBounds(16, l.top, 720, 20);
    }
    L_Aviso = new ui::Label(this, this);
    L_Aviso->setName(QStringLiteral("L_Aviso"));
    L_Aviso->SetBounds(16, 120, 720, 40);
    L_Aviso->SetCaption(QStringLiteral("Lista unificada de notas de entrada (provisória)."));
    Q_Nota_Entrada = new db::Query(this);
    Q_Nota_Entrada->setName(QStringLiteral("Q_Nota_Entrada"));
    Q_Nota_Entrada->setDatabaseName(QStringLiteral("Data_Base"));
    Q_Nota_Entrada->setSql(QStringLiteral(
        "SELECT /* PRG# 1753 */ CAST(NULL AS NUMERIC) SEQUENCIAL_NOTA_ENTRADA, CAST(NULL AS VARCHAR(20)) CGC_FORNECEDOR,\n"
        "       CAST(NULL AS NUMERIC) CODIGO_EMPRESA FROM DUAL WHERE 1 = 0"));
    OnCreate.bind(this, &TF_Nota_Entrada_Novo::FormCreate);
    OnClose.bind(this, &TF_Nota_Entrada_Novo::FormClose);
}

void TF_Nota_Entrada_Novo::FormCreate(rt::Component *)
{
    const rt::Value empresa = EmpresaAtual();
    L_Empresa->SetCaption(QStringLiteral("Empresa: %1 - %2").arg(empresa.toString(), RazaoSocialEmpresa(empresa.toDouble())));
    L_Usuario->SetCaption(QStringLiteral("Usuário: %1    Estação: %2").arg(UsuarioAtual(), NomeEstacao()));
    L_Data->SetCaption(QStringLiteral("Servidor: %1    Banco: %2")
                           .arg(rt::formatDateTime(QStringLiteral("dd/mm/yyyy hh:nn"), DataHoraServidor()), NomeBancoDados()));
    Q_Nota_Entrada->open();
}

void TF_Nota_Entrada_Novo::FormClose(rt::Component *, ui::CloseAction &action)
{
    if (!Modal()) action = ui::CloseAction::Free;
}
