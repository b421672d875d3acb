/*
 * Drives the unified incoming-invoice list screen: it builds its controls in code, filters invoice
 * headers by company, entry period and state, and hands rows to a header editor form for new,
 * change and delete. All work goes through the one cached-update record set Q_Nota_Entrada, whose
 * parameters are always set by DefineParametrosNotaEntrada before it opens. FormCreate decides
 * whether the screen may run at all and creates the editor and XML forms; show and destroy do
 * nothing when it refused. Record-set events fill defaults on insert, run the header checks before
 * post and block deletes that purchase-order deliveries still point to.
 */
#include "invoice/unified/U_Nota_Entrada_Novo.h"

#include "core/Exception.h"
#include "db/DataSource.h"
#include "db/Field.h"
#include "db/Query.h"
#include "db/UpdateSQL.h"
#include "invoice/unified/U_Nota_Entrada_Detalhe_Novo.h"
#include "invoice/unified/U_Nota_Entrada_Novo_SQL.h"
#include "invoice/unified/U_Nota_Entrada_Novo_Verificacoes.h"
#include "invoice/unified_items/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "xml_import/unified/U_Dados_XML_Novo.h"
#include "services/U_MORVO.h"
#include "ui/Application.h"
#include "ui/DBCtrls.h"
#include "ui/DBGrid.h"
#include "ui/ExtCtrls.h"
#include "ui/StdCtrls.h"

rt::ComponentRef<TF_Nota_Entrada_Novo> F_Nota_Entrada_Novo;

namespace {

const char *const SQLEmpresa =
    "SELECT CAST(0 AS INTEGER) CODIGO_EMPRESA, '<Todas>' RAZAO_SOCIAL FROM DUAL\n"
    "UNION ALL\n"
    "SELECT CAST(CODIGO_EMPRESA AS INTEGER), '('||TO_CHAR(CODIGO_EMPRESA,'09')||') '||RAZAO_SOCIAL FROM MORVO_FIS.EMPRESA\n"
    " WHERE MORVO.PERMISSAO_EMPRESA(EMPRESA.CODIGO_EMPRESA)=1\n"
    "ORDER BY 2";

// Builds the midnight timestamp of a calendar date, so a date edit's value reads as the start of
// that day; the period end is later stretched to the day's last second by
// DefineParametrosNotaEntrada.
rt::DateTime DataDe(const QDate &d)
{
    return rt::DateTime::encodeDateTime(d.year(), d.month(), d.day(), 0, 0, 0);
}

// Keeps only the date part of a timestamp, because the date edits take a calendar date.
QDate QDateDe(rt::DateTime d)
{
    int a, m, dia;
    d.decodeDate(a, m, dia);
    return QDate(a, m, dia);
}

} // namespace

