// Header editor: tab switching and the enabling rules (state, identification lock, analysis lock,
// transport, energy and tax-authority key panels).
#include "invoice/unified/U_Nota_Entrada_Detalhe_Novo.h"

#include "core/Exception.h"
#include "db/Database.h"
#include "db/Field.h"
#include "db/Query.h"
#include "invoice/unified/U_Nota_Entrada_Detalhe_Novo_SQL.h"
#include "services/U_MORVO.h"
#include "ui/DBCtrls.h"
#include "ui/ExtCtrls.h"
#include "ui/GridView.h"
#include "ui/Menus.h"
#include "ui/StdCtrls.h"

namespace {

// True only for the four states F, C, R and O, compared exactly, so a lowercase or padded state
// counts as not final; PageControl1Change uses it to lock the screen and to decide whether the
// attachment buttons are evaluated.
bool EstadoFinal(const QString &s)
{
    return s == QLatin1String("F") || s == QLatin1String("C") || s == QLatin1String("R") || s == QLatin1String("O");
}

// Exact match against the three transport model codes with no trimming, so a padded code such as "
// 57" returns false here, while the header file's ModeloTransporte trims first.
bool ModeloTransporte(const QString &m)
{
    return m == QLatin1String("57") || m == QLatin1String("63") || m == QLatin1String("67");
}

// A value counts as empty when it is blank or its text is only whitespace, so
// ConfiguraAbaTransporte treats a field holding spaces like Null.
bool Vazio(const rt::Value &v)
{
    return v.isBlank() || v.toString().trimmed().isEmpty();
}

// Blank reads as 0, so checks such as == 1 are false for Null instead of depending on how a Null
// converts.
double Numero(const rt::Value &v)
{
    return v.isBlank() ? 0 : v.toDouble();
}

} // namespace

// ---------------------------------------------------------------- page change

