/*
 * A report variant of the fifth-generation lookup, driven by the member parametrosPesquisa. It
 * adds an optional active/inactive filter and an optional multi-select mode, in which field 0 is a
 * tick column edited only in the cached dataset. Each search reloads the wrapped SQL from scratch,
 * places the condition and, when one box alone is ticked, appends the filter line. Open returns
 * the chosen values, or a null pointer on cancel or error, and clears the parameters on every
 * exit. m_ajustando keeps programmatic check changes from starting a search.
 */
#include "framework/U_PesquisaGlobal5Report.h"

#include "ui/Application.h"

#include <QHeaderView>

void TF_PesquisaGlobal5Report::CreateComponents()
{
    TF_PesquisaGlobal5::CreateComponents();
    setName(QStringLiteral("F_PesquisaGlobal5Report"));
    UPD_Query = new db::UpdateSQL(this);
    UPD_Query->setName(QStringLiteral("UPD_Query"));
    // the tick column is edited in memory only
    Query->setCachedUpdates(true);
    Query->setUpdateObject(UPD_Query);

    pnlAtivo = new ui::Panel(this, this);
    pnlAtivo->setName(QStringLiteral("pnlAtivo"));
    pnlAtivo->SetBounds(0, 104, 620, 28);
    pnlAtivo->SetAlign(ui::Align::Top);
    chkAtivos = new ui::CheckBox(this, pnlAtivo);
    chkAtivos->setName(QStringLiteral("chkAtivos"));
    chkAtivos->SetCaption(QStringLiteral("Ativos"));
    chkAtivos->SetBounds(8, 4, 90, 20);
    chkInativos = new ui::CheckBox(this, pnlAtivo);
    chkInativos->setName(QStringLiteral("chkInativos"));
    chkInativos->SetCaption(QStringLiteral("Inativos"));
    chkInativos->SetBounds(104, 4, 90, 20);
    // The guard stops chkSituacaoClick from searching while the default is set.
    m_ajustando = true;
    chkAtivos->SetChecked(true);
    m_ajustando = false;

    pnlMultiplasSelecao = new ui::Panel(this, this);
    pnlMultiplasSelecao->setName(QStringLiteral("pnlMultiplasSelecao"));
    pnlMultiplasSelecao->SetBounds(0, 372, 620, 28);
    pnlMultiplasSelecao->SetAlign(ui::Align::Bottom);
    auto botao = [&](ui::SpeedButton *&b, const char *nome, const char *titulo, int x) {
        b = new ui::SpeedButton(this, pnlMultiplasSelecao);
        b->setName(QString::fromLatin1(nome));
        b->SetCaption(QString::fromUtf8(titulo));
        b->SetBounds(x, 2, 120, 24);
    };
    botao(b_SelecionarTodos, "b_SelecionarTodos", "Selecionar Todos", 4);
    botao(b_DesmarcarTodos, "b_DesmarcarTodos", "Desmarcar Todos", 128);
    botao(b_InverterSelecao, "b_InverterSelecao", "Inverter Seleção", 252);

    chkAtivos->OnClick.bind(this, &TF_PesquisaGlobal5Report::chkSituacaoClick);
    chkInativos->OnClick.bind(this, &TF_PesquisaGlobal5Report::chkSituacaoClick);
    b_SelecionarTodos->OnClick.bind(this, &TF_PesquisaGlobal5Report::b_SelecionarTodosClick);
    b_DesmarcarTodos->OnClick.bind(this, &TF_PesquisaGlobal5Report::b_DesmarcarTodosClick);
    b_InverterSelecao->OnClick.bind(this, &TF_PesquisaGlobal5Report::b_InverterSelecaoClick);
    DBGrid1->OnDblClick.bind(this, &TF_PesquisaGlobal5Report::DBGrid1DblClick);
    // Title-click sorting is switched off in this variant.
    DBGrid1->OnTitleClick.clear();
    DBGrid1->OnCorLinha = [this](int l, bool s, ui::Color &f, ui::Color &t) { corLinha(l, s, f, t); };
    OnShow.bind(this, &TF_PesquisaGlobal5Report::FormShowReport);
}

void TF_PesquisaGlobal5Report::CarregaSQLPesquisa()
{
    Query->close();
    // Always starts again from the caller's SQL, discarding the previous condition and filter
    // line; m_colunas names the alias columns once it is filled.
    Query->sql() = pesquisa::MontaSQL(parametrosPesquisa.Sql, m_colunas);
    Query->open();
}