// The base call must come first: it creates the toolbar and the inherited buttons that are hidden
// or rebound below.
void TF_Nota_Entrada_Novo::CreateComponents()
{
    framework::TF_EntryGrid2::CreateComponents();
    setName(QStringLiteral("F_Nota_Entrada_Novo"));
    SetCaption(QStringLiteral("Notas Entrada"));
    SetClientWidth(1231);
    SetClientHeight(629);
    B_Print->SetVisible(false);
    Imprime1->SetVisible(false);
    Permisses1->SetVisible(false);
    // New records go through B_NovoClick, which insists on a concrete company before inserting.
    B_Novo->OnClick.bind(this, &TF_Nota_Entrada_Novo::B_NovoClick);
    btnLocaliza = framework::CriaBotao(this, ToolBar1, QStringLiteral("btnLocaliza"), QStringLiteral("&Localiza"),
                                       QStringLiteral("Localizar os registros de Notas Fiscais"), 67, 26);
    btnLocaliza->OnClick.bind(this, &TF_Nota_Entrada_Novo::btnLocalizaClick);

    Panel1 = new ui::Panel(this, this);
    Panel1->setName(QStringLiteral("Panel1"));
    Panel1->SetAlign(ui::Align::Top);
    Panel1->SetBounds(0, 40, 1231, 36);
    auto *lbEmpresa = new ui::Label(this, Panel1);
    lbEmpresa->SetCaption(QStringLiteral("Empresa"));
    lbEmpresa->SetBounds(8, 10, 60, 14);
    Combo_Empresa = new ui::DBLookupComboBox(this, Panel1);
    Combo_Empresa->setName(QStringLiteral("Combo_Empresa"));
    Combo_Empresa->SetBounds(72, 6, 360, 21);

    // Company list: a first row with code 0 and the text <Todas>, then each company the permission
    // function allows; the combo keys on CODIGO_EMPRESA, so choosing <Todas> makes
    // EmpresaEscolhida return 0, meaning every company.
    Q_Empresa = new db::Query(this);
    Q_Empresa->setName(QStringLiteral("Q_Empresa"));
    Q_Empresa->setDatabaseName(QStringLiteral("Data_Base"));
    Q_Empresa->setSql(QString::fromLatin1(SQLEmpresa));
    DSEmpresa = new db::DataSource(this);
    DSEmpresa->setName(QStringLiteral("DSEmpresa"));
    DSEmpresa->setDataSet(Q_Empresa);
    Combo_Empresa->SetListSource(DSEmpresa);
    Combo_Empresa->SetKeyField(QStringLiteral("CODIGO_EMPRESA"));
    Combo_Empresa->SetListField(QStringLiteral("RAZAO_SOCIAL"));

    pgPrincipal = new ui::PageControl(this, this);
    pgPrincipal->setName(QStringLiteral("pgPrincipal"));
    pgPrincipal->SetAlign(ui::Align::Client);
    auto pagina = [this](ui::TabSheet *&p, const char *nome, const char *caption) {
        p = new ui::TabSheet(this, pgPrincipal);
        p->setName(QString::fromLatin1(nome));
        p->SetCaption(QString::fromUtf8(caption));
    };
    pagina(tsNotasEntrada, "tsNotasEntrada", "Notas de Entrada");
    pagina(tsImportacaoXML, "tsImportacaoXML", "Importação XML");
    pagina(tsMultiCte, "tsMultiCte", "Multi CTe");
    // The Multi CTe page exists but its tab is hidden.
    tsMultiCte->SetTabVisible(false);

    pnlFiltros = new ui::Panel(this, tsNotasEntrada);
    pnlFiltros->setName(QStringLiteral("pnlFiltros"));
    pnlFiltros->SetAlign(ui::Align::Top);
    pnlFiltros->SetBounds(0, 0, 1223, 34);
    // Each box carries its state letter; its font colour comes from CorSituacaoNota of that
    // letter, and the grid later reads that colour back through CaixaDaSituacao, so the letters
    // here and the mapping there must agree. Open, warning, divergent, awaiting-analysis and
    // analysed start ticked; cancelled, denied and closed do not.
    const struct {
        ui::CheckBox **caixa;
        const char *nome, *caption, *situacao;
        int left;
        bool marcada;
    } caixas[] = {{&CkbAbertas, "CkbAbertas", "Abertas", "A", 8, true},
                  {&CkbAdvertencia, "CkbAdvertencia", "Advertências", "V", 120, true},
                  {&CkbDivergentes, "CkbDivergentes", "Divergências", "D", 240, true},
                  {&CkbCanceladas, "CkbCanceladas", "Canceladas", "C", 360, false},
                  {&CkbDenegadas, "CkbDenegadas", "Denegadas", "R", 470, false},
                  {&ChkAgAnalise, "ChkAgAnalise", "Ag. Análise", "O", 580, true},
                  {&ChkAnalisado, "ChkAnalisado", "Analisado", "L", 690, true},
                  {&CkbFechadas, "CkbFechadas", "Fechadas", "F", 800, false}};
    for (const auto &c : caixas) {
        *c.caixa = new ui::CheckBox(this, pnlFiltros);
        (*c.caixa)->setName(QString::fromLatin1(c.nome));
        (*c.caixa)->SetCaption(QString::fromUtf8(c.caption));
        (*c.caixa)->SetBounds(c.left, 8, 115, 18);
        (*c.caixa)->SetChecked(c.marcada);
        (*c.caixa)->SetFontColor(ui::fromQColor(CorSituacaoNota(QString::fromLatin1(c.situacao))));
        (*c.caixa)->SetFontStyle(ui::fsBold);
    }
    lbPeriodo = new ui::Label(this, pnlFiltros);
    lbPeriodo->setName(QStringLiteral("lbPeriodo"));
    lbPeriodo->SetCaption(QStringLiteral("Período Entrada"));
    lbPeriodo->SetBounds(920, 10, 105, 14);
    DataInicialEd = new ui::DateEdit(this, pnlFiltros);
    DataInicialEd->setName(QStringLiteral("DataInicialEd"));
    DataInicialEd->SetBounds(1025, 6, 100, 21);
    DataFinalEd = new ui::DateEdit(this, pnlFiltros);
    DataFinalEd->setName(QStringLiteral("DataFinalEd"));
    DataFinalEd->SetBounds(1128, 6, 100, 21);

    Q_Nota_Entrada = new db::Query(this);
    Q_Nota_Entrada->setName(QStringLiteral("Q_Nota_Entrada"));
    Q_Nota_Entrada->setDatabaseName(QStringLiteral("Data_Base"));
    Q_Nota_Entrada->setSql(SQLNotaEntrada());
    Q_Nota_Entrada->BeforePost.bind(this, &TF_Nota_Entrada_Novo::Q_Nota_EntradaBeforePost);
    Q_Nota_Entrada->AfterInsert.bind(this, &TF_Nota_Entrada_Novo::Q_Nota_EntradaAfterInsert);
    Q_Nota_Entrada->BeforeDelete.bind(this, &TF_Nota_Entrada_Novo::Q_Nota_EntradaBeforeDelete);
    Q_Nota_Entrada->AfterOpen.bind(this, &TF_Nota_Entrada_Novo::Q_Nota_EntradaAfterOpen);
    Upd_Nota_Entrada = new db::UpdateSQL(this);
    Upd_Nota_Entrada->setName(QStringLiteral("Upd_Nota_Entrada"));
    ConfiguraUpdNotaEntrada(*Upd_Nota_Entrada);
    // Posts are held in the record set and written through the statements ConfiguraUpdNotaEntrada
    // puts into Upd_Nota_Entrada.
    Q_Nota_Entrada->setCachedUpdates(true);
    Q_Nota_Entrada->setUpdateObject(Upd_Nota_Entrada);
    DS_Nota_Entrada = new db::DataSource(this);
    DS_Nota_Entrada->setName(QStringLiteral("DS_Nota_Entrada"));
    DS_Nota_Entrada->setDataSet(Q_Nota_Entrada);

    grd_NotasEntrada = new ui::DBGrid(this, tsNotasEntrada);
    grd_NotasEntrada->setName(QStringLiteral("grd_NotasEntrada"));
    grd_NotasEntrada->SetAlign(ui::Align::Client);
    // The grid is read-only; editing happens in the detail form, reached by double-click or the
    // change button.
    grd_NotasEntrada->SetReadOnly(true);
    grd_NotasEntrada->SetRowSelect(true);
    const struct {
        const char *campo, *titulo;
        int largura;
    } colunas[] = {{"CODIGO_EMPRESA", "Emp.", 40},
                   {"CODIGO_MODELO_DOCUMENTO", "Mod.", 40},
                   {"ESPECIE", "Esp.", 45},
                   {"SERIE", "Série", 40},
                   {"NOTA_ENTRADA", "Documento", 75},
                   {"DESC_SITUACAO", "Situação", 95},
                   {"DESC_FORMA_EMISSAO", "Modo", 60},
                   {"SEQUENCIAL_CATEGORIA_ENTRADA", "Categoria", 65},
                   {"CODIGO_CLIENTE_FORNECEDOR", "Remetente", 70},
                   {"NOME_CLIENTE_FORNECEDOR", "Razão Social", 230},
                   {"DATA_EMISSAO", "Emissão", 80},
                   {"DATA_ENTRADA", "Entrada", 80},
                   {"VALOR_TOTAL", "Valor Total", 90},
                   {"CHAVE_ACESSO_NFE", "Chave de Acesso", 120},
                   {"CRIACAO", "Criação", 130},
                   {"IMPORTADA_D", "Importada", 65},
                   {"ULTIMO_EVENTO", "MDe", 80}};
    for (const auto &c : colunas)
        grd_NotasEntrada->AddColumn(QString::fromLatin1(c.campo), QString::fromUtf8(c.titulo), c.largura);
    // the font of a row takes the colour of its state's box; a selected row is white on navy
    grd_NotasEntrada->OnDrawColumnCell.set([this](rt::Component *, int linha, ui::DBGridColumn *, ui::CellStyle &estilo) {
        if (estilo.selected) {
            estilo.text = Qt::white;
            estilo.background = ui::toQColor(ui::clNavy);
            return;
        }
        estilo.text = Qt::black;
        // A state letter outside the eight known ones finds no box, so the row keeps black text.
        if (ui::CheckBox *caixa = CaixaDaSituacao(grd_NotasEntrada->RowValue(linha, QStringLiteral("SITUACAO")).toString()))
            estilo.text = ui::toQColor(caixa->GetFont().color);
    });
    grd_NotasEntrada->OnDblClick.set([this](rt::Component *s) { B_AlteraClick(s); });
    MainTable = Q_Nota_Entrada;
    OnClose.bind(this, &TF_Nota_Entrada_Novo::FormClose);
}

