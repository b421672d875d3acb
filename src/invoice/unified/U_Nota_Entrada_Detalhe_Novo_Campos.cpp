// Header editor: partner (supplier or customer) and company fields; category, document model, series
// and dates. The data work is in _Parceiro and _Cabecalho; the handlers apply its answers to the controls.
#include "invoice/unified/U_Nota_Entrada_Detalhe_Novo_Campos.h"

#include "core/Exception.h"
#include "core/Format.h"
#include "db/Field.h"
#include "db/Query.h"
#include "framework/U_PesquisaGlobal.h"
#include "framework/U_PesquisaGlobal5.h"
#include "invoice/unified/U_Nota_Entrada_Detalhe_Novo_Cabecalho.h"
#include "invoice/unified/U_Nota_Entrada_Detalhe_Novo_Parceiro.h"
#include "invoice/unified/U_Nota_Entrada_Detalhe_Novo_SQL.h"
#include "module/U_Modulo.h"
#include "services/U_MORVO.h"
#include "ui/Application.h"
#include "ui/DBCtrls.h"
#include "ui/ExtCtrls.h"
#include "ui/GridView.h"
#include "ui/StdCtrls.h"

namespace {

using Editor = TF_Nota_Entrada_Detalhe_Novo;

// The header row as the field rules see it. The list's row lacks some columns the rules also keep (the
// contract's description, the transport modality's code): those read as Null and their writes are dropped.
class TRegistroEditor : public TRegistroCabecalhoDataSet {
  public:
    using TRegistroCabecalhoDataSet::TRegistroCabecalhoDataSet;
    // A value equal to the column's leaves the row as it is (no change to ask about when closing).
    void Define(const QString &campo, const rt::Value &valor) override
    {
        // A column the row lacks is skipped silently, so rules written for a fuller row can run
        // over the list's row without failing.
        db::Field *f = m_dataSet.findField(campo);
        if (!f) return;
        const rt::Value atual = f->value();
        // Two blanks are equal and a blank never equals a filled value. Two numbers compare as
        // doubles, so 10 and 10.0 count as equal and cause no write. Any other pair compares as
        // text.
        const bool igual = (atual.isBlank() || valor.isBlank())
                               ? atual.isBlank() && valor.isBlank()
                               : (atual.isNumeric() && valor.isNumeric() ? atual.toDouble() == valor.toDouble()
                                                                         : atual.toString() == valor.toString());
        if (!igual) f->setValue(valor);
    }
};

// The CNPJ the partner fields held when they were entered (one editor is open at a time).
QString g_cnpjAoEntrar;

QString texto(const rt::Value &v)
{
    // Null reads as an empty string, so callers can trim and test for empty without checking for
    // Null first.
    return v.isBlank() ? QString() : v.toString();
}

double numero(const rt::Value &v)
{
    // Null reads as 0, so a missing code and a held code of 0 compare equal in mesmoCodigo.
    return v.isBlank() ? 0 : v.toDouble();
}

// A code as the edits show it ("" for Null, whole numbers without decimals).
QString codigoTexto(const rt::Value &v)
{
    if (v.isBlank()) return {};
    return v.isNumeric() ? rt::floatToStr(v.toDouble()) : v.toString().trimmed();
}

bool mesmoCodigo(const rt::Value &v, double antigo)
{
    // Compares by numero, so a Null code matches an old value of 0. A first exit with an empty
    // partner therefore does not count as a change.
    return numero(v) == antigo;
}

bool teclaF3(int key)
{
    return key == Qt::Key_F3;
}

// The shared lookup dialog of that class (created on first use when the module did not create it).
template <class T> T &dialogoPesquisa(rt::ComponentRef<ui::Form> &global, const char *nome)
{
    // The cast fails both when the global is empty and when it holds a form of another class. In
    // either case a new dialog is made and stored in the global, so later calls reuse it.
    if (!dynamic_cast<T *>(global.get())) {
        T *f = ui::Form::Create<T>(&ui::App());
        f->setName(QString::fromLatin1(nome));
        global = f;
    }
    return *dynamic_cast<T *>(global.get());
}

// The first of the controls that can take the focus gets it.
void focaPrimeiro(std::initializer_list<ui::Control *> controles)
{
    // The list order is the priority order. Null entries and controls that cannot take the focus
    // are passed over, and the loop stops at the first control that takes it.
    for (ui::Control *c : controles)
        if (c && c->CanFocus()) {
            c->SetFocus();
            return;
        }
}

// A dataset of the editor opened again with its SQL (given by its name when it has none).
void reabre(db::Query *q, std::initializer_list<std::pair<const char *, rt::Value>> parametros)
{
    // Closing first makes open() read again even when the dataset was already open. Parameters are
    // bound between close and open, so the new values take effect.
    q->close();
    // The SQL is filled from the dataset's name only when its text is blank. A dataset that
    // already has SQL keeps it.
    if (q->sql().text().trimmed().isEmpty()) q->setSql(SQLDatasetEditor(q->name()));
    for (const auto &[nome, valor] : parametros)
        q->paramByName(QString::fromLatin1(nome)).setValue(valor);
    q->open();
}

TLinhaConsulta linhaAtual(db::DataSet &ds)
{
    TLinhaConsulta l;
    // A closed or empty dataset yields a row with no columns. Every read of that row then gives
    // Null, 0 or empty text.
    if (ds.active() && !ds.isEmpty())
        for (int i = 0; i < ds.fieldCount(); ++i)
            l.Define(ds.field(i)->fieldName(), ds.field(i)->value());
    return l;
}

// A column of the header row; Null when the row or the column is absent.
rt::Value valorDe(db::Query *tabela, const char *campo)
{
    // Copes with a null or closed table as well as a missing column. Callers such as saiParceiro
    // can therefore read it before checking the state.
    if (!tabela || !tabela->active()) return rt::Value::null();
    const db::Field *f = tabela->findField(QString::fromLatin1(campo));
    return f ? f->value() : rt::Value::null();
}

void defineMascara(db::Query *tabela, const char *campo, const QString &mascara, bool formato)
{
    if (!tabela) return;
    if (db::Field *f = tabela->findField(QString::fromLatin1(campo))) {
        // The edit mask is always replaced, and an empty mask removes it. The display format
        // follows only when formato is set, as for the document number.
        f->setEditMask(mascara);
        if (formato) f->setDisplayFormat(mascara);
    }
}

} // namespace

