/*
 * Implements the lookup list grid, the title-click sorting and the first-generation lookup dialog.
 * TGradePesquisa copies the whole data set into table items on Recarrega; in the other direction,
 * when the user changes row it moves the data set's record. Row colours come from OnCorLinha and
 * are reapplied by Pinta. In TF_PesquisaGlobal a title click reaches OrdenaGridPesquisa, which
 * rewrites the query's SQL with pesquisa::OrdenaSQL, reopens it with its parameters and reloads
 * the grid. The dialog opens its query on show and on each search with the typed text as a LIKE
 * pattern, and mostraModal reads the chosen row before closing the query.
 */
#include "framework/U_PesquisaGlobal.h"

#include "db/DataSource.h"
#include "ui/Application.h"

#include <QHeaderView>

// --- TGradePesquisa ----------------------------------------------------------------------------------

TGradePesquisa::TGradePesquisa(rt::Component *owner, QWidget *parent) : ui::ControlOf<QTableWidget>(owner, parent)
{
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    verticalHeader()->setVisible(false);
    QFont f = horizontalHeader()->font();
    f.setBold(true);
    horizontalHeader()->setFont(f);
    // Row changes made in the table go back to the data set; during Recarrega, m_carregando stops
    // this.
    connect(this, &QTableWidget::currentCellChanged, this, [this](int linha, int, int, int) { linhaAtual(linha); });
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int campo) { ui::App().Run([this, campo] { ClicaTitulo(campo); }, this); });
}

void TGradePesquisa::SetTitulo(int campo, const QString &titulo)
{
    while (m_titulos.size() <= campo) m_titulos << QString();
    m_titulos[campo] = titulo;
    if (campo < columnCount()) setHorizontalHeaderItem(campo, new QTableWidgetItem(titulo));
}

QString TGradePesquisa::Titulo(int campo) const
{
    const QTableWidgetItem *it = horizontalHeaderItem(campo);
    return it ? it->text() : QString();
}

QString TGradePesquisa::Celula(int linha, int campo) const
{
    const QTableWidgetItem *it = item(linha, campo);
    return it ? it->text() : QString();
}

void TGradePesquisa::Recarrega()
{
    // Stays set through the rebuild so the cell changes caused by clearContents and setCurrentCell
    // do not move the data set's record.
    m_carregando = true;
    db::DataSet *ds = m_dataSet.get();
    clearContents();
    if (!ds || !ds->active()) {
        setRowCount(0);
        m_carregando = false;
        return;
    }
    // Every row is fetched so heldRowCount covers the whole result.
    ds->fetchAll();
    const int campos = ds->fieldCount(), linhas = ds->heldRowCount();
    setColumnCount(campos);
    for (int c = 0; c < campos; ++c) {
        // A stored title wins unless it is null, so an empty but set title blanks the header while
        // an unset one shows the field's label.
        const QString t = c < m_titulos.size() && !m_titulos[c].isNull() ? m_titulos[c] : ds->field(c)->displayLabel();
        setHorizontalHeaderItem(c, new QTableWidgetItem(t));
    }
    setRowCount(linhas);
    for (int r = 0; r < linhas; ++r)
        for (int c = 0; c < campos; ++c) {
            const rt::Value &v = ds->heldValue(r, c);
            auto *it = new QTableWidgetItem;
            it->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
            // The tick column shows only a check box, ticked only for the exact text "1"; any
            // other value, null included, shows unticked.
            if (c == m_campoMarca)
                it->setCheckState(v.toString() == QLatin1String("1") ? Qt::Checked : Qt::Unchecked);
            else
                it->setText(v.isBlank() ? QString() : v.toString());
            setItem(r, c, it);
        }
    // Columns hidden with SetColunaVisivel before they existed take effect here.
    for (int c = 0; c < campos; ++c) setColumnHidden(c, m_ocultas.contains(c));
    int visivel = 0;
    while (visivel < campos && isColumnHidden(visivel)) ++visivel;
    if (ds->currentIndex() >= 0 && visivel < campos) setCurrentCell(ds->currentIndex(), visivel);
    m_carregando = false;
    Pinta();
}