// Maps a SITUACAO letter to its filter box, or nullptr for any other value.
ui::CheckBox *TF_Nota_Entrada_Novo::CaixaDaSituacao(const QString &situacao) const
{
    if (situacao == QLatin1String("D")) return CkbDivergentes;
    if (situacao == QLatin1String("A")) return CkbAbertas;
    if (situacao == QLatin1String("F")) return CkbFechadas;
    if (situacao == QLatin1String("V")) return CkbAdvertencia;
    if (situacao == QLatin1String("C")) return CkbCanceladas;
    if (situacao == QLatin1String("R")) return CkbDenegadas;
    if (situacao == QLatin1String("O")) return ChkAgAnalise;
    if (situacao == QLatin1String("L")) return ChkAnalisado;
    return nullptr;
}

// Reloads the combo, then walks the held company rows in step with the combo items, taking row r
// as item r and stopping at the shorter of the two. Example: rows with codes 0, 1 and 3 and
// empresa 3 select index 2. With no match, or no CODIGO_EMPRESA field, the combo is left as it is.
void TF_Nota_Entrada_Novo::SelecionaEmpresa(double empresa)
{
    Combo_Empresa->reloadList();
    db::Field *chave = Q_Empresa->findField(QStringLiteral("CODIGO_EMPRESA"));
    if (!chave) return;
    for (int r = 0; r < Q_Empresa->heldRowCount() && r < Combo_Empresa->count(); ++r)
        if (Q_Empresa->heldValue(r, chave->index()).toDouble() == empresa) {
            Combo_Empresa->setCurrentIndex(r);
            return;
        }
}