// ---------------------------------------------------------------- events

void LigaEventosCampos(TF_Nota_Entrada_Detalhe_Novo &f)
{
    f.b_fornecedor->OnClick.bind(&f, &Editor::b_fornecedorClick);
    // Both partner edits share the enter, change and F3 handlers, but each has its own exit.
    // saiParceiro needs to know which edit was left.
    for (ui::DBEdit *ed : {f.DBEdit1, f.DBEdtCNPJPessoa}) {
        ed->OnEnter.bind(&f, &Editor::DBEdit1Enter);
        ed->OnChange.bind(&f, &Editor::DBEdit1Change);
        ed->OnKeyDown.bind(&f, &Editor::DBEdit1KeyDown);
    }
    f.DBEdit1->OnExit.bind(&f, &Editor::DBEdit1Exit);
    f.DBEdtCNPJPessoa->OnExit.bind(&f, &Editor::DBEdtCNPJPessoaExit);
    f.edtCodTransparente->OnEnter.bind(&f, &Editor::edtCodTransparenteEnter);
    f.edtCNPJTransparente->OnEnter.bind(&f, &Editor::edtCNPJTransparenteEnter);
    // Both placeholders share one exit handler, which only redraws which controls lie on top.
    f.edtCodTransparente->OnExit.bind(&f, &Editor::edtCodTransparenteExit);
    f.edtCNPJTransparente->OnExit.bind(&f, &Editor::edtCodTransparenteExit);
    f.b_empresa->OnClick.bind(&f, &Editor::b_empresaClick);
    f.DBEdit5->OnExit.bind(&f, &Editor::DBEdit5Exit);
    f.DBEdit5->OnKeyDown.bind(&f, &Editor::DBEdit5KeyDown);
    f.DBEdit28->OnExit.bind(&f, &Editor::DBEdit28Exit);
    f.b_categoria->OnClick.bind(&f, &Editor::b_categoriaClick);
    f.DBEdit28->OnKeyDown.bind(&f, &Editor::DBEdit28KeyDown);
    f.DBEdtModeloDocumento->OnExit.bind(&f, &Editor::DBEdtModeloDocumentoExit);
    f.Q_EspecieSerie->BeforeOpen.bind(&f, &Editor::Q_EspecieSerieBeforeOpen);
    f.DBEdit3->OnExit.bind(&f, &Editor::DBEdit3Exit);
    f.DBDateEdit1->OnEnter.bind(&f, &Editor::DBDateEdit1Enter);
    f.dbDataEmissao->OnEnter.bind(&f, &Editor::dbDataEmissaoEnter);
    f.DBDateEdit1->OnExit.bind(&f, &Editor::DBDateEdit1Exit);
    f.DBDateEdit1->OnCloseUp.bind(&f, &Editor::DBDateEdit1PropertiesCloseUp);
}

// ---------------------------------------------------------------- partner and company

void TF_Nota_Entrada_Detalhe_Novo::HabilitaFornecedorOuCliente(int Devolucao)
{
    // Only 1 selects the customer columns; any other value selects the supplier columns. Rebinding
    // DataField moves the code, CNPJ and name controls to the other set of columns.
    const bool cliente = Devolucao == 1;
    Label1->SetCaption(cliente ? QStringLiteral("Cliente") : QStringLiteral("Fornecedor"));
    DBEdit1->SetDataField(cliente ? QStringLiteral("CODIGO_CLIENTE") : QStringLiteral("CODIGO_FORNECEDOR"));
    DBEdtCNPJPessoa->SetDataField(cliente ? QStringLiteral("CGC_CLIENTE") : QStringLiteral("CGC_FORNECEDOR"));
    DBText1->SetDataField(cliente ? QStringLiteral("RAZAO_SOCIAL_CLIENTE") : QStringLiteral("RAZAO_SOCIAL_FORNECEDOR"));
}

void TF_Nota_Entrada_Detalhe_Novo::b_fornecedorClick(rt::Component *)
{
    // The lookup opens only when the code edit can take the focus. A hidden or disabled partner
    // field cannot be filled this way.
    if (!DBEdit1->CanFocus()) return;
    try {
        DBEdit1->SetFocus();
        // Replaces the code held since entering the edit. The exit below then compares against "0"
        // instead of the code the user saw.
        vCGCFornecedorold = QStringLiteral("0");
        const bool cliente = ModoCliente();
        ParametrosPesquisaGlobal p;
        p.Sql = SQLPesquisaParceiro(cliente);
        p.ResultField = 2;
        p.Style = pgWordSearch;
        p.DefaultOperator = 1;
        p.DefaultField = 1;
        // A blank result leaves the row untouched. Otherwise the code is read back from the
        // partner table along with its ID_ENTIDADE before anything is written.
        const rt::Value escolhido = dialogoPesquisa<TF_PesquisaGlobal5>(F_PesquisaGlobal5, "F_PesquisaGlobal5").Open(p);
        if (!escolhido.isBlank()) {
            codigo_fornecedor_pesquisa_lupa = numero(escolhido);
            const QString tabela = cliente ? QStringLiteral("MORVO_FIN.CLIENTE") : QStringLiteral("MORVO_MAT.FORNECEDOR");
            const QString chave = cliente ? QStringLiteral("CODIGO_CLIENTE") : QStringLiteral("CODIGO_FORNECEDOR");
            rt::Value confirmado, entidade;
            BuscaCampo(tabela, chave, chave, confirmado, escolhido);
            BuscaCampo(tabela, QStringLiteral("ID_ENTIDADE"), chave, entidade, escolhido);
            // The header goes into edit state before any write, so the lookup also works from a
            // browsing row.
            if (!CabecalhoEditando()) MainTable->edit();
            DefineCabecalho(chave, confirmado);
            DefineCabecalho(QStringLiteral("ID_ENTIDADE"), entidade);
            // DBEdit1's data field is the same key column that HabilitaFornecedorOuCliente chose.
            // Running the exit handler afterwards loads the partner as if the user had typed the
            // code.
            DefineCabecalho(DBEdit1->DataField(), confirmado);
            DBEdit1Exit(DBEdit1);
        }
    } catch (...) {
        Panel1->SetHeight(grbContratoDespesas->Visible() ? 320 : 220);
        throw;
    }
    Panel1->SetHeight(grbContratoDespesas->Visible() ? 320 : 220);
}