void TGradePesquisa::linhaAtual(int linha)
{
    if (m_carregando) return;
    db::DataSet *ds = m_dataSet.get();
    // recNo is 1-based, so table row 2 is record 3; the move is skipped when that record is
    // already current.
    if (ds && ds->active() && linha >= 0 && ds->recNo() != linha + 1)
        ui::App().Run([ds, linha] { ds->setRecNo(linha + 1); }, this);
    Pinta();
}

void TGradePesquisa::AlternaMarca()
{
    db::DataSet *ds = m_dataSet.get();
    // Nothing to toggle without a data set, a tick column or any row.
    if (!ds || m_campoMarca < 0 || ds->isEmpty()) return;
    db::Field *f = ds->field(m_campoMarca);
    // Anything but "1" counts as unticked, so a null or "0" becomes "1".
    const bool marcado = f->asString() == QLatin1String("1");
    ds->edit();
    f->setValue(marcado ? QStringLiteral("0") : QStringLiteral("1"));
    ds->post();
    // Only the one item is updated rather than a full Recarrega, so the table's current cell and
    // scrolling stay as they are.
    if (QTableWidgetItem *it = item(ds->currentIndex(), m_campoMarca))
        it->setCheckState(marcado ? Qt::Unchecked : Qt::Checked);
}

ui::Color TGradePesquisa::CorFundo(int linha) const
{
    // The defaults are window background and black text, and OnCorLinha may change either.
    // CorFundo and CorFonte each call it once, so painting a row costs two calls.
    ui::Color fundo = ui::clWindow, fonte = ui::clBlack;
    if (OnCorLinha) OnCorLinha(linha, selecionada(linha), fundo, fonte);
    return fundo;
}

ui::Color TGradePesquisa::CorFonte(int linha) const
{
    ui::Color fundo = ui::clWindow, fonte = ui::clBlack;
    if (OnCorLinha) OnCorLinha(linha, selecionada(linha), fundo, fonte);
    return fonte;
}

bool TGradePesquisa::selecionada(int linha) const
{
    const db::DataSet *ds = m_dataSet.get();
    // While the data set is active the selected row is its current record; otherwise it is the
    // table's own current row.
    return ds && ds->active() ? ds->currentIndex() == linha : linha == currentRow();
}

void TGradePesquisa::Pinta()
{
    // Without OnCorLinha the items keep the table's own colours.
    if (!OnCorLinha) return;
    for (int r = 0; r < rowCount(); ++r) {
        // Pinta runs after every row change and recolours every row, so both the old and the new
        // selected row get their colours.
        const QColor fundo = ui::toQColor(CorFundo(r)), fonte = ui::toQColor(CorFonte(r));
        for (int c = 0; c < columnCount(); ++c)
            if (QTableWidgetItem *it = item(r, c)) {
                it->setBackground(fundo);
                it->setForeground(fonte);
            }
    }
}

// --- OrdenaGridPesquisa --------------------------------------------------------------------------------