// A blank key is read as 0, the same as the <Todas> row.
double TF_Nota_Entrada_Novo::EmpresaEscolhida() const
{
    const rt::Value v = Combo_Empresa->KeyValue();
    return v.isBlank() ? 0 : v.toDouble();
}

void TF_Nota_Entrada_Novo::FormCreate(rt::Component *sender)
{
    framework::TF_EntryGrid2::FormCreate(sender);
    // only one of the two incoming-invoice screens may be used at a time
    const rt::Value ativa = ParametroSistema(QStringLiteral("ATIVA_NOTA_ENTRADA_UNIFICADA"));
    // A blank parameter counts as active; only an explicit 0 refuses the screen. Release plus the
    // early return means the editor forms are never created and vAtivaCadNotaEntrada stays false,
    // turning show and destroy into no-ops.
    if (!ativa.isBlank() && ativa.toDouble() == 0) {
        vAtivaCadNotaEntrada = false;
        ui::MessageDlg(QStringLiteral("É necessário configurar o sistema para ativar a utilização da tela! Ative o "
                                      "parâmetro \"Ativa Nota de Entrada Unificada\" nas Configurações do Sistema!\" "),
                       ui::MsgDlgType::Error, ui::mbOK);
        Release();
        return;
    }
    vAtivaCadNotaEntrada = true;
    // Both forms are owned by this screen, and the globals are pointed at the same instances so
    // other units reach these ones.
    F_Nota_Entrada_Detalhe_Novo = ui::Form::Create<TF_Nota_Entrada_Detalhe_Novo>(this);
    ::F_Nota_Entrada_Detalhe_Novo = F_Nota_Entrada_Detalhe_Novo;
    F_Dados_XML_Novo = ui::Form::Create<TF_Dados_XML_Novo>(this);
    ::F_Dados_XML_Novo = F_Dados_XML_Novo;
}