void TF_Nota_Entrada_Detalhe_Novo::DBEdit1Enter(rt::Component *)
{
    // Records the supplier code and CNPJ as they were on entering. The exit and CompletaFornecedor
    // use them to tell whether either changed.
    vCGCFornecedorold = codigoTexto(Cabecalho(QStringLiteral("CODIGO_FORNECEDOR")));
    g_cnpjAoEntrar = texto(Cabecalho(QStringLiteral("CGC_FORNECEDOR"))).trimmed();
    ExibeCamposFornecedor();
}

void TF_Nota_Entrada_Detalhe_Novo::DBEdit1Change(rt::Component *)
{
    // Reacts only to typing in the focused code edit of an editable header. A change of partner
    // empties the current-account links kept by the commission and freight-closing modes.
    if (!DBEdit1->Focused() || !CabecalhoEditando()) return;
    if (valida_comissao && !Cabecalho(QStringLiteral("ID_CONTA_CORRENTE_AGENTE")).isBlank())
        DefineCabecalho(QStringLiteral("ID_CONTA_CORRENTE_AGENTE"), rt::Value::null());
    if ((valida_comissao_compra || valida_fechamento_frete_compra) &&
        !Cabecalho(QStringLiteral("ID_CONTA_CORRENTE_ENTIDADE")).isBlank())
        DefineCabecalho(QStringLiteral("ID_CONTA_CORRENTE_ENTIDADE"), rt::Value::null());
}

void TF_Nota_Entrada_Detalhe_Novo::DBEdit1KeyDown(rt::Component *, int &key, Qt::KeyboardModifiers)
{
    // F3 acts like the lookup button, but only while the button is enabled. The same rule holds
    // for the company and category edits.
    if (teclaF3(key) && b_fornecedor->Enabled()) b_fornecedor->Click();
}

namespace {

// The twin partner exits: `este` is the edit being left, `outro` the other partner edit.
void saiParceiro(Editor &f, ui::DBEdit *este, ui::DBEdit *outro)
{
    // fim runs on every path: browsing, success and exception. It re-reads the held code, drops
    // the code remembered from the lookup and redraws the placeholders.
    auto fim = [&f] {
        f.vCGCFornecedorold = codigoTexto(valorDe(f.MainTable, "CODIGO_FORNECEDOR"));
        f.codigo_fornecedor_pesquisa_lupa = 0;
        f.ExibeCamposFornecedor();
    };
    const bool editando = f.MainTable && (f.MainTable->state() == db::DataSetState::Edit ||
                                          f.MainTable->state() == db::DataSetState::Insert);
    if (!editando) {
        fim();
        return;
    }
    try {
        db::Query &t = *f.MainTable;
        // Emptying one partner edit clears the other, so code and CNPJ are never left describing
        // different partners.
        if (este->Field() && este->Field()->isNull() && outro->Field()) outro->Field()->clear();
        // ctrl records the edit being left. CarregaFornecedor and CarregaCliente compare it with
        // DBEdtCNPJPessoa to decide whether the CNPJ drives the search.
        f.ctrl = este;
        if (f.ModoCliente())
            f.CarregaCliente();
        else
            f.CarregaFornecedor();
        const rt::Value propriedade = valorDe(&t, "ID_PROPRIEDADE_RURAL");
        // With a rural property on the row, the partner's state column is taken from the property
        // instead of from the partner.
        if (!propriedade.isBlank())
            if (db::Field *uf = t.findField(QStringLiteral("UF_CLIENTE_FORNECEDOR"))) uf->setValue(UfPropriedadeRural(propriedade));
        const rt::Value cliente = valorDe(&t, "CODIGO_CLIENTE");
        const rt::Value fornecedor = valorDe(&t, "CODIGO_FORNECEDOR");
        // The carrier is checked only when a code differs from the one held. For example, a
        // supplier that moves from 12 to 15 triggers the check, and then 15 is held, with Null
        // held as 0.
        if (!mesmoCodigo(cliente, f.v_codigo_cliente_old) || !mesmoCodigo(fornecedor, f.v_codigo_fornecedor_old))
            f.VerificaTransportadoraParceiro();
        f.v_codigo_cliente_old = numero(cliente);
        f.v_codigo_fornecedor_old = numero(fornecedor);
    } catch (...) {
        fim();
        throw;
    }
    fim();
}

} // namespace

void TF_Nota_Entrada_Detalhe_Novo::DBEdit1Exit(rt::Component *)
{
    saiParceiro(*this, DBEdit1, DBEdtCNPJPessoa);
}

void TF_Nota_Entrada_Detalhe_Novo::DBEdtCNPJPessoaExit(rt::Component *)
{
    saiParceiro(*this, DBEdtCNPJPessoa, DBEdit1);
}

void TF_Nota_Entrada_Detalhe_Novo::edtCodTransparenteEnter(rt::Component *)
{
    // The placeholder drops below the real code edit, which is raised and focused. A click on the
    // empty-field placeholder thus lands in the code edit.
    edtCodTransparente->Widget()->lower();
    DBEdit1->Widget()->raise();
    if (DBEdit1->CanFocus()) DBEdit1->SetFocus();
}

void TF_Nota_Entrada_Detalhe_Novo::edtCNPJTransparenteEnter(rt::Component *)
{
    // a click on the CNPJ placeholder counts as the CNPJ edit
    ctrl = DBEdtCNPJPessoa;
    edtCNPJTransparente->Widget()->lower();
    DBEdtCNPJPessoa->Widget()->raise();
    if (DBEdtCNPJPessoa->CanFocus()) DBEdtCNPJPessoa->SetFocus();
}

void TF_Nota_Entrada_Detalhe_Novo::edtCodTransparenteExit(rt::Component *)
{
    ExibeCamposFornecedor();
}

void TF_Nota_Entrada_Detalhe_Novo::b_empresaClick(rt::Component *)
{
    DBEdit5->SetFocus();
    auto &p = dialogoPesquisa<TF_PesquisaGlobal>(F_PesquisaGlobal, "F_PesquisaGlobal");
    p.Query->setSql(SQLPesquisaEmpresa());
    p.ResultField = 1;
    // The lookup returns the first column of the company lookup and runs without word search.
    p.WordSearch = false;
    const rt::Value escolhido = p.Open();
    if (escolhido.isBlank()) return;
    if (!CabecalhoEditando()) MainTable->edit();
    DefineCabecalho(QStringLiteral("CODIGO_EMPRESA"), escolhido);
    DBEdit5Exit(DBEdit5);
}

