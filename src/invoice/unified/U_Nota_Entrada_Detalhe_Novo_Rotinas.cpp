// Header editor: the small routines its show and tab change call: the account of an expense item,
// the access-key edit, the contract instalment, the conference's write-off mode and approval workflow,
// and the order-history button of the items tab.
#include "invoice/unified/U_Nota_Entrada_Detalhe_Novo.h"

#include "db/DataSource.h"
#include "db/Field.h"
#include "db/Query.h"
#include "invoice/unified/U_Nota_Entrada_Detalhe_Novo_SQL.h"
#include "ui/Application.h"
#include "ui/DBCtrls.h"
#include "ui/ExtCtrls.h"
#include "ui/Menus.h"
#include "ui/StdCtrls.h"

#include <algorithm>

namespace {

// A blank value reads as 0, so a Null flag compares as off.
double Numero(const rt::Value &v)
{
    return v.isBlank() ? 0 : v.toDouble();
}

// Tests membership by pointer identity, used to check a control against a fixed set of controls.
template <class T> bool Entre(T *c, std::initializer_list<T *> lista)
{
    return std::find(lista.begin(), lista.end(), c) != lista.end();
}

} // namespace

// ---------------------------------------------------------------- creation

void TF_Nota_Entrada_Detalhe_Novo::CriaRotinas()
{
    // The query and its data source are parented to the form and use the "Data_Base" alias.
    auto consulta = [this](db::Query *&q, db::DataSource *&ds, const char *nome, const char *nomeDs, const QString &sql) {
        q = new db::Query(this);
        q->setName(QString::fromLatin1(nome));
        q->setDatabaseName(QStringLiteral("Data_Base"));
        q->setSql(sql);
        ds = new db::DataSource(this);
        ds->setName(QString::fromLatin1(nomeDs));
        ds->setDataSet(q);
    };
    // Q_ContaContabil serves verifica_conta_contabil. qryWorkflow feeds pnlWorkflow through
    // DS_Workflow, which must be created here before the workflow texts below take it.
    consulta(Q_ContaContabil, DS_ContaContabil, "Q_ContaContabil", "DS_ContaContabil", SQLContaContabilEditor());
    consulta(qryWorkflow, DS_Workflow, "qryWorkflow", "DS_Workflow", SQLWorkflowEditor());

    auto rotulo = [this](QWidget *pai, const char *caption, int x, int y) {
        auto *l = new ui::Label(this, pai);
        l->SetCaption(QString::fromUtf8(caption));
        l->SetBounds(x, y, 10, 14);
        return l;
    };
    // Pass nullptr for header-row fields and DS_Workflow for the workflow fields.
    auto texto = [this](QWidget *pai, const char *nome, const char *campo, int x, int y, int w, db::DataSource *ds) {
        auto *t = new ui::DBText(this, pai);
        t->setName(QString::fromLatin1(nome));
        t->SetDataField(QString::fromLatin1(campo));
        t->SetAutoSize(false);
        t->SetBounds(x, y, w, 17);
        // without a source the form's binding step links it to the header row
        if (ds) t->SetDataSource(ds);
        return t;
    };
    // Each panel is a top-aligned strip of the conference tab; verificaWorkflow decides which of
    // the two is shown.
    auto painel = [this](const char *nome) {
        auto *p = new ui::Panel(this, TabSheetConferencia);
        p->setName(QString::fromLatin1(nome));
        p->SetBevelOuter(ui::BevelCut::None);
        p->SetBounds(0, 30, 1270, 40);
        p->SetAlign(ui::Align::Top);
        return p;
    };

    // the direct write-off of the invoice
    Panel36 = painel("Panel36");
    rotulo(Panel36, "Data da Baixa", 8, 2);
    DBTextDataBaixa = texto(Panel36, "DBTextDataBaixa", "DATA_BAIXA_DIVERGENCIA", 8, 18, 120, nullptr);
    rotulo(Panel36, "Usuário", 140, 2);
    DBTextUsuarioBaixa = texto(Panel36, "DBTextUsuarioBaixa", "USUARIO_BAIXA_DIVERGENCIA", 140, 18, 120, nullptr);
    rotulo(Panel36, "Justificativa", 272, 2);
    DBTextJustificativaBaixa = texto(Panel36, "DBTextJustificativaBaixa", "JUSTIFICATIVA_BAIXA_DIVERGEN", 272, 18, 900, nullptr);

    // the first row of the approval workflow
    pnlWorkflow = painel("pnlWorkflow");
    rotulo(pnlWorkflow, "Data", 8, 2);
    DBTextDataWorkflow = texto(pnlWorkflow, "DBTextDataWorkflow", "DATA", 8, 18, 120, DS_Workflow);
    rotulo(pnlWorkflow, "Usuário", 140, 2);
    DBTextUsuarioWorkflow = texto(pnlWorkflow, "DBTextUsuarioWorkflow", "USUARIO", 140, 18, 120, DS_Workflow);
    rotulo(pnlWorkflow, "Situação", 272, 2);
    DBTextSituacaoWorkflow = texto(pnlWorkflow, "DBTextSituacaoWorkflow", "SITUACAO", 272, 18, 90, DS_Workflow);
    rotulo(pnlWorkflow, "Justificativa", 374, 2);
    DBTextJustificativaWorkflow = texto(pnlWorkflow, "DBTextJustificativaWorkflow", "JUSTIFICATIVA", 374, 18, 800, DS_Workflow);
    // Stays hidden until verificaWorkflow selects the workflow mode.
    pnlWorkflow->SetVisible(false);

    // value of the linked contract instalment
    rotulo(grbContratoDespesas, "Valor", 340, 16);
    txtValor = texto(grbContratoDespesas, "txtValor", "VALOR_TITULO", 340, 35, 110, nullptr);

    // Made visible only by AtualizaBotaoHistoricoOC.
    b_Historico_OC->SetVisible(false);
}