void TF_Nota_Entrada_Novo::FormShow(rt::Component *sender)
{
    if (!vAtivaCadNotaEntrada) return;
    pgPrincipal->SetActivePage(tsNotasEntrada);
    const rt::DateTime hoje = DataHoraServidor().datePart();
    // The period starts 60 days before the server's date: a server day 45000 gives an initial date
    // of day 44940.
    const rt::DateTime inicio(hoje.days() - 60);
    DataInicialEd->SetDate(QDateDe(inicio));
    DataFinalEd->SetDate(QDateDe(hoje));
    // The company query must be open before SelecionaEmpresa reads its held rows.
    if (!Q_Empresa->active()) Q_Empresa->open();
    const rt::Value empresa = EmpresaAtual();
    // the list opens on the open, warning, divergent and analysis states whatever the boxes show
    DefineParametrosNotaEntrada(*Q_Nota_Entrada, empresa, TFiltroSituacao{}, inicio, hoje);
    framework::TF_EntryGrid2::FormShow(sender);
    v_AprovacaoTituloPagar = false;
    // The combo is set to the same company the parameters above used.
    SelecionaEmpresa(empresa.toDouble());
    // bound once the rows are held, so the grid starts with all of them
    grd_NotasEntrada->SetDataSource(DS_Nota_Entrada);
}

void TF_Nota_Entrada_Novo::FormDestroy(rt::Component *sender)
{
    // When the screen refused, neither the editor forms nor the base state were set up, so nothing
    // is torn down.
    if (!vAtivaCadNotaEntrada) return;
    framework::TF_EntryGrid2::FormDestroy(sender);
    // Pointers are cleared after Free so later code that tests them, such as
    // Q_Nota_EntradaAfterInsert, sees nullptr.
    if (F_Nota_Entrada_Detalhe_Novo) F_Nota_Entrada_Detalhe_Novo->Free();
    F_Nota_Entrada_Detalhe_Novo = nullptr;
    if (F_Dados_XML_Novo) F_Dados_XML_Novo->Free();
    F_Dados_XML_Novo = nullptr;
}

void TF_Nota_Entrada_Novo::FormClose(rt::Component *, ui::CloseAction &action)
{
    // A modeless close frees the form; a modal one leaves that to the caller.
    if (!Modal()) action = ui::CloseAction::Free;
}

void TF_Nota_Entrada_Novo::Q_Nota_EntradaAfterOpen(db::DataSet &ds)
{
    // Money fields get thousands separators and two decimals; any name absent from the result set
    // is skipped.
    for (const char *campo : {"TOTAL_PRODUTOS", "DESCONTOS", "FRETE", "DESPESAS_ACESSORIAS", "VALOR_TOTAL", "VALOR_IPI",
                              "VALOR_SERVICO", "VALOR_TITULO"})
        if (db::Field *f = ds.findField(QString::fromLatin1(campo))) f->setDisplayFormat(QStringLiteral("###,###,##0.00"));
    for (const char *campo : {"SUBSTITUICAO_ICMS", "PESO_BRUTO", "PESO_LIQUIDO", "QUANTIDADE_VOLUMES"})
        if (db::Field *f = ds.findField(QString::fromLatin1(campo))) f->setDisplayFormat(QStringLiteral(",0.00"));
}