void TF_Nota_Entrada_Detalhe_Novo::DBEdit5Exit(rt::Component *sender)
{
    // Outside edit or insert the exit does nothing.
    if (!CabecalhoEditando()) return;
    const auto empresa = LeEmpresaPermitida(Cabecalho(QStringLiteral("CODIGO_EMPRESA")));
    // An unknown or forbidden company is cleared and the handler chain ends with rt::Abort. Focus
    // returns to the company edit only when another control triggered the exit.
    if (!empresa) {
        ui::MessageDlg(QStringLiteral("Empresa não permitida ou não cadastrada!"), ui::MsgDlgType::Error, ui::mbOK);
        DefineCabecalho(QStringLiteral("CODIGO_EMPRESA"), rt::Value::null());
        if (sender != DBEdit5 && DBEdit5->CanFocus()) DBEdit5->SetFocus();
        throw rt::Abort();
    }
    // Name, state and country are copied from the company row onto the header.
    DefineCabecalho(QStringLiteral("RAZAO_SOCIAL_EMPRESA"), empresa->Valor(QStringLiteral("RAZAO_SOCIAL")));
    DefineCabecalho(QStringLiteral("UF_EMPRESA"), empresa->Valor(QStringLiteral("UF")));
    DefineCabecalho(QStringLiteral("CODIGO_PAIS"), empresa->Valor(QStringLiteral("CODIGO_PAIS")));
    ExibeConsultaChaveSefaz();
    // A typed access key is checked again against the new company. Clearing the held key and
    // setting the error flag to "N" makes the check run afresh.
    if (!texto(Cabecalho(QStringLiteral("CHAVE_ACESSO_NFE"))).trimmed().isEmpty()) {
        v_ChaveAcessoNfe.clear();
        ErroChaveAcessoSefaz = QStringLiteral("N");
        DBEdit_ChaveAcessoNFeExit(DBEdit_ChaveAcessoNFe);
    }
}

void TF_Nota_Entrada_Detalhe_Novo::DBEdit5KeyDown(rt::Component *, int &key, Qt::KeyboardModifiers)
{
    if (teclaF3(key) && b_empresa->Enabled()) b_empresa->Click();
}

void TF_Nota_Entrada_Detalhe_Novo::CarregaFornecedor()
{
    // Works only on an editable header. Inside, the row is wrapped so unchanged values are not
    // written back.
    if (!CabecalhoEditando()) return;
    TRegistroEditor registro(*MainTable);
    // CompletaFornecedor receives the row, whether the CNPJ edit was left, and the code and CNPJ
    // held since entering. It also gets a callback that opens the CNPJ chooser and returns only
    // the chosen code. It gives nullopt when there is no country data to apply.
    const auto pais = CompletaFornecedor(registro, ctrl == DBEdtCNPJPessoa, vCGCFornecedorold, g_cnpjAoEntrar,
                                         [this](const QString &cnpj) {
                                             rt::Value codigo, uf, razaoSocial;
                                             EscolheFornecedorPorCnpj(cnpj, codigo, uf, razaoSocial);
                                             return codigo;
                                         });
    if (!pais) return;
    ExibePropriedadeRural(pais->PossuiPropriedade);
    defineMascara(MainTable, "PLACA_VEICULO", MascaraPlacaPais(pais->CodigoPais), false);
    // a foreign supplier's document number follows no national mask
    const QString mascara = pais->TipoEntidade == QLatin1String("E")
                                ? QString()
                                : MascaraNumeroDocumento(Cabecalho(QStringLiteral("CODIGO_EMPRESA")));
    // A supplier whose TipoEntidade is "E" gets an empty document-number mask. Any other supplier
    // gets the company's mask, which is also used as the display format.
    defineMascara(MainTable, "NOTA_ENTRADA", mascara, true);
}

void TF_Nota_Entrada_Detalhe_Novo::CarregaCliente()
{
    if (!CabecalhoEditando()) return;
    TRegistroEditor registro(*MainTable);
    // The property check runs only when the shared loader reports that it loaded a customer.
    if (::CarregaCliente(registro, ctrl == DBEdtCNPJPessoa, V_Carrega_CPF_CNPJ)) VerificaPropriedadeCliente();
}

void TF_Nota_Entrada_Detalhe_Novo::EscolheFornecedorPorCnpj(const QString &cnpj, rt::Value &codigo, rt::Value &uf,
                                                          rt::Value &razaoSocial)
{
    // All outputs start as Null, so a cancelled chooser reports no supplier.
    codigo = uf = razaoSocial = rt::Value::null();
    auto &p = dialogoPesquisa<TF_PesquisaGlobal5>(F_PesquisaGlobal5, "F_PesquisaGlobal5");
    // the CNPJ travels as a value: set on the dialog's query before its text is wrapped
    p.Query->close();
    p.Query->setSql(SQLEscolheFornecedorPorCnpj());
    // The CNPJ is bound on the dialog's own query. param.Sql carries the same statement for the
    // dialog's search setup.
    p.Query->paramByName(QStringLiteral("CGC")).setValue(cnpj);
    ParametrosPesquisaGlobal param;
    param.Sql = SQLEscolheFornecedorPorCnpj();
    param.ResultField = 1;
    param.Style = pgWordSearch;
    param.DefaultOperator = 3;
    param.DefaultField = 2;
    const rt::Value escolhido = p.Open(param);
    if (escolhido.isBlank()) return;
    codigo = escolhido;
    // The state and name come from a second read of the chosen supplier. If that read finds
    // nothing, they stay Null while the code is still returned.
    if (const auto f = LeFornecedor(escolhido)) {
        uf = f->Valor(QStringLiteral("UF"));
        razaoSocial = f->Valor(QStringLiteral("RAZAO_SOCIAL"));
    }
}