namespace pesquisa {

QString EscapaLike(const QString &texto)
{
    QString out;
    out.reserve(texto.size());
    for (QChar c : texto) {
        // A backslash is put before each backslash, percent and underscore, e.g. 10%_A becomes
        // 10\%\_A; backslash is PostgreSQL's default LIKE escape character.
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_')) out += QLatin1Char('\\');
        out += c;
    }
    return out;
}

QString OrdenaSQL(const QString &sql, const QString &coluna)
{
    QString texto = sql;
    // semQuebra drops one trailing newline; positions found in texto are used in it, since both
    // share the same prefix.
    const QString semQuebra = texto.endsWith(QLatin1Char('\n')) ? texto.chopped(1) : texto;
    const QString minusculo = texto.toLower();
    // Only the first occurrence of each keyword counts, searched case-insensitively anywhere in
    // the text.
    const int where = minusculo.indexOf(QLatin1String("where"));
    const int order = minusculo.indexOf(QLatin1String("order by"));
    int fimCabeca = texto.size();
    if (where >= 0) fimCabeca = where;
    if (order >= 0 && order < fimCabeca) fimCabeca = order;
    // the head without its trailing blanks, so that clicks do not pile them up
    QString novo = texto.left(fimCabeca);
    while (!novo.isEmpty() && novo.back().isSpace()) novo.chop(1);
    if (where >= 0) {
        // Six characters skip "where" and the character after it; the condition runs up to "order
        // by", or to the end when that comes earlier or is absent.
        const int inicio = where + 6;
        const int fim = order > where ? order : semQuebra.size();
        const QString condicao = semQuebra.mid(inicio, fim - inicio).trimmed();
        if (!condicao.isEmpty()) novo += QStringLiteral(" where ") + condicao;
    }
    // Nine characters skip "order by" and the character after it; the old ordering is the whole
    // rest of the text, comment marker included.
    const QString ordemAntiga = order >= 0 ? semQuebra.mid(order + 9) : QString();
    const QString direcao = texto.contains(QStringLiteral(" order by ") + coluna + QStringLiteral(" ASC /* ORDER ASC */"))
                                ? QStringLiteral(" DESC /* ORDER DESC */")
                                : QStringLiteral(" ASC /* ORDER ASC */");
    // The ordering is dropped only when the old tail is exactly the column, e.g. a hand-written
    // "order by 2" clicked on column 2 yields the statement with no ordering.
    if (ordemAntiga != coluna) novo += QStringLiteral(" order by ") + coluna + direcao;
    return novo;
}

} // namespace pesquisa

void OrdenaGridPesquisa(TGradePesquisa *grid, int campo)
{
    // Only a db::Query is re-sorted; a null grid, another kind of data set or a field outside the
    // query is ignored.
    auto *q = grid ? dynamic_cast<db::Query *>(grid->DataSet()) : nullptr;
    if (!q || campo < 0 || campo >= q->fieldCount()) return;
    ui::CursorScope cursor(ui::Cursor::SQLWait);
    const QString anterior = q->sql().text();
    // The parameter values are saved so each reopen, including the fallback, gets them back after
    // setSql.
    const db::Params guardados = q->params();
    // the column goes by its position: PostgreSQL folds unquoted names, so the reported name may not match
    const QString novo = pesquisa::OrdenaSQL(anterior, QString::number(campo + 1));
    auto reabre = [&](const QString &texto) {
        q->close();
        q->setSql(texto);
        q->params().assignValues(guardados);
        q->open();
    };
    try {
        reabre(novo);
    } catch (const std::exception &) {
        // The old text is restored with the same parameters. If that reopen fails too, the error
        // is swallowed and Recarrega shows an empty list for the inactive query.
        ui::MessageDlg(QStringLiteral("Erro no filtro!"), ui::MsgDlgType::Error, ui::mbOK);
        try {
            reabre(anterior);
        } catch (const std::exception &) {
        }
    }
    // The grid is rebuilt on every path that gets here, success or not.
    grid->Recarrega();
}

// --- TF_PesquisaGlobal ----------------------------------------------------------------------------------