// The record set is closed first so the new parameters take effect on reopen; both dates come from
// the edits at midnight.
void TF_Nota_Entrada_Novo::btnLocalizaClick(rt::Component *)
{
    TFiltroSituacao s;
    s.Aberta = CkbAbertas->Checked();
    s.Divergente = CkbDivergentes->Checked();
    s.Advertencia = CkbAdvertencia->Checked();
    s.AgAnalise = ChkAgAnalise->Checked();
    s.Analisado = ChkAnalisado->Checked();
    s.Fechada = CkbFechadas->Checked();
    s.Cancelada = CkbCanceladas->Checked();
    s.Denegada = CkbDenegadas->Checked();
    Q_Nota_Entrada->close();
    DefineParametrosNotaEntrada(*Q_Nota_Entrada, EmpresaEscolhida(), s, DataDe(DataInicialEd->Date()),
                                DataDe(DataFinalEd->Date()));
    Q_Nota_Entrada->open();
}

void TF_Nota_Entrada_Novo::B_NovoClick(rt::Component *)
{
    // Company 0 means <Todas> or nothing chosen, and a new note needs a concrete company; the box
    // is reset to the current company and focused.
    if (EmpresaEscolhida() == 0) {
        ui::MessageBox(QStringLiteral("Empresa não foi selecionada."), QStringLiteral("Informação"), ui::MB_ICONINFORMATION);
        SelecionaEmpresa(EmpresaAtual().toDouble());
        Combo_Empresa->SetFocus();
        return;
    }
    auto *ed = F_Nota_Entrada_Detalhe_Novo;
    // The company and date controls are enabled here because B_AlteraClick disables them, and the
    // same editor serves both paths.
    for (ui::Control *c : std::initializer_list<ui::Control *>{ed->DBEdit5, ed->b_empresa, ed->DBDateEdit1, ed->dbDataEmissao})
        c->SetEnabled(true);
    ed->DBEdit5->SetColor(ui::clWindow);
    ed->NovoRegistro(*Q_Nota_Entrada);
}

void TF_Nota_Entrada_Novo::B_AlteraClick(rt::Component *sender)
{
    // The base handler runs first; on an empty list nothing is opened in the editor.
    framework::TF_EntryGrid2::B_AlteraClick(sender);
    if (Q_Nota_Entrada->isEmpty()) return;
    auto *ed = F_Nota_Entrada_Detalhe_Novo;
    ed->DBEdit5->SetEnabled(false);
    ed->DBEdit5->SetColor(ui::clMenu);
    ed->b_empresa->SetEnabled(false);
    ed->DBDateEdit1->SetEnabled(false);
    ed->PageControl1->SetActivePage(ed->TabSheetItens);
    vNotaImportadaXML = false;
    const db::Field *devolucao = Q_Nota_Entrada->fieldByName(QStringLiteral("DEVOLUCAO"));
    // A missing or null DEVOLUCAO is passed as 0.
    ed->HabilitaFornecedorOuCliente(devolucao && !devolucao->isNull() ? devolucao->asInteger() : 0);
    ed->AlteraRegistro(*Q_Nota_Entrada);
}

void TF_Nota_Entrada_Novo::B_ExcluiClick(rt::Component *sender)
{
    framework::TF_EntryGrid2::B_ExcluiClick(sender);
    if (Q_Nota_Entrada->isEmpty()) return;
    F_Nota_Entrada_Detalhe_Novo->ExcluiRegistro(*Q_Nota_Entrada);
}

void TF_Nota_Entrada_Novo::Q_Nota_EntradaBeforeDelete(db::DataSet &ds)
{
    // Any purchase-order delivery linked to this note's sequential blocks the delete: after the
    // message, Abort cancels it silently and the record stays.
    db::Query q;
    q.setDatabaseName(QStringLiteral("Data_Base"));
    q.setSql(QStringLiteral("SELECT 1 FROM morvo_mat.ordem_compra_entregue WHERE sequencial_nota_entrada = :seq"));
    q.paramByName(QStringLiteral("seq")).setValue(ds.fieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->value());
    q.open();
    if (!q.isEmpty()) {
        ui::MessageDlg(QStringLiteral("NÃO FOI POSSÍVEL EXCLUIR A NOTA PORQUE POSSUI ORDEM DE COMPRA. EXCLUA A ORDEM DE "
                                      "COMPRA ANTES DE EXCLUIR A NOTA"),
                       ui::MsgDlgType::Error, ui::mbOK);
        throw rt::Abort();
    }
}