void TF_Nota_Entrada_Detalhe_Novo::VerificaTransportadoraParceiro()
{
    // Applies only to an editable header whose model is "57" and whose transport tab is shown.
    if (!CabecalhoEditando() || texto(Cabecalho(QStringLiteral("CODIGO_MODELO_DOCUMENTO"))).trimmed() != QLatin1String("57") ||
        !tbsTransporte->TabVisible())
        return;
    const rt::Value cliente = Cabecalho(QStringLiteral("CODIGO_CLIENTE"));
    const rt::Value fornecedor = Cabecalho(QStringLiteral("CODIGO_FORNECEDOR"));
    // The customer code wins when its text is present; otherwise the supplier code is used. For
    // example, customer Null and supplier 40 give 40.
    const double codigo = !texto(cliente).trimmed().isEmpty() ? numero(cliente) : numero(fornecedor);
    const rt::Value atual = Cabecalho(QStringLiteral("SEQUENCIAL_TRANSPORTADORA"));
    if (codigo <= 0) {
        // Without a partner, the carrier is cleared only on a new invoice. A saved invoice keeps
        // its carrier.
        if (CabecalhoInserindo() && !atual.isBlank()) {
            DefineCabecalho(QStringLiteral("SEQUENCIAL_TRANSPORTADORA"), rt::Value::null());
            DefineCabecalho(QStringLiteral("RAZAO_SOCIAL"), rt::Value::null());
        }
        return;
    }
    const auto t = TransportadoraDoParceiro(texto(cliente).trimmed().isEmpty() ? rt::Value::null() : cliente, fornecedor);
    if (t) {
        const rt::Value novo = t->Valor(QStringLiteral("SEQUENCIAL_TRANSPORTADORA"));
        // A different carrier replaces the current one silently on insert or when none is set. A
        // saved invoice that already has a carrier asks the user first.
        bool troca = numero(novo) != numero(atual);
        if (troca && !CabecalhoInserindo() && !atual.isBlank())
            troca = ui::MessageDlg(QStringLiteral("Deseja alterar a Transportadora da aba de Transporte ?"),
                                   ui::MsgDlgType::Confirmation, ui::mbYesNo) == ui::mrYes;
        if (troca) {
            DefineCabecalho(QStringLiteral("SEQUENCIAL_TRANSPORTADORA"), novo);
            DefineCabecalho(QStringLiteral("RAZAO_SOCIAL"), t->Valor(QStringLiteral("RAZAO_SOCIAL")));
        }
    } else {
        // A partner with no carrier empties both carrier columns, whatever was set before.
        DefineCabecalho(QStringLiteral("SEQUENCIAL_TRANSPORTADORA"), rt::Value::null());
        DefineCabecalho(QStringLiteral("RAZAO_SOCIAL"), rt::Value::null());
    }
    // The carrier edit's exit then runs over whatever carrier the row now holds.
    DBEdit13Exit(DBEdit13);
}

void TF_Nota_Entrada_Detalhe_Novo::VerificaPropriedadeParceiro()
{
    // Any data field other than codigo_fornecedor, compared without case, means customer mode.
    if (DBEdit1->DataField().compare(QLatin1String("codigo_fornecedor"), Qt::CaseInsensitive) != 0)
        VerificaPropriedadeCliente();
    else
        VerificaPropriedadeFornecedor();
}

void TF_Nota_Entrada_Detalhe_Novo::ExibeCamposFornecedor()
{
    auto vazio = [](ui::DBEdit *ed) { return !ed->Field() || texto(ed->Field()->value()).trimmed().isEmpty(); };
    // The placeholders cover the edits only when both are empty and neither has the focus. As soon
    // as one has a value or the focus, the real edits are on top.
    const bool placeholders = vazio(DBEdit1) && vazio(DBEdtCNPJPessoa) && !DBEdit1->Focused() && !DBEdtCNPJPessoa->Focused();
    if (placeholders) {
        DBEdit1->Widget()->lower();
        DBEdtCNPJPessoa->Widget()->lower();
        edtCodTransparente->Widget()->raise();
        edtCNPJTransparente->Widget()->raise();
    } else {
        edtCodTransparente->Widget()->lower();
        edtCNPJTransparente->Widget()->lower();
        DBEdit1->Widget()->raise();
        DBEdtCNPJPessoa->Widget()->raise();
    }
    VerificaPropriedadeParceiro();
}

void TF_Nota_Entrada_Detalhe_Novo::ExibePropriedadeRural(bool visivel)
{
    // Hiding the property panel on an editable header empties the property columns. Only columns
    // that hold a value are written.
    if (!visivel && CabecalhoEditando()) {
        for (const char *c : {"ID_PROPRIEDADE_RURAL", "DESC_PROPRIEDADE_RURAL"})
            if (!Cabecalho(QString::fromLatin1(c)).isBlank()) DefineCabecalho(QString::fromLatin1(c), rt::Value::null());
    }
    panel_propriedade->SetVisible(visivel);
    DBEdit32->SetEnabled(visivel);
    b_propriedade->SetEnabled(visivel);
    // Besides being disabled, the property edit becomes read-only while hidden and writable again
    // when shown.
    DBEdit32->SetReadOnly(!visivel);
}

// ---------------------------------------------------------------- category, model, series, dates

namespace {

TParametrosVenda parametrosDe(db::Query &q)
{
    TParametrosVenda p;
    // A closed or empty parameters query gives the defaults: Null series and species, no numbering
    // control and version "3.10".
    if (!q.active() || q.isEmpty()) return p;
    const TLinhaConsulta l = linhaAtual(q);
    p.SerieMateriaPrima = l.Valor(QStringLiteral("SERIE_MATERIA_PRIMA"));
    p.EspecieMateriaPrima = l.Valor(QStringLiteral("ESPECIE_MATERIA_PRIMA"));
    p.SerieDevolucaoSaida = l.Valor(QStringLiteral("SERIE_DEVOLUCAO_SAIDA"));
    p.EspecieDevolucaoSaida = l.Valor(QStringLiteral("ESPECIE_DEVOLUCAO_SAIDA"));
    p.SerieProdutorRural = l.Valor(QStringLiteral("SERIE_NFE_ENT_PRODUTOR_RURAL"));
    p.EspecieProdutorRural = l.Valor(QStringLiteral("ESPECIE_NFE_ENT_PRODUTOR_RURAL"));
    p.ControlaNumeracaoNota = l.Inteiro(QStringLiteral("CONTROLA_NUMERACAO_NOTA"));
    // An empty XML version keeps the "3.10" default.
    if (!l.Texto(QStringLiteral("VERSAO_XML_NFE")).isEmpty()) p.VersaoXmlNfe = l.Texto(QStringLiteral("VERSAO_XML_NFE"));
    return p;
}

void visivel(std::initializer_list<ui::Control *> controles, bool on)
{
    for (ui::Control *c : controles)
        if (c) c->SetVisible(on);
}

void aplica(ui::Control *c, const std::optional<bool> &on)
{
    if (c && on) c->SetVisible(*on);
}

} // namespace