void TF_PesquisaGlobal5Report::ajustaColunas()
{
    const bool multi = parametrosPesquisa.utilizaMultiplasSelecao;
    const int campos = Query->fieldCount();
    // data fields: after SEL in multi-select mode, from the first otherwise
    const int primeiro = multi ? 1 : 0;
    for (int i = 0; i < campos; ++i) {
        // For example, in multi-select with ColunasDeDados 3, fields 1 to 3 show as data, and
        // field 0 is shown as the tick column.
        bool visivel = i >= primeiro && i < primeiro + ColunasDeDados;
        if (multi && i == 0) visivel = true;
        DBGrid1->SetColunaVisivel(i, visivel);
    }
    // In multi-select field 0 becomes the tick column with an empty title; -1 marks none.
    DBGrid1->SetCampoMarca(multi && campos > 0 ? 0 : -1);
    if (multi && campos > 0) DBGrid1->SetTitulo(0, QString());
}

std::unique_ptr<rt::StringList> TF_PesquisaGlobal5Report::Open()
{
    try {
        const bool multi = parametrosPesquisa.utilizaMultiplasSelecao;
        pnlMultiplasSelecao->SetVisible(multi);
        // When no active field is given, any mention of ATIVO in the SQL, in any case, selects the
        // field named ATIVO.
        if (parametrosPesquisa.nomeCampoAtivo.isEmpty() && parametrosPesquisa.Sql.toUpper().contains(QLatin1String("ATIVO")))
            parametrosPesquisa.nomeCampoAtivo = QStringLiteral("ATIVO");
        pnlAtivo->SetVisible(!parametrosPesquisa.nomeCampoAtivo.isEmpty());

        m_colunas.clear();
        CarregaSQLPesquisa();
        m_colunas = Query->fieldNames();
        // Adopts the list's spelling, which the filter line and the row colouring then quote.
        if (db::Field *f = Query->findField(parametrosPesquisa.nomeCampoAtivo)) parametrosPesquisa.nomeCampoAtivo = f->fieldName();

        B_Localiza->SetVisible(true);
        Panel1->SetVisible(true);
        Pesquisar1->SetEnabled(true);
        rt::StringList campos(m_colunas);
        // The active field and, in multi-select, SEL are left out of the searchable columns, so
        // DefaultField counts within the shortened list.
        for (int i = campos.count() - 1; i >= 0; --i)
            if (campos[i].compare(parametrosPesquisa.nomeCampoAtivo, Qt::CaseInsensitive) == 0 ||
                (multi && campos[i].compare(QLatin1String("SEL"), Qt::CaseInsensitive) == 0))
                campos.remove(i);
        ComboBox1->SetItems(campos);
        ajustaColunas();
        DBGrid1->Recarrega();
        // More than three searchable columns are sized to their contents; fewer stretch the last
        // one.
        if (campos.count() > 3) DBGrid1->resizeColumnsToContents();
        else DBGrid1->horizontalHeader()->setStretchLastSection(true);
        ComboBox2->SetItems(rt::StringList(Operadores()));
        ComboBox1->SetItemIndex(parametrosPesquisa.DefaultField - 1);
        ComboBox2->SetItemIndex(parametrosPesquisa.DefaultOperator - 1);
        setTag(1);

        std::unique_ptr<rt::StringList> lista;
        // The result is read before the query closes; on cancel lista stays null.
        if (ShowModal() == ui::mrOk) lista = resultado();
        Query->close();
        // Runs on every exit path, so each Open needs its parameters set again.
        LimpaParametrosPesquisa();
        return lista;
    } catch (const std::exception &e) {
        LimpaParametrosPesquisa();
        // The close has its own try so a second error cannot replace the one being shown.
        try {
            Query->close();
        } catch (...) {
        }
        // shown as every failure is; the caller gets nothing, as on cancel
        ui::App().HandleException(e, this);
        return nullptr;
    }
}

std::unique_ptr<rt::StringList> TF_PesquisaGlobal5Report::resultado()
{
    auto lista = std::make_unique<rt::StringList>();
    // An inactive query gives an empty list, not a null one.
    if (!Query->active()) return lista;
    if (!parametrosPesquisa.utilizaMultiplasSelecao) {
        // Single select: ResultField is 1-based, so 1 reads field 0 of the current row.
        lista->add(Query->field(parametrosPesquisa.ResultField - 1)->asString());
        return lista;
    }
    // In multi-select SEL occupies field 0, so ResultField is used as the index as it stands: 1
    // reads field 1, the first data column.
    const int campo = parametrosPesquisa.ResultField;
    // A single row is returned whether it is ticked or not.
    if (Query->recordCount() == 1) {
        Query->first();
        lista->add(Query->field(campo)->asString());
        return lista;
    }
    Query->first();
    while (!Query->eof()) {
        if (Query->field(0)->asString() == QLatin1String("1")) lista->add(Query->field(campo)->asString());
        Query->next();
    }
    return lista;
}

