#include "invoice/unified/U_Nota_Entrada_Detalhe_Novo.h"

#include "ui/DBCtrls.h"
#include "ui/ExtCtrls.h"
#include "ui/StdCtrls.h"

void TF_Nota_Entrada_Detalhe_Novo::CreateComponents()
{
    framework::TF_DetailGrid2::CreateComponents();
    setName(QStringLiteral("F_Nota_Entrada_Detalhe_Novo"));
    SetCaption(QStringLiteral("Nota Fiscal de Entrada"));
    SetClientWidth(760);
    SetClientHeight(300);
    auto *corpo = new ui::Panel(this, this);
    corpo->setName(QStringLiteral("pnlCabecalho"));
    corpo->SetAlign(ui::Align::Top);
    corpo->SetBounds(0, 40, 760, 120);
    int linha = 0;
    auto edita = [&](ui::DBEdit *&ed, const char *nome, const char *rotulo, const char *campo) {
        auto *l = new ui::Label(this, corpo);
        l->SetCaption(QString::fromUtf8(rotulo));
        l->SetBounds(8 + (linha % 3) * 250, 8 + (linha / 3) * 40, 120, 14);
        ed = new ui::DBEdit(this, corpo);
        ed->setName(QString::fromLatin1(nome));
        ed->SetDataField(QString::fromLatin1(campo));
        ed->SetBounds(8 + (linha % 3) * 250, 24 + (linha / 3) * 40, 180, 21);
        ++linha;
    };
    edita(DBEdit5, "DBEdit5", "Empresa", "CODIGO_EMPRESA");
    edita(DBEdit28, "DBEdit28", "Categoria", "SEQUENCIAL_CATEGORIA_ENTRADA");
    edita(edFornecedor, "edFornecedor", "Fornecedor", "CODIGO_FORNECEDOR");
    edita(edNumero, "edNumero", "Número", "NOTA_ENTRADA");
    edita(edSerie, "edSerie", "Série", "SERIE");
    edita(edEspecie, "edEspecie", "Espécie", "ESPECIE");
    b_empresa = new ui::SpeedButton(this, corpo);
    b_empresa->setName(QStringLiteral("b_empresa"));
    b_empresa->SetBounds(190, 24, 22, 21);
    b_categoria = new ui::SpeedButton(this, corpo);
    b_categoria->setName(QStringLiteral("b_categoria"));
    b_categoria->SetBounds(440, 24, 22, 21);
    auto data = [&](ui::DBDateEdit *&ed, const char *nome, const char *campo, int left) {
        ed = new ui::DBDateEdit(this, corpo);
        ed->setName(QString::fromLatin1(nome));
        ed->SetDataField(QString::fromLatin1(campo));
        ed->SetBounds(left, 96, 120, 21);
    };
    data(DBDateEdit1, "DBDateEdit1", "DATA_ENTRADA", 8);
    data(dbDataEmissao, "dbDataEmissao", "DATA_EMISSAO", 258);
    pgInferior = new ui::PageControl(this, this);
    pgInferior->setName(QStringLiteral("pgInferior"));
    pgInferior->SetAlign(ui::Align::Client);
    TabSheetItens = new ui::TabSheet(this, pgInferior);
    TabSheetItens->setName(QStringLiteral("TabSheetItens"));
    TabSheetItens->SetCaption(QStringLiteral("Itens"));
}

void TF_Nota_Entrada_Detalhe_Novo::DefineFonteDados(db::DataSource *ds)
{
    for (ui::DBEdit *ed : {DBEdit5, DBEdit28, edFornecedor, edNumero, edSerie, edEspecie})
        ed->SetDataSource(ds);
    DBDateEdit1->SetDataSource(ds);
    dbDataEmissao->SetDataSource(ds);
}

void TF_Nota_Entrada_Detalhe_Novo::HabilitaFornecedorOuCliente(int Devolucao)
{
    m_devolucao = Devolucao == 1 ? 1 : 0;
    edFornecedor->SetDataField(m_devolucao ? QStringLiteral("CODIGO_CLIENTE") : QStringLiteral("CODIGO_FORNECEDOR"));
}