void TF_Nota_Entrada_Detalhe_Novo::DBEdit28Exit(rt::Component *sender)
{
    const rt::Value empresa = Cabecalho(QStringLiteral("CODIGO_EMPRESA"));
    // 1.
    reabre(Q_Parametros, {{"codigo_empresa", empresa}});

    TRegistroEditor registro(*MainTable);
    TContextoCategoria c;
    c.EmEdicao = CabecalhoEditando();
    c.CalculoFaturamento = texto(ParametroSistema(QStringLiteral("CALCULO_FATURAMENTO")));
    c.UtilizaNfe = UtilizaNfeEmpresa(EmpresaAtual());
    c.UtilizaObjetoCustoEntrada = int(numero(ParametroSistema(QStringLiteral("UTILIZA_OBJETO_CUSTO_ENTRADA"))));
    c.UtilizaNovaDevolucaoFinanceira = UtilizaNovaDevolucaoFinanceira();
    // Reopens Q_Parametros on each call for the company read at the top. The rules call it only
    // while AplicaCategoria runs, while empresa is still in scope.
    c.Parametros = [this, &empresa] {
        reabre(Q_Parametros, {{"codigo_empresa", empresa}});
        return parametrosDe(*Q_Parametros);
    };
    c.EspecieSerie = [this]() -> std::optional<TLinhaConsulta> {
        // The model is read from the row when the rules call this. A model the rules have just
        // written is therefore the one queried.
        reabre(Q_EspecieSerie, {{"CODIGO", texto(Cabecalho(QStringLiteral("CODIGO_MODELO_DOCUMENTO"))).trimmed()}});
        if (Q_EspecieSerie->isEmpty()) return std::nullopt;
        return linhaAtual(*Q_EspecieSerie);
    };
    const TEfeitoCategoria e = AplicaCategoria(registro, c);

    // 2.
    v_atualiza_boletim = e.v_atualiza_boletim;
    NFE_transferenciaICMS = e.NFE_transferenciaICMS;
    NFeEstorno = e.NFeEstorno;
    // When the header was not editable the rules did not run, and the controls keep their state.
    if (!e.Aplicada) return;

    // 3. - 5.
    tsDocumentosRelacionados->SetTabVisible(false);
    vInformarQtdeAuxMovEstoque = e.vInformarQtdeAuxMovEstoque;

    // 6.
    if (e.CategoriaEncontrada) {
        vNFE_Produtor_Rural = e.vNFE_Produtor_Rural;
        utiliza_registroc100 = e.utiliza_registroc100;
        vObrigatorioTituloPagar = e.vObrigatorioTituloPagar;
        vRealizaApontamentoRetornoNotaRemessa = e.vRealizaApontamentoRetornoNotaRemessa;
        utilizaQuantidadeCaixa = e.utilizaQuantidadeCaixa;
        valida_comissao = e.valida_comissao;
        valida_comissao_compra = e.valida_comissao_compra;
        valida_fechamento_frete_compra = e.valida_fechamento_frete_compra;
        // The cast drops any fraction, and entraData acts only when the result is exactly 1.
        FsolicitarBoletimOcorrencia = int(e.FsolicitarBoletimOcorrencia);
        // The held model changes only when the rules return one, which keeps the model exit's
        // comparison in step.
        if (e.v_codigo_modelo_documento_old) v_codigo_modelo_documento_old = *e.v_codigo_modelo_documento_old;
        ExibeChaveAcesso();
        v_credito_icms_ativo_permanente = e.v_credito_icms_ativo_permanente;

        // 6.7 totals
        for (ui::DBEdit *ed : {DBEdit7, DBEdit8, DBEdit9, DBEdit29, DBEdit10}) {
            ed->SetEnabled(e.TotaisHabilitados);
            // Disabled totals are greyed with clMenu; enabled ones use the window colour.
            ed->SetColor(e.TotaisHabilitados ? ui::clWindow : ui::clMenu);
        }
        for (ui::SpeedButton *b : {b_add_vencimento, b_modifica_vencimento, b_exclui_vencimento})
            b->SetEnabled(e.VencimentosHabilitados);
        for (ui::MenuItem *m : {Adiciona2, Modifica2, Exclui2})
            m->SetEnabled(e.VencimentosHabilitados);
        grd_Titulo_Pagar->SetEnabled(true);

        // 6.8 - 6.11
        PnRecepcao->SetVisible(e.PnRecepcao);
        Estoque = e.Estoque;
        // The freight tab is always hidden here. A freight category shows the UF combo instead and
        // opens its list, and any other category closes that list.
        TabSheetFrete->SetTabVisible(false);
        if (e.CategoriaFrete) {
            visivel({pnDistribuicaoFinanceiraTopo, Label63, DBLookupComboBox1}, true);
            reabre(Q_UF, {});
        } else {
            visivel({Label63, DBLookupComboBox1}, false);
            Q_UF->close();
        }
        TabSheetImpostos->SetTabVisible(e.AbaImpostos);
        // The tax groups are set only when the tax tab is shown. A hidden tab leaves them as they
        // were.
        if (e.AbaImpostos) {
            GrIcmsIpi->SetVisible(e.GrIcmsIpi);
            GrOutrosImpostos->SetVisible(e.GrOutrosImpostos);
        }
        TabSheetEquipamento->SetTabVisible(e.AbaEquipamento);
        TabInvoice->SetTabVisible(e.AbaInvoice);

        // 6.12 - 6.13 order groups
        solicita_boletim_ocorrencia = e.solicita_boletim_ocorrencia;
        exige_ordem_abastecimento = e.exige_ordem_abastecimento;
        contrato_despesa = e.contrato_despesa;
        // A nullopt group keeps its current visibility, so only the groups the rules decided
        // change.
        aplica(GroupBox6, e.Grupos.BoletimOcorrencia);
        aplica(GRB_RegraFinanceira, e.Grupos.RegraFinanceira);
        aplica(GroupBox1, e.Grupos.OrdemCompra);
        aplica(gbOrdemAbastecimento, e.Grupos.OrdemAbastecimento);
        aplica(grbContratoDespesas, e.Grupos.ContratoDespesas);
        aplica(gbCartaFrete, e.Grupos.CartaFrete);
        aplica(groupOrdemCompraAnimais, e.Grupos.OrdemCompraAnimais);

        // 6.14 - 6.16 accounting and transport
        tbsContabil->SetTabVisible(e.AbaContabil);
        tbsTransporte->SetTabVisible(e.AbaTransporte);
        // The plate mask is set while the transport tab is shown and removed otherwise.
        defineMascara(MainTable, "PLACA_VEICULO", e.AbaTransporte ? QStringLiteral("LLL 0A00") : QString(), false);
        PnlQuantVol->SetVisible(e.PnlQuantVol);
        const std::initializer_list<ui::Control *> transporte = {Label18, DBEdit14, DBEdit15, DBEdit13, Label16,
                                                                 b_transportadora, DBText18, Label20, b_modalidade,
                                                                 DBText19, DBEdit17};
        // The full transport controls win over the panel-only case. When neither applies, the
        // transport panel and its controls are left as they are.
        if (e.ControlesTransporte) {
            // The freight modality list is filtered by the company's XML version, which is "3.10"
            // when the parameters give none.
            reabre(Q_ModalidadeFrete, {{"VERSAO_XML_NFE", parametrosDe(*Q_Parametros).VersaoXmlNfe}});
            visivel(transporte, true);
        } else if (e.PnlTransporteSemControles) {
            PnlTransporte->SetVisible(true);
            reabre(Q_ModalidadeFrete, {{"VERSAO_XML_NFE", parametrosDe(*Q_Parametros).VersaoXmlNfe}});
            visivel(transporte, false);
        }

        // 6.17 - 6.21 partner mode, origin note, number edits
        HabilitaFornecedorOuCliente(e.Devolucao);
        visivel({LblNFOrigem, dbNFOrigem, b_NF_Origem, LblSerieComplemento, dbSerieOrigem}, e.OrigemVisivel);
        for (ui::DBEdit *ed : {DBEdit2, DBEdit3, DBEdit4, DBEdit25, DBEdit30})
            ed->SetEnabled(e.NumeroHabilitado);

        // 6.22 - 6.24
        tsDocumentosRelacionados->SetTabVisible(e.AbaDocumentosRelacionados);
        grpRecepcaoFisica->SetVisible(e.GrupoRecepcaoFisica);
        // Material receipt hides the piece-count columns and labels the weight columns as
        // quantity. Any other receipt shows them and labels the weights in kilograms. Columns not
        // in the view are skipped.
        for (const char *peca : {"RecepcaoFisicaDBQtdeNota", "RecepcaoFisicaDBQtdeRecepcao", "RecepcaoFisicaDBQtdeCompl",
                                 "RecepcaoFisicaDBQtdeDev", "RecepcaoFisicaDBQtdeDiferenca"})
            if (ui::GridColumn *col = view_RecepcaoFisica->ColumnByName(QString::fromLatin1(peca)))
                col->SetVisible(!e.RecepcaoMaterial);
        for (const char *peso : {"RecepcaoFisicaDBPesoNota", "RecepcaoFisicaDBPesoRecepcao", "RecepcaoFisicaDBPesoCompl",
                                 "RecepcaoFisicaDBPesoDev", "RecepcaoFisicaDBPesoDiferenca"})
            if (ui::GridColumn *col = view_RecepcaoFisica->ColumnByName(QString::fromLatin1(peso)))
                col->SetCaption(e.RecepcaoMaterial ? QStringLiteral("Quantidade") : QStringLiteral("Kg"));
        v_nf_importacao_cat108 = e.v_nf_importacao_cat108;
    }

    // 7. - 10.
    if (e.obriga_ordem_compra) obriga_ordem_compra = *e.obriga_ordem_compra;
    utiliza_workflow = UtilizaWorkflow();
    // The requester panel needs workflow 1 with neither a purchase-order nor an expense-contract
    // requirement.
    panel_Solicitante->SetVisible(utiliza_workflow == 1 && obriga_ordem_compra == 0 && contrato_despesa == 0);
    Panel1->SetHeight(grbContratoDespesas->Visible() ? 320 : 220);
    // Sales commission takes precedence over purchase commission and freight closing. Between
    // those two, purchase commission sets the caption.
    if (valida_comissao) {
        PnlContaCorrente->SetVisible(true);
        Pnl_FechamentoComissaEntidade->SetVisible(false);
    } else if (valida_comissao_compra || valida_fechamento_frete_compra) {
        PnlContaCorrente->SetVisible(false);
        Pnl_FechamentoComissaEntidade->SetVisible(true);
        Pnl_FechamentoComissaEntidade->SetAlign(ui::Align::Top);
        Lb_ComissaoEntidade->SetCaption(valida_comissao_compra ? QStringLiteral("Fechamento Comissão Compra")
                                                               : QStringLiteral("Fechamento Frete Compra"));
    } else {
        PnlContaCorrente->SetVisible(false);
        Pnl_FechamentoComissaEntidade->SetVisible(false);
    }
    // The occurrence-report buttons work only on an editable header whose category asks for
    // reports.
    const bool boletins = CabecalhoEditando() && solicita_boletim_ocorrencia == 1;
    SpeedButton8->SetEnabled(boletins);
    SpeedButton9->SetEnabled(boletins);

    // 12. - 13.
    if (sender == DBEdit28) focaPrimeiro({DBEdtCNPJPessoa, DBEdit4, DBEdit25, DBEdit30, dbNFOrigem, dbSerieOrigem});
    ConfiguraAbaEnergia();
    exibePageControlInferior();
    ConfiguraAbaTransporte();
    // The held category is stored last, after all the dependent tabs have been configured.
    v_sequencial_categoria_entrada_old = numero(Cabecalho(QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA")));
    ExibeConsultaChaveSefaz();
}

void TF_Nota_Entrada_Detalhe_Novo::b_categoriaClick(rt::Component *)
{
    // The employee is cleared as soon as the button is pressed on an editable header, even if the
    // lookup is then cancelled.
    if (CabecalhoEditando()) {
        DefineCabecalho(QStringLiteral("CODIGO_FUNCIONARIO"), rt::Value::null());
        DefineCabecalho(QStringLiteral("NOME"), rt::Value::null());
    }
    if (!DBEdit28->CanFocus()) return;
    DBEdit28->SetFocus();
    auto &p = dialogoPesquisa<TF_PesquisaGlobal>(F_PesquisaGlobal, "F_PesquisaGlobal");
    p.Query->setSql(SQLPesquisaCategoria());
    p.ResultField = 2;
    p.WordSearch = false;
    const rt::Value escolhido = p.Open();
    // A cancelled lookup leaves the category unchanged and the exit does not run.
    if (escolhido.isBlank()) return;
    if (!CabecalhoEditando()) MainTable->edit();
    DefineCabecalho(QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA"), escolhido);
    DBEdit28Exit(DBEdit28);
}

void TF_Nota_Entrada_Detalhe_Novo::DBEdit28KeyDown(rt::Component *, int &key, Qt::KeyboardModifiers)
{
    if (teclaF3(key) && b_categoria->Enabled()) b_categoria->Click();
}

void TF_Nota_Entrada_Detalhe_Novo::DBEdtModeloDocumentoExit(rt::Component *sender)
{
    // The model is read before the rules run. This value becomes the held model once the rules
    // accept it.
    const QString modelo = texto(Cabecalho(QStringLiteral("CODIGO_MODELO_DOCUMENTO"))).trimmed();
    if (CabecalhoEditando()) {
        TRegistroEditor registro(*MainTable);
        const TEfeitoModelo e =
            AplicaModeloDocumento(registro, v_codigo_modelo_documento_old, NFeEstorno, tbsTransporte->TabVisible());
        // An invalid model shows a warning and ends the chain with rt::Abort. Focus returns to the
        // model edit only when another control triggered the exit.
        if (e.Invalido) {
            ui::MessageDlg(QStringLiteral("Modelo do Documento inválido ou não cadastrado!"), ui::MsgDlgType::Warning,
                           ui::mbOK);
            if (sender != DBEdtModeloDocumento && DBEdtModeloDocumento->CanFocus()) DBEdtModeloDocumento->SetFocus();
            throw rt::Abort();
        }
        // An empty model skips the tab work and keeps the held model.
        if (!e.Vazio) {
            ConfiguraAbaEnergia();
            if (e.Alterado) {
                // The tab is touched only when the model changed and the rules decided its
                // visibility.
                if (e.AbaTransporte) tbsTransporte->SetTabVisible(*e.AbaTransporte);
                if (e.ConfiguraTransporte) ConfiguraAbaTransporte();
                exibePageControlInferior();
            }
            VerificaTransportadoraParceiro();
            v_codigo_modelo_documento_old = modelo;
        }
    }
    // 5.
    ExibeChaveAcesso();
    ExibeConsultaChaveSefaz();
    if (PnConsultaChaveAcesso->Visible()) {
        v_ChaveAcessoNfe.clear();
        ErroChaveAcessoSefaz = QStringLiteral("N");
        DBEdit_ChaveAcessoNFeExit(DBEdit_ChaveAcessoNFe);
    }
    // Any model other than "55" clears the SEFAZ error flag.
    if (modelo != QLatin1String("55")) ErroChaveAcessoSefaz = QStringLiteral("N");
}

void TF_Nota_Entrada_Detalhe_Novo::Q_EspecieSerieBeforeOpen(db::DataSet &)
{
    // The bound model code is taken from the current row each time the query opens.
    Q_EspecieSerie->paramByName(QStringLiteral("CODIGO"))
        .setValue(texto(Cabecalho(QStringLiteral("CODIGO_MODELO_DOCUMENTO"))).trimmed());
}

void TF_Nota_Entrada_Detalhe_Novo::DBEdit3Exit(rt::Component *)
{
    if (!CabecalhoEditando()) return;
    const QString serie = texto(Cabecalho(QStringLiteral("SERIE")));
    if (serie.trimmed().isEmpty()) return;
    // Blank series are left alone. The formatted series is written only when it differs from the
    // typed text, so an unchanged series does not touch the row.
    const QString formatada = FormataSerie(texto(Cabecalho(QStringLiteral("CODIGO_MODELO_DOCUMENTO"))).trimmed(), serie);
    if (formatada != serie) DefineCabecalho(QStringLiteral("SERIE"), formatada);
}

namespace {

// Entering a date edit of an invoice whose category asks for occurrence reports.
void entraData(Editor &f, ui::DBDateEdit *ed, const QString &mensagem)
{
    // Only categories that ask for occurrence reports, with the flag at exactly 1, reach the
    // check.
    if (f.FsolicitarBoletimOcorrencia != 1) return;
    // An open Q_BO answers from its own rows. Otherwise the link is read from the database by the
    // invoice's sequence.
    const bool boletim =
        f.Q_BO->active() ? !f.Q_BO->isEmpty() : PossuiBoletimVinculado(valorDe(f.MainTable, "SEQUENCIAL_NOTA_ENTRADA"));
    const auto bloqueada = DataBloqueadaPorBoletim(f.FsolicitarBoletimOcorrencia, boletim, valorDe(f.MainTable, "IMPRIME_NOTA"));
    // A nullopt leaves the edit's read-only state unchanged. false makes it writable again.
    if (!bloqueada) return;
    if (*bloqueada) ui::MessageDlg(mensagem, ui::MsgDlgType::Warning, ui::mbOK);
    ed->SetReadOnly(*bloqueada);
}

} // namespace

void TF_Nota_Entrada_Detalhe_Novo::DBDateEdit1Enter(rt::Component *)
{
    entraData(*this, DBDateEdit1,
              QStringLiteral("Não é possível alterar a \"Data de Entrada\", pois existe Boletim de Ocorrencia vinculado na "
                             "Nota de Entrada "));
}

void TF_Nota_Entrada_Detalhe_Novo::dbDataEmissaoEnter(rt::Component *)
{
    entraData(*this, dbDataEmissao,
              QStringLiteral("Não é possível alterar a \"Data de Emissão\", pois existe Boletim de Ocorrencia vinculado na "
                             "Nota de Entrada "));
}

void TF_Nota_Entrada_Detalhe_Novo::DBDateEdit1Exit(rt::Component *)
{
    // Both the date exit and the calendar close-up check again whether the financial-rule group is
    // shown.
    GRB_RegraFinanceira->SetVisible(UtilizaNovaDevolucaoFinanceira());
}

void TF_Nota_Entrada_Detalhe_Novo::DBDateEdit1PropertiesCloseUp(rt::Component *)
{
    GRB_RegraFinanceira->SetVisible(UtilizaNovaDevolucaoFinanceira());
}