// ---------------------------------------------------------------- account of the expense item

void TF_Nota_Entrada_Detalhe_Novo::verifica_conta_contabil(const rt::Value &codigoEmpenho)
{
    // Closed before the parameters change, so the open below runs with the new expense item and
    // company.
    Q_ContaContabil->close();
    Q_ContaContabil->paramByName(QStringLiteral("codigo_empenho")).setValue(codigoEmpenho);
    Q_ContaContabil->paramByName(QStringLiteral("codigo_empresa")).setValue(Cabecalho(QStringLiteral("CODIGO_EMPRESA")));
    Q_ContaContabil->open();
    // The header must be in edit state before DefineCabecalho writes the cost object below.
    if (!CabecalhoEditando()) MainTable->edit();
    auto coluna = [this](const char *nome) {
        // Returns Null when no account was found. Then POSSUI_CENTRO_CUSTO reads as 0 and the last
        // branch runs.
        const db::Field *f = Q_ContaContabil->isEmpty() ? nullptr : Q_ContaContabil->findField(QString::fromLatin1(nome));
        return f ? f->value() : rt::Value::null();
    };
    auto travaObjeto = [this](bool trava) {
        b_objeto_custo->SetEnabled(!trava);
        DBEdit24->SetReadOnly(trava);
    };
    // Three outcomes. With a cost centre and exactly one linked object (POSSUI_OBJETO_CUSTO 1),
    // that object is copied and the fields locked. With a cost centre and 0 or several objects
    // (for example 3), the user picks one, unlocked unless the situation is F. Without a cost
    // centre, the object is cleared and locked.
    const bool centroCusto = Numero(coluna("POSSUI_CENTRO_CUSTO")) == 1;
    if (centroCusto && Numero(coluna("POSSUI_OBJETO_CUSTO")) == 1) {
        DefineCabecalho(QStringLiteral("CODIGO_OBJETO_CUSTO"), coluna("CODIGO_OBJETO_CUSTO"));
        DefineCabecalho(QStringLiteral("DESCRICAO_OBJETO_CUSTO"), coluna("DESCRICAO"));
        travaObjeto(true);
    } else if (centroCusto) {
        if (Situacao() != QLatin1String("F")) travaObjeto(false);
    } else {
        // a Null already in place is not written again: the row would read as changed
        for (const char *campo : {"CODIGO_OBJETO_CUSTO", "DESCRICAO_OBJETO_CUSTO"})
            if (!Cabecalho(QString::fromLatin1(campo)).isBlank()) DefineCabecalho(QString::fromLatin1(campo), rt::Value::null());
        travaObjeto(true);
    }
}

// ---------------------------------------------------------------- access key

void TF_Nota_Entrada_Detalhe_Novo::ExibeChaveAcesso()
{
    // The key can be typed only on an invoice whose IMPRIME_NOTA is 0 or blank and whose model is
    // electronic; otherwise the edit is disabled and greyed.
    const bool habilita = Numero(Cabecalho(QStringLiteral("IMPRIME_NOTA"))) == 0 &&
                          ModeloDocumentoEletronico(Cabecalho(QStringLiteral("ID_MODELO_DOCUMENTO_EFD"))) == 1;
    DBEdit_ChaveAcessoNFe->SetEnabled(habilita);
    DBEdit_ChaveAcessoNFe->SetColor(habilita ? ui::clWindow : ui::clMenu);
}