void TPesquisaBase::CreateComponents()
{
    // Builds the controls every lookup shares; TF_PesquisaGlobal calls it first and then adds its
    // own.
    SetCaption(QStringLiteral("Pesquisa "));
    SetPosition(ui::Position::ScreenCenter);
    SetClientWidth(620);
    SetClientHeight(400);

    Query = new db::Query(this);
    Query->setName(QStringLiteral("Query"));
    Query->setDatabaseName(QString::fromLatin1(db::Database::DefaultName));
    DataSource1 = new db::DataSource(this);
    DataSource1->setName(QStringLiteral("DataSource1"));
    DataSource1->setDataSet(Query);

    auto *barra = new ui::Panel(this, this);
    barra->SetBounds(0, 0, 620, 40);
    barra->SetAlign(ui::Align::Top);
    auto botao = [&](ui::SpeedButton *&b, QWidget *pai, const char *nome, const char *titulo, int x) {
        b = new ui::SpeedButton(this, pai);
        b->setName(QString::fromLatin1(nome));
        b->SetCaption(QString::fromUtf8(titulo));
        b->SetBounds(x, 2, 80, 36);
    };
    botao(B_OK, barra, "B_OK", "&OK", 2);
    botao(B_Cancela, barra, "B_Cancela", "&Cancela", 84);
    botao(B_Tabela, barra, "B_Tabela", "&Tabela", 166);
    B_Tabela->SetVisible(false);

    Panel1 = new ui::Panel(this, this);
    Panel1->setName(QStringLiteral("Panel1"));
    Panel1->SetBounds(0, 40, 620, 64);
    Panel1->SetAlign(ui::Align::Top);
    Word_Search = new ui::Edit(this, Panel1);
    Word_Search->setName(QStringLiteral("Word_Search"));
    Word_Search->SetBounds(8, 8, 300, 22);
    botao(B_Pesquisa, Panel1, "B_Pesquisa", "&Pesquisar", 508);
    // Resized after the shared helper so the search button fits the panel.
    B_Pesquisa->SetBounds(508, 6, 100, 26);

    DBGrid1 = new TGradePesquisa(this, this);
    DBGrid1->setName(QStringLiteral("DBGrid1"));
    DBGrid1->SetAlign(ui::Align::Client);
    DBGrid1->SetDataSet(Query);

    PopupMenu1 = new ui::PopupMenu(this);
    PopupMenu1->setName(QStringLiteral("PopupMenu1"));
    Pesquisar1 = PopupMenu1->AddItem(QStringLiteral("&Pesquisar"), QKeySequence(Qt::Key_F3));
    OK1 = PopupMenu1->AddItem(QStringLiteral("OK"), QKeySequence(Qt::Key_Return));
    Cancela1 = PopupMenu1->AddItem(QStringLiteral("Cancela"), QKeySequence(Qt::Key_Escape));
    PopupMenu2 = new ui::PopupMenu(this);
    PopupMenu2->setName(QStringLiteral("PopupMenu2"));
    Localizar1 = PopupMenu2->AddItem(QStringLiteral("&Localizar"), QKeySequence(Qt::Key_Return));
    SetPopupMenu(PopupMenu1);
    DBGrid1->SetPopupMenu(PopupMenu1);
    Panel1->SetPopupMenu(PopupMenu2);

    // The OK button, a double click and the OK menu item all end in B_OK's click, so accepting has
    // one path.
    B_OK->OnClick.set([this](rt::Component *) { SetModalResult(ui::mrOk); });
    B_Cancela->OnClick.set([this](rt::Component *) { SetModalResult(ui::mrCancel); });
    B_Pesquisa->OnClick.bind(this, &TPesquisaBase::B_PesquisaClick);
    DBGrid1->OnDblClick.set([this](rt::Component *) { B_OK->Click(); });
    OK1->OnClick.set([this](rt::Component *) { B_OK->Click(); });
    Cancela1->OnClick.set([this](rt::Component *) { B_Cancela->Click(); });
    Pesquisar1->OnClick.set([this](rt::Component *) { B_Pesquisa->Click(); });
    // Searches, then moves focus to the grid.
    Localizar1->OnClick.set([this](rt::Component *) {
        B_Pesquisa->Click();
        DBGrid1->SetFocus();
    });
}

rt::Value TPesquisaBase::mostraModal(int resultField, std::vector<rt::Value> *linha)
{
    // Null unless OK was pressed with the query open; resultField is 1-based, so 1 reads field 0.
    rt::Value resultado = rt::Value::null();
    try {
        if (ShowModal() == ui::mrOk && Query->active()) {
            resultado = Query->field(resultField - 1)->value();
            if (linha) {
                // Sized to the field count first, then filled with every column of the current
                // row.
                linha->assign(size_t(Query->fieldCount()), rt::Value::null());
                for (int i = 0; i < Query->fieldCount(); ++i) (*linha)[size_t(i)] = Query->field(i)->value();
            }
        }
    } catch (...) {
        // The query is closed on every path, error included, and the error passes on.
        Query->close();
        throw;
    }
    Query->close();
    return resultado;
}