void TF_PesquisaGlobal5Report::FormShowReport(rt::Component *)
{
    // Resets the checks under the guard, then clicks the search button to run a first search with
    // the active filter.
    Word_Search->SetFocus();
    Word_Search->SelectAll();
    m_ajustando = true;
    chkInativos->SetChecked(false);
    chkAtivos->SetChecked(true);
    m_ajustando = false;
    B_Localiza->Click();
}

void TF_PesquisaGlobal5Report::B_PesquisaClick(rt::Component *)
{
    const bool filtroAtivo = pnlAtivo->Visible();
    // With the filter shown, both boxes unticked is refused with a message and no search runs.
    if (filtroAtivo && !chkAtivos->Checked() && !chkInativos->Checked()) {
        ui::MessageDlg(QStringLiteral("Informe uma das situações, \"Ativo\" ou \"Inativo\" !"),
                       ui::MsgDlgType::Information, ui::mbOK);
        return;
    }
    ui::CursorScope cursor(ui::Cursor::SQLWait);
    try {
        CarregaSQLPesquisa();
        aplicaPesquisa();
        // The filter line is added only when exactly one box is ticked; both ticked means no
        // filter.
        if (filtroAtivo && chkAtivos->Checked() != chkInativos->Checked()) {
            rt::StringList sql = Query->sql();
            sql.add(QStringLiteral(" AND ") + pesquisa::Citado(parametrosPesquisa.nomeCampoAtivo) +
                    (chkAtivos->Checked() ? QStringLiteral(" = 1 ") : QStringLiteral(" = 0 ")));
            Query->sql() = sql;
        }
        Query->open();
    } catch (...) {
        DBGrid1->Recarrega();
        throw;
    }
    DBGrid1->Recarrega();
    aceitaUnico();
}

void TF_PesquisaGlobal5Report::DBGrid1DblClick(rt::Component *)
{
    if (Query->isEmpty()) return;
    // Double-clicking an unticked row ticks it first, so that row is part of the result.
    if (parametrosPesquisa.utilizaMultiplasSelecao && Query->field(0)->asString() != QLatin1String("1")) DBGrid1->AlternaMarca();
    B_OK->Click();
}

void TF_PesquisaGlobal5Report::chkSituacaoClick(rt::Component *)
{
    // Clicks made before the form is visible do not search.
    if (!m_ajustando && Visible()) B_Localiza->Click();
}

// modo 1 ticks every row, 0 unticks them, any other value inverts each one; the bookmark puts the
// current row back.
void TF_PesquisaGlobal5Report::marcaTodos(int modo)
{
    if (!Query->active() || Query->isEmpty()) return;
    const db::Bookmark atual = Query->bookmark();
    Query->first();
    while (!Query->eof()) {
        db::Field *sel = Query->field(0);
        const QString novo = modo == 1 ? QStringLiteral("1")
                             : modo == 0 ? QStringLiteral("0")
                                         : (sel->asString() == QLatin1String("1") ? QStringLiteral("0") : QStringLiteral("1"));
        // Each change is posted row by row; with cached updates it stays in memory.
        Query->edit();
        sel->setAsString(novo);
        Query->post();
        Query->next();
    }
    Query->gotoBookmark(atual);
    DBGrid1->Recarrega();
}

void TF_PesquisaGlobal5Report::b_SelecionarTodosClick(rt::Component *) { marcaTodos(1); }
void TF_PesquisaGlobal5Report::b_DesmarcarTodosClick(rt::Component *) { marcaTodos(0); }
void TF_PesquisaGlobal5Report::b_InverterSelecaoClick(rt::Component *) { marcaTodos(-1); }

void TF_PesquisaGlobal5Report::corLinha(int linha, bool selecionada, ui::Color &fundo, ui::Color &fonte)
{
    if (selecionada) {
        fundo = CorSelecionada;
        fonte = ui::clWhite;
        return;
    }
    fonte = ui::clBlack;
    // Rows keep black text when there is no active filter or the query is closed.
    if (!pnlAtivo->Visible() || !Query->active()) return;
    const db::Field *f = Query->findField(parametrosPesquisa.nomeCampoAtivo);
    // Rows whose active field is not "1" are drawn in red; rows beyond the held rows stay black.
    if (f && linha < Query->heldRowCount() && Query->heldValue(linha, f->index()).toString() != QLatin1String("1"))
        fonte = ui::clRed;
}