void TF_Nota_Entrada_Novo::Q_Nota_EntradaBeforePost(db::DataSet &dataSet)
{
    TRegistroCabecalhoDataSet registro(dataSet);
    TContextoCabecalho contexto;
    // Same company rule as Q_Nota_EntradaAfterInsert: the chosen company, or the current one when
    // the box shows 0.
    contexto.EmpresaLista = EmpresaEscolhida() != 0 ? rt::Value(EmpresaEscolhida()) : EmpresaAtual();
    const rt::Value pais = ParametroSistema(QStringLiteral("CODIGO_PAIS_EMPRESA"));
    // A blank country parameter is passed as 0.
    contexto.CodigoPaisEmpresa = pais.isBlank() ? 0 : pais.toInt();
    VerificaCabecalhoNota(registro, contexto);
}

void TF_Nota_Entrada_Novo::Q_Nota_EntradaAfterInsert(db::DataSet &ds)
{
    // Sets a field only if the result set has it, so absent columns are skipped without error.
    auto define = [&ds](const char *campo, const rt::Value &v) {
        if (db::Field *f = ds.findField(QString::fromLatin1(campo))) f->setValue(v);
    };
    define("TIPO_FRETE", QStringLiteral("C"));
    // Both the key and SENHA are drawn from database sequences on every insert, even if the insert
    // is later cancelled.
    define("SEQUENCIAL_NOTA_ENTRADA", ProximoSequencial(QStringLiteral("MORVO_MAT.SQ_NOTA_ENTRADA")));
    const rt::Value empresa = EmpresaEscolhida() != 0 ? rt::Value(EmpresaEscolhida()) : EmpresaAtual();
    define("CODIGO_EMPRESA", empresa);
    db::Query q;
    q.setDatabaseName(QStringLiteral("Data_Base"));
    // With no company row found, name, UF and country stay unset and SERIE keeps its default.
    q.setSql(QStringLiteral("SELECT E.RAZAO_SOCIAL, E.UF, P.CODIGO_PAIS FROM MORVO_FIS.EMPRESA E, MORVO_FIS.PAIS P"
                            " WHERE E.ID_PAIS = P.ID_PAIS AND E.CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    q.paramByName(QStringLiteral("CODIGO_EMPRESA")).setValue(empresa);
    q.open();
    if (!q.isEmpty()) {
        define("RAZAO_SOCIAL_EMPRESA", q.fieldByName(QStringLiteral("RAZAO_SOCIAL"))->value());
        define("UF_EMPRESA", q.fieldByName(QStringLiteral("UF"))->value());
        define("CODIGO_PAIS", q.fieldByName(QStringLiteral("CODIGO_PAIS"))->value());
        // When the company's country code is 598, the series defaults to A.
        if (q.fieldByName(QStringLiteral("CODIGO_PAIS"))->asInteger() == 598) define("SERIE", QStringLiteral("A"));
    }
    define("CONFERIDA", QStringLiteral("N"));
    define("DATA_ENTRADA", DataHoraServidor().datePart());
    define("SENHA", ProximoSequencial(QStringLiteral("Morvo_Mat.SQ_Senha_Nota")));
    for (const char *zero : {"SUBSTITUICAO_ICMS", "FRETE", "DESCONTOS", "DESPESAS_ACESSORIAS", "VALOR_IPI", "VALOR_SERVICO",
                             "TRANSFERENCIA", "IMPORTADA", "RATEIO_MANUAL", "VOUCHER", "VOUCHER_UTILIZADO"})
        define(zero, 0);
    define("CODIGO_INDICE", 1);
    // New notes open in state A, whose text DescricaoSituacaoNota gives as ABERTA.
    define("SITUACAO", QStringLiteral("A"));
    define("DESCRICAO_SITUACAO", QStringLiteral("ABERTA"));
    define("ORIGEM", QStringLiteral("M"));
    define("TIPO_DOCUMENTOS_RELACIONADOS", QStringLiteral("NE"));
    // A new note starts as if DEVOLUCAO were 0, the same value B_AlteraClick uses for a null
    // field.
    if (F_Nota_Entrada_Detalhe_Novo) F_Nota_Entrada_Detalhe_Novo->HabilitaFornecedorOuCliente(0);
}