void TF_PesquisaGlobal::CreateComponents()
{
    TPesquisaBase::CreateComponents();
    setName(QStringLiteral("F_PesquisaGlobal"));
    auto radio = [&](ui::RadioButton *&r, const char *nome, const char *titulo, int x) {
        r = new ui::RadioButton(this, Panel1);
        r->setName(QString::fromLatin1(nome));
        r->SetCaption(QString::fromUtf8(titulo));
        r->SetBounds(x, 36, 100, 20);
    };
    radio(RadioButton1, "RadioButton1", "Conteúdo", 8);
    radio(RadioButton2, "RadioButton2", "Iniciado por", 110);
    radio(RadioButton3, "RadioButton3", "Finalizado por", 212);
    RadioButton1->SetChecked(true);
    DBGrid1->OnTitleClick.bind(this, &TF_PesquisaGlobal::DBGrid1TitleClick);
    OnShow.bind(this, &TF_PesquisaGlobal::FormShow);
}

void TF_PesquisaGlobal::abreConsulta()
{
    // the typed text is searched literally
    QString valor = pesquisa::EscapaLike(Word_Search->Text().toUpper().trimmed());
    // The pattern depends on the mode: Conteúdo gives %x%, Iniciado por x%, Finalizado por %x.
    // E.g. " ab_c " with Iniciado por becomes AB\_C%.
    if (RadioButton1->Checked()) valor = QLatin1Char('%') + valor + QLatin1Char('%');
    else if (RadioButton2->Checked()) valor += QLatin1Char('%');
    else if (RadioButton3->Checked()) valor = QLatin1Char('%') + valor;
    Query->close();
    // The parameter is set only in search mode; without WordSearch the caller's SQL runs as
    // written.
    if (WordSearch) Query->paramByName(QStringLiteral("WordSearch")).setAsString(valor);
    Query->open();
}

void TF_PesquisaGlobal::FormShow(rt::Component *)
{
    // The search controls follow WordSearch on every show. The text box is emptied, so the first
    // query matches on wildcards alone, e.g. %% with Conteúdo.
    Pesquisar1->SetEnabled(WordSearch);
    Word_Search->Clear();
    Panel1->SetVisible(WordSearch);
    if (WordSearch) Word_Search->SetFocus();
    // an error here is shown and the dialog stays open with an empty list
    ui::App().Run([this] { abreConsulta(); }, this);
    // Reloaded even when the open failed, so the grid matches the query and is empty when the
    // query is closed.
    DBGrid1->Recarrega();
}

void TF_PesquisaGlobal::B_PesquisaClick(rt::Component *)
{
    try {
        abreConsulta();
    } catch (...) {
        // Reloaded before the error goes on so the grid does not keep rows the query no longer
        // holds.
        DBGrid1->Recarrega();
        throw;
    }
    DBGrid1->Recarrega();
}

void TF_PesquisaGlobal::DBGrid1TitleClick(rt::Component *, int campo) { OrdenaGridPesquisa(DBGrid1, campo); }

rt::Value TF_PesquisaGlobal::Open()
{
    std::vector<rt::Value> linha;
    const rt::Value resultado = mostraModal(ResultField, &linha);
    // Results is replaced only on OK with a row read; a cancel leaves the previous row's values in
    // place.
    if (ModalResult() == ui::mrOk && !linha.empty()) Results = std::move(linha);
    return resultado;
}

rt::Value TF_PesquisaGlobal::GetResults(int index) const
{
    // index is 1-based like ResultField: GetResults(1) is field 0, while 0, negatives and indexes
    // past the end give Null.
    if (index < 1 || index > int(Results.size())) return rt::Value::null();
    return Results[size_t(index - 1)];
}