void TF_Nota_Entrada_Detalhe_Novo::PageControl1Change(rt::Component *)
{
    // Key of the current header; a blank key becomes 0 and is passed as such to the generation
    // routines below.
    const double chave = Numero(Cabecalho(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")));
    ui::TabSheet *ativa = PageControl1->ActivePage();
    // saves the header (edit, save, edit again) so that the database generation sees it
    auto gravaCabecalho = [this] {
        if (!CabecalhoEditando()) MainTable->edit();
        Grava();
        // The second check runs after Grava, so the header is back in edit state for the rest of
        // this handler and for the user.
        if (!CabecalhoEditando()) MainTable->edit();
    };
    // 1
    ReabreComChave(Q_VerificaNotasReferenciadas);
    // 2 taxes
    if (ativa == TabSheetImpostos && GrIcmsIpi->Visible()) {
        // Tax rows are generated only when the header has none yet, so returning to the tab does
        // not generate them again.
        if (TributacaoEntradaVazia(chave)) GeraTributacaoItem(chave);
        // The combo is refilled from the invoice's operation natures and preselects the first;
        // with none its text is empty and the label beside it is cleared.
        const QStringList naturezas = NaturezasOperacaoNota(chave);
        Edit1->Clear();
        for (const QString &n : naturezas)
            Edit1->AddItem(n);
        Edit1->SetText(naturezas.isEmpty() ? QString() : naturezas.first());
        if (Edit1->Text().isEmpty()) Label32->SetCaption(QString());
        AtualizaTributacao();
    }
    // 3 items
    if (ativa == TabSheetItens) {
        ReabreComChave(Q_Item_Entrada);
        // Items are generated only when the item list is empty and GERAR_ITEM_ENTRADA is 1; the
        // header is saved first unless the state is F, and the query is reopened so the grid shows
        // the new rows.
        if (Q_Item_Entrada->isEmpty() && GERAR_ITEM_ENTRADA == 1) {
            if (Situacao() != QLatin1String("F")) gravaCabecalho();
            GeraItemEntrada(chave);
            ReabreComChave(Q_Item_Entrada);
        }
        // Each visit to the items tab resets the search to the first field with an empty text.
        cbCampoPesq->SetItemIndex(0);
        edtPesq->Clear();
        if (TabSheetItens->Enabled() && edtPesq->CanFocus()) edtPesq->SetFocus();
        // The remittance column is looked up by name; if absent nothing happens, otherwise it is
        // shown only when vRealizaApontamentoRetornoNotaRemessa is 1.
        if (ui::GridColumn *c = view_ItensEntrada->ColumnByName(QStringLiteral("view_ItensEntradaNOTA_REMESSA")))
            c->SetVisible(vRealizaApontamentoRetornoNotaRemessa == 1);
    }
    // 4
    ui::GridColumn *produto = view_RecepcaoFisica->ColumnByName(QStringLiteral("RecepcaoFisicaDBProduto"));
    // The product width is reset here and set again in step 6, where it may take over the
    // tolerance column's width.
    produto->SetWidth(v_larguracoluna);
    // 5
    habilitaDesabilitaCampos();
    // 6 physical-reception layout
    auto coluna = [this](const char *nome) { return view_RecepcaoFisica->ColumnByName(QString::fromLatin1(nome)); };
    ui::GridColumn *tolerancia = coluna("RecepcaoFisicaDBTolerancia");
    // Exit quantity and weight columns appear only on the conference tab and only when
    // solicita_boletim_ocorrencia is 1; band 6 follows the same rule, while bands 7 and 8 and the
    // complement and return columns take the opposite.
    const bool comSaida = solicita_boletim_ocorrencia == 1 && ativa == TabSheetConferencia;
    view_RecepcaoFisica->SetBandVisible(6, comSaida);
    view_RecepcaoFisica->SetBandVisible(7, !comSaida);
    view_RecepcaoFisica->SetBandVisible(8, !comSaida);
    for (const char *c : {"RecepcaoFisicaDBQtdeSaida", "RecepcaoFisicaDBPesoSaida"})
        coluna(c)->SetVisible(comSaida);
    for (const char *c :
         {"RecepcaoFisicaDBQtdeCompl", "RecepcaoFisicaDBPesoCompl", "RecepcaoFisicaDBQtdeDev", "RecepcaoFisicaDBPesoDev"})
        coluna(c)->SetVisible(!comSaida);
    if (comSaida) {
        // Example: tolerance width 80 and v_larguracoluna 200 make the product column 280, filling
        // the space of the tolerance column that leaves its band; the else branch restores 200 and
        // puts tolerance back in band 0.
        produto->SetWidth(tolerancia->Width() + v_larguracoluna);
        tolerancia->SetBand(-1);
        tolerancia->SetVisible(false);
    } else {
        produto->SetWidth(v_larguracoluna);
        tolerancia->SetBand(0);
        tolerancia->SetVisible(true);
    }
    // 7 conference
    if (ativa == TabSheetConferencia) {
        // Purchase and divergence queries are reopened on each visit to the conference tab.
        ReabreComChave(Q_Compra);
        ReabreComChave(Q_DivergenciaRecepcaoFisica);
        ReabreComChave(Q_DivergenciaRecepcaoFisicaDet);
        // The detail view is optional and, when present, is shown only if existemItensCompostos
        // returns true.
        if (view_RecepcaoFisicaDet) view_RecepcaoFisicaDet->SetVisible(existemItensCompostos());
    }
    // 8 equipment
    if (ativa == TabSheetEquipamento) ReabreComChave(Q_HistoricoEquip);
    // 9 financial
    if (ativa == TabSheetCusto) {
        // The header is saved before cost generation unless the state is F.
        if (Situacao() != QLatin1String("F")) gravaCabecalho();
        const rt::Value inicio = ParametroSistema(QStringLiteral("Data_Sistema_Custo_NE"));
        const rt::Value entrada = Cabecalho(QStringLiteral("DATA_ENTRADA"));
        // The cost grid is hidden and no freight cost is generated when either date is blank or
        // the cost start date is later than the entry date; an entry on the start date itself
        // still shows the grid.
        if (inicio.isBlank() || entrada.isBlank() || inicio.toDateTime() > entrada.toDateTime()) {
            GrCusto->SetVisible(false);
        } else {
            GrCusto->SetVisible(true);
            GeraCustoNotaFrete(chave);
        }
        // Both cost queries are reopened in either case, so grid and total match whatever
        // generation wrote.
        ReabreComChave(Q_DistribuicaoCusto);
        ReabreComChave(Q_Total_Custo);
    }
    // 10 taxation buttons
    const bool temTributacao = Q_Grid_Tributacao->active() && !Q_Grid_Tributacao->isEmpty();
    // With the items tab visible, delete follows the current row: enabled unless ORIGEM is A, and
    // a missing ORIGEM field also allows it; with no rows the buttons are left as they are.
    if (TabSheetItens->TabVisible()) {
        if (temTributacao) {
            const db::Field *origem = Q_Grid_Tributacao->findField(QStringLiteral("ORIGEM"));
            b_exclui_tributacao->SetEnabled(!origem || origem->asString() != QLatin1String("A"));
        }
    } else if (temTributacao) {
        b_exclui_tributacao->SetEnabled(true);
        GeraItemEntrada(chave);
    } else {
        b_adiciona_tributacao->SetEnabled(true);
        b_exclui_tributacao->SetEnabled(true);
    }
    // The menu items copy the buttons' final state, so they must come after all the branches
    // above.
    MenuItem1->SetEnabled(b_adiciona_tributacao->Enabled());
    MenuItem3->SetEnabled(b_exclui_tributacao->Enabled());
    // 11 entry date while inserting
    if (auxT == 0) {
        // While auxT is 0 the entry date is disabled and read-only as soon as any payable exists.
        const bool comTitulos = Q_Titulo_Pagar->active() && !Q_Titulo_Pagar->isEmpty();
        DBDateEdit1->SetEnabled(!comTitulos);
        DBDateEdit1->SetReadOnly(comTitulos);
    }
    // 12
    if (ativa == TabSheetImpostos) {
        // Closing before opening forces a fresh read even when the query is already open.
        Q_Outra_Tributacao->close();
        Q_Outra_Tributacao->open();
    }
    // 13, 14
    ativaDesativaTela(!EstadoFinal(Situacao()));
    // ativaDesativaTela only changes Panel13's enabled state; it is hidden here on every tab
    // change.
    Panel13->SetVisible(false);
    // 15
    if (ativa == TabSheetCusto) {
        // Payables are reopened after the state routine, so controlaBotoesTitulosPagar sees
        // current rows and its button states are not overwritten by it.
        ReabreComChave(Q_Titulo_Pagar);
        controlaBotoesTitulosPagar();
    }
    // 16 related documents
    if (ativa == tsDocumentosRelacionados) {
        // Parameters are opened on the first visit with the header's company; while the query
        // stays open later visits reuse it without rebinding.
        if (!Q_Parametros->active()) {
            Q_Parametros->paramByName(QStringLiteral("codigo_empresa")).setValue(Cabecalho(QStringLiteral("CODIGO_EMPRESA")));
            Q_Parametros->open();
        }
        // Once related documents exist, type and manual apportionment are disabled; nothing here
        // enables them again.
        if (!q_DocumentosRelacionados->isEmpty()) {
            dbcomboTipo->SetEnabled(false);
            checkRateioManual->SetEnabled(false);
        }
        const db::Field *tipo =
            Q_TipoDocRelacionados->active() ? Q_TipoDocRelacionados->findField(QStringLiteral("codigo")) : nullptr;
        const QString codigo = tipo ? tipo->asString() : QString();
        const db::Field *fechamento = Q_Parametros->findField(QStringLiteral("FECHAMENTO_FRETE_FATURAMENTO"));
        // The freight value column shows only for type NS on a header with EH_FRETE 1 and
        // FECHAMENTO_FRETE_FATURAMENTO 1; a closed type query or a missing field hides it.
        view_DocRelacionados->ColumnByName(QStringLiteral("view_DocRelacionadosVALOR_FRETE"))
            ->SetVisible(codigo == QLatin1String("NS") && Numero(Cabecalho(QStringLiteral("EH_FRETE"))) == 1 && fechamento &&
                         fechamento->asFloat() == 1);
        ui::GridColumn *emissao = view_DocRelacionados->ColumnByName(QStringLiteral("view_DocRelacionadosDataEmissao"));
        // Emission and entry date columns are exclusive: CT shows emission, any other code,
        // including none, shows entry.
        emissao->SetVisible(codigo == QLatin1String("CT"));
        view_DocRelacionados->ColumnByName(QStringLiteral("view_DocRelacionadosDataEntrada"))->SetVisible(!emissao->Visible());
    }
    // 17 attachments
    if (ativa == tabAnexos && !EstadoFinal(Situacao())) {
        const db::Field *tipo = Q_NotaEntradaAnexos->active() ? Q_NotaEntradaAnexos->findField(QStringLiteral("TIPO")) : nullptr;
        // Modify and delete are allowed only when the current attachment row has TIPO N; a closed
        // or empty query disables both.
        const bool daNota = tipo && !Q_NotaEntradaAnexos->isEmpty() && tipo->asString() == QLatin1String("N");
        B_ModificaAnexos->SetEnabled(daNota);
        B_ExcluiAnexos->SetEnabled(daNota);
    }
    // 18
    verificaWorkflow();
}

// ---------------------------------------------------------------- state routine

void TF_Nota_Entrada_Detalhe_Novo::ativaDesativaTela(bool status)
{
    // The state is read once and reused by every rule below.
    const QString situacao = Situacao();
    // 1
    if (status || situacao == QLatin1String("O")) {
        b_conferir_nota->SetCaption(QStringLiteral("&Fechar Nota"));
        FecharNota1->SetCaption(QStringLiteral("Fechar Nota"));
    } else {
        b_conferir_nota->SetCaption(QStringLiteral("&Reabrir Nota"));
        FecharNota1->SetCaption(QStringLiteral("Reabrir Nota"));
    }
    // 2
    for (ui::Control *c : std::initializer_list<ui::Control *>{Panel1, Panel7, GroupBox2, grd_ItensEntrada})
        HabilitaControles(c, status);
    cbCampoPesq->SetEnabled(status);
    for (ui::Control *c : std::initializer_list<ui::Control *>{Panel8, grd_Tributacao, Panel13, grd_OutrosImpostos, Panel12})
        HabilitaControles(c, status);
    b_del_tributacao->SetEnabled(status);
    Edit1->SetEnabled(status);
    for (ui::Control *c : std::initializer_list<ui::Control *>{grd_FreteNota, panelFrete, pnDistribuicaoFinanceiraTopo, Panel16,
                                                               grd_DistribuicaoCusto, grd_Titulo_Pagar})
        HabilitaControles(c, status);
    // the grids themselves: editable areas follow the state (viewing stays possible)
    for (ui::GridView *g : {grd_ItensEntrada, grd_Tributacao, grd_OutrosImpostos, grd_FreteNota, grd_DistribuicaoCusto})
        g->SetEditing(false);
    // 3
    auto botoesVencimento = [this](bool on) {
        for (ui::SpeedButton *b : {b_add_vencimento, b_modifica_vencimento, b_exclui_vencimento})
            b->SetEnabled(on);
        for (ui::MenuItem *m : {Adiciona2, Modifica2, Exclui2})
            m->SetEnabled(on);
    };
    // With status true and v_credito_icms_ativo_permanente 1 the due-date buttons and menu items
    // are disabled; otherwise they keep what the container calls set, apart from step 7.
    if (status && v_credito_icms_ativo_permanente == 1) botoesVencimento(false);
    // 4
    for (ui::Control *c : std::initializer_list<ui::Control *>{TabSheetConferencia, TabSheetEquipamento, TabInvoice, Panel26})
        HabilitaControles(c, status);
    // 5
    const rt::Value categoria = Cabecalho(QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA"));
    // The manual-entry flag is looked up only when a category is set; related documents follow
    // that flag (text 1) instead of status, and are left as they are in state F.
    const rt::Value manual = categoria.isBlank() ? rt::Value::null() : PermitirDigitacaoManual(categoria);
    if (situacao != QLatin1String("F")) HabilitaControles(static_cast<ui::Control *>(tsDocumentosRelacionados), manual.toString() == QLatin1String("1"));
    // 6
    pnTopoEsquerdo->SetEnabled(status);
    HabilitaControles(static_cast<ui::Control *>(Panel22), status);
    // 7 viewing buttons
    if (!status) {
        b_modifica_item->SetEnabled(true);
        b_ModificaCusto->SetEnabled(true);
        b_modifica_vencimento->SetEnabled(v_credito_icms_ativo_permanente == 0);
    }
    // 8
    b_baixar->SetEnabled(situacao == QLatin1String("V") && !b_reabrir->Enabled());
    BaixarDivergncias1->SetEnabled(situacao == QLatin1String("V"));
    ReabrirDivergncias1->SetEnabled(false);
    btnProtocolo->SetEnabled(situacao == QLatin1String("F"));
    Protocolo1->SetEnabled(situacao == QLatin1String("F"));
    // 9
    const bool aberta = situacao == QLatin1String("A") || situacao == QLatin1String("D");
    for (ui::Control *c :
         std::initializer_list<ui::Control *>{edtContrato, btnContrato, edtParcela, btnParcela, edtDataVencimento})
        c->SetEnabled(aberta);
    // 10
    if (Q_Outra_Tributacao->active() && !Q_Outra_Tributacao->isEmpty()) {
        const db::Field *origem = Q_Outra_Tributacao->findField(QStringLiteral("ORIGEM"));
        const bool manualOrigem = !origem || origem->asString() != QLatin1String("A");
        b_modifica_tributacao->SetEnabled(manualOrigem);
        b_del_tributacao->SetEnabled(b_del_tributacao->Enabled() && manualOrigem);
    }
    // 11 imported invoice
    if (Numero(Cabecalho(QStringLiteral("IMPORTADA"))) == 1 && !CabecalhoInserindo()) {
        for (ui::Control *c :
             std::initializer_list<ui::Control *>{panel_propriedade, Panel25, PnlTransporte, PnlOBjCustoEmpenho, PnlPeso,
                                                  pnlNotaEnergiaEletrica, PnRecepcao, PnlContaCorrente, PnlQuantVol})
            HabilitaControles(c, false);
        b_add_item->SetEnabled(false);
        // DBEdit27 is made editable unless the state's first letter is C, F, O or R.
        const QString primeira = situacao.left(1);
        if (primeira != QLatin1String("C") && primeira != QLatin1String("F") && primeira != QLatin1String("O") &&
            primeira != QLatin1String("R")) {
            DBEdit27->SetEnabled(true);
            DBEdit27->SetReadOnly(false);
        }
        b_add_ordem->SetEnabled(false);
        for (ui::SpeedButton *b : {b_add_ordem, b_exclui_ordem, btnAdicionaOc, btnExcluiOc})
            b->OnClick.clear();
        groupOrdemCompraAnimais->SetEnabled(true);
    } else if (aberta) {
        b_add_ordem->SetEnabled(true);
    }
    // 12
    btnAdicionaOc->SetEnabled(groupOrdemCompraAnimais->Enabled());
    btnExcluiOc->SetEnabled(groupOrdemCompraAnimais->Enabled());
    // Handlers are rebound for enabled groups; for an imported invoice the animal-order handlers
    // return because that group was just enabled, the order handlers only if GroupBox1 is enabled.
    DefineBotoesOrdem(true);
    // 13
    if (GRB_RegraFinanceira->Visible()) cxDB_RegraFinanceira->SetEnabled(!PossuiBoletimPedidoCartao());
}

// The bool argument is unused; binding depends only on each group being enabled, and nothing is
// unbound when a group is disabled.
void TF_Nota_Entrada_Detalhe_Novo::DefineBotoesOrdem(bool)
{
    if (GroupBox1->Enabled()) {
        b_add_ordem->OnClick.bind(this, &TF_Nota_Entrada_Detalhe_Novo::b_add_ordemClick);
        b_exclui_ordem->OnClick.bind(this, &TF_Nota_Entrada_Detalhe_Novo::b_exclui_ordemClick);
    }
    if (groupOrdemCompraAnimais->Enabled()) {
        btnAdicionaOc->OnClick.bind(this, &TF_Nota_Entrada_Detalhe_Novo::btnAdicionaOcClick);
        btnExcluiOc->OnClick.bind(this, &TF_Nota_Entrada_Detalhe_Novo::btnExcluiOcClick);
    }
}

// ---------------------------------------------------------------- identification lock

void TF_Nota_Entrada_Detalhe_Novo::habilitaDesabilitaCampos()
{
    // Queries are opened only when closed, so an open query keeps the rows it has.
    for (db::Query *q : {Q_Item_Entrada, Q_Titulo_Pagar})
        if (!q->active()) ReabreComChave(q);
    // Any item or any payable locks the identification fields and both dates.
    const bool travado = !Q_Item_Entrada->isEmpty() || !Q_Titulo_Pagar->isEmpty();
    for (ui::Control *c :
         std::initializer_list<ui::Control *>{DBEdit4, DBEdit25, DBEdit30, DBEdit1, DBEdtCNPJPessoa, DBEdit31, DBEdit2, DBEdit3})
        c->SetEnabled(!travado);
    // When unlocked, DBEdit4 follows DBEdit28's enabled state instead of being forced on.
    if (!travado) DBEdit4->SetEnabled(DBEdit28->Enabled());
    for (ui::DBDateEdit *d : {DBDateEdit1, dbDataEmissao}) {
        d->SetEnabled(!travado);
        d->SetReadOnly(travado);
    }
}

// ---------------------------------------------------------------- analysis lock

void TF_Nota_Entrada_Detalhe_Novo::HabilitaTelaAnalise(bool habilita)
{
    for (ui::Control *c : std::initializer_list<ui::Control *>{pnTopoEsquerdo, B_Grava, b_conferir_nota, btnProtocolo})
        c->SetEnabled(habilita);
    // Every tab sheet except conference, purchase divergence and items, and every group box among
    // the form's components, follows habilita.
    for (rt::Component *c : components()) {
        if (auto *t = dynamic_cast<ui::TabSheet *>(c)) {
            if (t != TabSheetConferencia && t != tbsDivergenciaCompra && t != TabSheetItens) t->SetEnabled(habilita);
        } else if (auto *g = dynamic_cast<ui::GroupBox *>(c)) {
            g->SetEnabled(habilita);
        }
    }
    // Send-to-analysis stays enabled whichever way the screen is switched.
    b_EnviarAnalise->SetEnabled(true);
}

// ---------------------------------------------------------------- lower header tabs

void TF_Nota_Entrada_Detalhe_Novo::ConfiguraAbaTransporte()
{
    // Nothing happens while the tab is hidden; a non-transport model unlocks the fields even
    // outside edit mode, while a transport model is processed only in edit mode.
    if (!tbsTransporte->TabVisible()) return;
    const QString modelo = Cabecalho(QStringLiteral("CODIGO_MODELO_DOCUMENTO")).toString();
    if (!ModeloTransporte(modelo)) {
        LiberaCamposTransporte();
        return;
    }
    if (!CabecalhoEditando()) return;
    // Fields are locked first; the steps below unlock parts depending on the category's modality
    // row.
    BloqueiaCamposTransporte();
    Q_ModalidadeTransporte->close();
    Q_ModalidadeTransporte->paramByName(QStringLiteral("sequencial_categoria_entrada"))
        .setValue(Cabecalho(QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA")));
    Q_ModalidadeTransporte->open();
    const QString situacao = Situacao();
    // Without a modality row for the category, fields stay locked in state F and are unlocked in
    // any other state.
    if (Q_ModalidadeTransporte->isEmpty()) {
        if (situacao == QLatin1String("F"))
            BloqueiaCamposTransporte();
        else
            LiberaCamposTransporte();
        return;
    }
    // True when the category or the model differs from the remembered values; only then are
    // freight type and modality written into the header, so an unchanged invoice keeps what the
    // user chose.
    const bool mudou = Numero(Cabecalho(QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA"))) != v_sequencial_categoria_entrada_old ||
                       modelo != v_codigo_modelo_documento_old;
    const rt::Value tipoFrete = Q_ModalidadeTransporte->fieldByName(QStringLiteral("tipo_frete"))->value();
    // A freight type set on the category locks its panel and combo; none leaves them editable.
    if (!Vazio(tipoFrete)) {
        Label17->SetEnabled(false);
        DBLookupComboBox2->SetColor(ui::clMenu);
        Pn_ModalidadeFrete->SetEnabled(false);
        if (!Q_ModalidadeFrete->active()) Q_ModalidadeFrete->open();
        if (mudou) DefineCabecalho(QStringLiteral("TIPO_FRETE"), tipoFrete);
    } else {
        Pn_ModalidadeFrete->SetEnabled(true);
        Label17->SetEnabled(true);
        DBLookupComboBox2->SetColor(ui::clWindow);
    }
    const rt::Value modalidade = Q_ModalidadeTransporte->fieldByName(QStringLiteral("id_modalidade_transporte"))->value();
    if (!Vazio(modalidade)) {
        if (mudou) {
            DefineCabecalho(QStringLiteral("CODIGO_MODALIDADE_TRANSPORTE"), modalidade);
            // DBEdit17Exit runs after the modality is written, so it sees the new value.
            DBEdit17Exit(DBEdit17);
        }
        const QString primeira = situacao.left(1);
        // Fields are unlocked only when the state's first letter is not C, F or R.
        if (primeira != QLatin1String("C") && primeira != QLatin1String("F") && primeira != QLatin1String("R"))
            LiberaCamposTransporte();
    } else {
        Label20->SetEnabled(true);
        DBEdit17->SetColor(ui::clWindow);
        Pn_ModalidadeTransporte->SetEnabled(true);
    }
}

// Only enabled state and colour change; HabilitaControles is not called, and DBEdit17 and the
// other edits are greyed with clMenu.
void TF_Nota_Entrada_Detalhe_Novo::BloqueiaCamposTransporte()
{
    for (ui::Control *c : std::initializer_list<ui::Control *>{PnlTransporte, Panel4, Pn_ModalidadeTransporte, Label17, Label20,
                                                               Label16, Label18, lblCidadeOrigem, lblCidadeDestino, lblQtdVolumes,
                                                               lblEspVol, DBText19, DBText18, DBText3, DBText20, b_modalidade,
                                                               b_transportadora, btnCidadeOrigem, btnCidadeDestino})
        c->SetEnabled(false);
    DBLookupComboBox2->SetColor(ui::clMenu);
    for (ui::DBEdit *e : {DBEdit17, DBEdit13, DBEdit14, DBEdit15, DBEdit19, DBEdit22, DBEdit12, DBEdit18})
        e->SetColor(ui::clMenu);
}

void TF_Nota_Entrada_Detalhe_Novo::LiberaCamposTransporte()
{
    HabilitaControles(static_cast<ui::Control *>(PnlTransporte), true);
    for (ui::Control *c : std::initializer_list<ui::Control *>{PnlTransporte, Panel4, Pn_ModalidadeFrete})
        c->SetEnabled(true);
    for (ui::Control *c : std::initializer_list<ui::Control *>{Pn_ModalidadeTransporte, Label17, Label20})
        c->SetEnabled(Pn_ModalidadeFrete->Enabled());
    for (ui::Control *c : std::initializer_list<ui::Control *>{Label16, Label18, lblCidadeOrigem, lblCidadeDestino, lblQtdVolumes,
                                                               lblEspVol, DBText19, DBText18, DBText3, DBText20})
        c->SetEnabled(true);
    DBLookupComboBox2->SetColor(ui::clWindow);
    for (ui::DBEdit *e : {DBEdit17, DBEdit13, DBEdit14, DBEdit15, DBEdit19, DBEdit22, DBEdit12, DBEdit18})
        e->SetColor(DBLookupComboBox2->GetColor());
}

void TF_Nota_Entrada_Detalhe_Novo::ConfiguraAbaEnergia()
{
    const QString modelo = Cabecalho(QStringLiteral("CODIGO_MODELO_DOCUMENTO")).toString();
    const bool energia = modelo == QLatin1String("06") || modelo == QLatin1String("28") || modelo == QLatin1String("29") ||
                         modelo == QLatin1String("66");
    if (!energia) {
        // a Null already reads as 0: writing it would only mark an unchanged row as changed
        if (CabecalhoEditando())
            for (const char *campo : {"CODIGO_TIPO_LIGACAO", "CODIGO_GRUPO_TENSAO"})
                if (Numero(Cabecalho(QString::fromLatin1(campo))) != 0) DefineCabecalho(QString::fromLatin1(campo), 0);
        tbsEnergia->SetTabVisible(false);
        return;
    }
    tbsEnergia->SetTabVisible(true);
    const TParametroEnergia p = LeParametroEnergia(Cabecalho(QStringLiteral("CODIGO_EMPRESA")));
    // Defaults come from the company's energy parameters and fill only fields reading 0, and only
    // with positive values, so a user's choice is not replaced.
    if (!p.Existe || !CabecalhoEditando()) return;
    if (Numero(Cabecalho(QStringLiteral("CODIGO_TIPO_LIGACAO"))) == 0 && Numero(p.CodigoTipoLigacao) > 0)
        DefineCabecalho(QStringLiteral("CODIGO_TIPO_LIGACAO"), p.CodigoTipoLigacao);
    if (Numero(Cabecalho(QStringLiteral("CODIGO_GRUPO_TENSAO"))) == 0 && Numero(p.CodigoGrupoTensao) > 0)
        DefineCabecalho(QStringLiteral("CODIGO_GRUPO_TENSAO"), p.CodigoGrupoTensao);
}

void TF_Nota_Entrada_Detalhe_Novo::ExibeConsultaChaveSefaz()
{
    // Result and timer are reset before deciding, so the timer does not keep running behind a
    // hidden panel.
    LblResultadoSefaz->SetVisible(false);
    LblResultadoSefaz->SetCaption(QString());
    TimerSefaz->SetEnabled(false);
    // The panel shows only when the key check is active for the model and company, the key edit is
    // enabled, auxT is 0 and the invoice is not imported.
    const bool mostra = ConsultaChaveAcessoSefazAtiva(Cabecalho(QStringLiteral("CODIGO_MODELO_DOCUMENTO")).toString(),
                                                      Cabecalho(QStringLiteral("CODIGO_EMPRESA"))) &&
                        DBEdit_ChaveAcessoNFe->Enabled() && auxT == 0 && Numero(Cabecalho(QStringLiteral("IMPORTADA"))) == 0;
    PnConsultaChaveAcesso->SetVisible(mostra);
    TimerSefaz->SetEnabled(mostra);
}

void TF_Nota_Entrada_Detalhe_Novo::exibePageControlInferior()
{
    // Shown when any of transport, accounting or energy is visible, so it must run after those
    // tabs are configured.
    pnlPageControl2->SetVisible(tbsTransporte->TabVisible() || tbsContabil->TabVisible() || tbsEnergia->TabVisible());
}

// Plate label and edits DBEdit14 and DBEdit15 are shown or hidden together.
void TF_Nota_Entrada_Detalhe_Novo::ExibePlacaVeiculo(bool visivel)
{
    for (ui::Control *c : std::initializer_list<ui::Control *>{Label18, DBEdit14, DBEdit15})
        c->SetVisible(visivel);
}