// ---------------------------------------------------------------- contract instalment

void TF_Nota_Entrada_Detalhe_Novo::edtParcelaExit(rt::Component *)
{
    // Only situations A and D process the instalment; in any other situation the typed number is
    // left as it is.
    const QString situacao = Situacao();
    if (situacao != QLatin1String("A") && situacao != QLatin1String("D")) return;
    auto limpa = [this] {
        for (const char *campo : {"SEQUENCIAL_TITULO_PAGAR", "NUMERO_TITULO", "VALOR_TITULO"})
            DefineCabecalho(QString::fromLatin1(campo), rt::Value::null());
    };
    const rt::Value numero = Cabecalho(QStringLiteral("NUMERO_TITULO"));
    // 1
    if (numero.isBlank()) {
        // Clearing the number also unlinks the title and drops its value.
        limpa();
        return;
    }
    // 2
    const rt::Value contrato = Cabecalho(QStringLiteral("ID_CONTRATO"));
    // Without a contract the number cannot be resolved, so it is cleared with a warning.
    if (contrato.isBlank()) {
        limpa();
        ui::MessageDlg(QStringLiteral("É necessário informar o contrato!"), ui::MsgDlgType::Warning, ui::mbOK);
        return;
    }
    // 3
    const TParcelaContrato p = ParcelaAbertaContrato(Cabecalho(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")), contrato, numero,
                                                     Cabecalho(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")));
    // A number that matches no open instalment is kept as typed, with no message. The search uses
    // the linked title's key when SEQUENCIAL_TITULO_PAGAR is set, otherwise the contract and
    // number, and the found title's number then replaces the typed one.
    if (!p.Existe) return;
    DefineCabecalho(QStringLiteral("VENCIMENTO_PARCELA"), p.DataVencimento);
    DefineCabecalho(QStringLiteral("NUMERO_TITULO"), p.NumeroTitulo);
    DefineCabecalho(QStringLiteral("VALOR_TITULO"), p.Valor);
    // a typed number links its title as a chosen one does, so no other invoice can take it meanwhile
    DefineCabecalho(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), p.SequencialTituloPagar);
}

// ---------------------------------------------------------------- write-off mode and approval workflow

void TF_Nota_Entrada_Detalhe_Novo::verificaWorkflow()
{
    // 1 direct write-off
    if (FormaBaixarDivergencia(Cabecalho(QStringLiteral("CODIGO_EMPRESA"))) == 0) {
        // Direct mode: reopening is hidden, the protocol button moves to 510, and Panel36 shows
        // the write-off columns of the header row.
        b_reabrir->SetEnabled(false);
        b_reabrir->SetVisible(false);
        btnProtocolo->SetLeft(510);
        ReabrirDivergncias1->SetEnabled(false);
        Panel36->SetVisible(true);
        pnlWorkflow->SetVisible(false);
        return;
    }
    // 2 workflow
    btnProtocolo->SetLeft(646);
    b_reabrir->SetVisible(true);
    Panel36->SetVisible(false);
    pnlWorkflow->SetVisible(true);
    // Runs before step 4 reads qryWorkflow's first row.
    ReabreComChave(qryWorkflow);
    // 3 a closed invoice
    if (b_conferir_nota->Caption() != QLatin1String("&Fechar Nota")) {
        b_reabrir->SetEnabled(false);
        return;
    }
    // 4 the first request decides
    const db::Field *situacao = qryWorkflow->isEmpty() ? nullptr : qryWorkflow->findField(QStringLiteral("SITUACAO"));
    const QString estado = situacao ? situacao->asString().trimmed() : QString();
    if (estado == QLatin1String("Aprovado")) return;
    if (estado == QLatin1String("Pendente") || estado == QLatin1String("Vistado"))
        TravaPorWorkflow();
    else
        LiberaPorWorkflow();
}

void TF_Nota_Entrada_Detalhe_Novo::TravaPorWorkflow()
{
    // The menus follow the lock: closing and writing off are disabled, reopening is enabled.
    FecharNota1->SetEnabled(false);
    BaixarDivergncias1->SetEnabled(false);
    ReabrirDivergncias1->SetEnabled(true);
    const auto conferencia = {b_baixar, b_reabrir, b_EnviarAnalise};
    // Walks every component the form owns. Radio groups are disabled. Of the conference buttons
    // only b_reabrir stays enabled, and any other speed button stays enabled only if it is B_Novo,
    // B_Grava or B_Sair. Edits, combos, memos and date edits are disabled and greyed.
    for (rt::Component *c : components()) {
        if (auto *r = dynamic_cast<ui::DBRadioGroup *>(c)) {
            r->SetEnabled(false);
        } else if (auto *b = dynamic_cast<ui::SpeedButton *>(c)) {
            if (Entre(b, conferencia))
                b->SetEnabled(b == b_reabrir);
            else
                b->SetEnabled(Entre(b, {B_Novo, B_Grava, B_Sair}));
        } else if (dynamic_cast<ui::Edit *>(c) || dynamic_cast<ui::ComboBox *>(c) || dynamic_cast<ui::DBMemo *>(c) ||
                   dynamic_cast<ui::DBDateEdit *>(c)) {
            auto *ctl = dynamic_cast<ui::Control *>(c);
            ctl->SetEnabled(false);
            ctl->SetColor(ui::clMenu);
        }
    }
}

void TF_Nota_Entrada_Detalhe_Novo::LiberaPorWorkflow()
{
    // Read once, because both the date edits and b_baixar below depend on it.
    const bool inserindo = CabecalhoInserindo();
    FecharNota1->SetEnabled(true);
    BaixarDivergncias1->SetEnabled(true);
    ReabrirDivergncias1->SetEnabled(false);
    // Controls in mantem keep their current state through the loop. Those in desabilita are
    // disabled but painted as editable, and every other DBEdit is enabled.
    const auto mantem = {DBEdit5, DBEdit28, DBEdit6, DBEdit31, DBEdtCNPJPessoa, DBEdit1, DBEdit26};
    const auto desabilita = {DBEdit4, DBEdit25, DBEdit30, DBEdit32, DBEdit2, DBEdit3};
    for (rt::Component *c : components()) {
        // The DBEdit branch is tested first, so a DBEdit never reaches the generic edit branch
        // below.
        if (auto *e = dynamic_cast<ui::DBEdit *>(c)) {
            if (Entre(e, mantem)) continue;
            e->SetEnabled(!Entre(e, desabilita));
            e->SetColor(ui::clWindow);
        } else if (auto *r = dynamic_cast<ui::DBRadioGroup *>(c)) {
            r->SetEnabled(true);
        } else if (auto *d = dynamic_cast<ui::DBDateEdit *>(c)) {
            // Of the date edits, only DBDateEdit1 and dbDataEmissao change, and they are editable
            // only while inserting.
            if (d != DBDateEdit1 && d != dbDataEmissao) continue;
            d->SetEnabled(inserindo);
            d->SetColor(inserindo ? ui::clWindow : ui::clMenu);
        } else if (dynamic_cast<ui::Edit *>(c) || dynamic_cast<ui::ComboBox *>(c) || dynamic_cast<ui::DBMemo *>(c)) {
            auto *ctl = dynamic_cast<ui::Control *>(c);
            ctl->SetEnabled(true);
            ctl->SetColor(ui::clWindow);
        }
    }
    // These two members of mantem are enabled only for a new invoice.
    if (inserindo) {
        DBEdtCNPJPessoa->SetEnabled(true);
        DBEdit1->SetEnabled(true);
    }
    b_EnviarAnalise->SetEnabled(true);
    b_reabrir->SetEnabled(false);
    const QString situacao = Situacao();
    // Write-off is offered in situation D, or in situation V for an invoice already saved.
    b_baixar->SetEnabled(situacao == QLatin1String("D") || (situacao == QLatin1String("V") && !inserindo));
    // Applied last so the access-key edit follows its own rule instead of the loop's.
    ExibeChaveAcesso();
}

// ---------------------------------------------------------------- order-history button

void TF_Nota_Entrada_Detalhe_Novo::AtualizaBotaoHistoricoOC()
{
    // The button is hidden unless the items dataset is open, has rows and exposes CODIGO_MATERIAL,
    // and the current item's material is in one of the invoice's delivered orders.
    bool mostra = false;
    if (Q_Item_Entrada->active() && !Q_Item_Entrada->isEmpty())
        if (const db::Field *material = Q_Item_Entrada->findField(QStringLiteral("CODIGO_MATERIAL")))
            mostra = MaterialEmOrdensEntregues(Cabecalho(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")), material->value());
    b_Historico_OC->SetVisible(mostra);
}
