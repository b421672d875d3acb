/*
 * A lookup dialog built on TPesquisaBase's components. It opens the caller's SQL wrapped by
 * pesquisa::MontaSQL, and on a search or a column-title click it reruns that SQL with a WHERE line
 * and a bound value, or with an ORDER BY line. m_colunas is filled from the first open and shared
 * by every later rewrite, which reuses it to name the alias columns so the quoted names match.
 * Open has to run abreLista before preparaPainel, because the panel's column list comes from
 * m_colunas.
 */
#include "framework/U_PesquisaGlobal2.h"

#include "db/DataSource.h"
#include "ui/Application.h"

void TF_PesquisaGlobal2::CreateComponents()
{
    TPesquisaBase::CreateComponents();
    setName(QStringLiteral("F_PesquisaGlobal2"));
    SetKeyPreview(true);
    ComboBox1 = new ui::ComboBox(this, Panel1);
    ComboBox1->setName(QStringLiteral("ComboBox1"));
    ComboBox1->SetStyle(ui::ComboStyle::DropDownList);
    ComboBox1->SetBounds(8, 8, 150, 22);
    ComboBox2 = new ui::ComboBox(this, Panel1);
    ComboBox2->setName(QStringLiteral("ComboBox2"));
    ComboBox2->SetStyle(ui::ComboStyle::DropDownList);
    ComboBox2->SetBounds(164, 8, 90, 22);
    Word_Search->SetBounds(260, 8, 240, 22);
    // Takes the member pointer by reference so the lambda assigns it; all three buttons sit on the
    // row at y 36, placed by their x.
    auto radio = [&](ui::RadioButton *&r, const char *nome, const char *titulo, int x) {
        r = new ui::RadioButton(this, Panel1);
        r->setName(QString::fromLatin1(nome));
        r->SetCaption(QString::fromUtf8(titulo));
        r->SetBounds(x, 36, 100, 20);
    };
    radio(RadioMaiuscula, "RadioMaiuscula", "&Maiúsculas", 8);
    radio(RadioMinuscula, "RadioMinuscula", "Mi&núsculas", 110);
    radio(RadioIdentico, "RadioIdentico", "&Idêntico", 212);
    // Upper case is the default mode, and CaixaEscolhida also falls back to it when neither of the
    // other two buttons is checked.
    RadioMaiuscula->SetChecked(true);

    Word_Search->OnKeyDown.bind(this, &TF_PesquisaGlobal2::Word_SearchKeyDown);
    DBGrid1->OnKeyDown.bind(this, &TF_PesquisaGlobal2::DBGrid1KeyDown);
    DBGrid1->OnTitleClick.bind(this, &TF_PesquisaGlobal2::DBGrid1TitleClick);
    OnShow.bind(this, &TF_PesquisaGlobal2::FormShow);
}

void TF_PesquisaGlobal2::abreLista(const QString &sql, const QString &campoOrdem)
{
    Query->close();
    // Cleared before the open so a failing open leaves no names from an earlier list.
    m_colunas.clear();
    Query->sql() = pesquisa::MontaSQL(sql);
    Query->open();
    // The names exactly as the query reports them; these become the alias column list and the
    // panel's choices.
    m_colunas = Query->fieldNames();
    if (!campoOrdem.trimmed().isEmpty()) {
        // the order field as the list names it, whatever case the caller wrote
        QString campo = campoOrdem.trimmed();
        // When no field matches, the trimmed text is used as written.
        if (db::Field *f = Query->findField(campo)) campo = f->fieldName();
        // Opened a second time so the alias names the columns; for example, a caller's "nome" that
        // the query reports as NOME gives ORDER BY "NOME", which matches the alias.
        Query->close();
        Query->sql() = pesquisa::MontaSQL(sql, m_colunas, campo);
        Query->open();
    }
}

void TF_PesquisaGlobal2::preparaPainel(const ParametrosPesquisaGlobal &p)
{
    // In pgSingle the button and panel are hidden and the menu item disabled, so the grid alone
    // chooses the row.
    const bool busca = p.Style == pgWordSearch;
    B_Pesquisa->SetVisible(busca);
    Panel1->SetVisible(busca);
    Pesquisar1->SetEnabled(busca);
    if (!busca) return;
    ComboBox1->SetItems(rt::StringList(m_colunas));
    // DefaultField and DefaultOperator are 1-based, so DefaultField 1 selects index 0.
    ComboBox1->SetItemIndex(p.DefaultField - 1);
    ComboBox2->SetItems(rt::StringList(Operadores()));
    ComboBox2->SetItemIndex(p.DefaultOperator - 1);
}

rt::Value TF_PesquisaGlobal2::Open(const ParametrosPesquisaGlobal &p)
{
    abreLista(p.Sql);
    DBGrid1->Recarrega();
    preparaPainel(p);
    return mostraModal(p.ResultField);
}

pesquisa::Caixa TF_PesquisaGlobal2::CaixaEscolhida() const
{
    if (RadioMinuscula->Checked()) return pesquisa::Caixa::Minusculas;
    if (RadioIdentico->Checked()) return pesquisa::Caixa::Identico;
    return pesquisa::Caixa::Maiusculas;
}

void TF_PesquisaGlobal2::aplicaPesquisa()
{
    // OperadorDoTexto leaves op untouched on unknown text, so an unmatched combo text searches
    // with Contendo.
    pesquisa::Operador op = pesquisa::Operador::Contendo;
    pesquisa::OperadorDoTexto(ComboBox2->Text(), op);
    const pesquisa::Condicao c = pesquisa::Predicado(ComboBox1->Text(), op, CaixaEscolhida(), Word_Search->Text());
    Query->close();
    rt::StringList sql = Query->sql();
    // The alias line may not list the columns yet (abreLista without an order field), so it is
    // renamed before the quoted field of the search line is placed.
    pesquisa::NomeiaColunas(sql, m_colunas);
    pesquisa::ColocaCondicao(sql, c.linha);
    Query->sql() = sql;
    // Leaves the query closed; the callers open it after this.
    Query->paramByName(QString::fromLatin1(pesquisa::Parametro)).setAsString(c.valor);
}

void TF_PesquisaGlobal2::B_PesquisaClick(rt::Component *)
{
    ui::CursorScope cursor(ui::Cursor::SQLWait);
    try {
        aplicaPesquisa();
        Query->open();
    } catch (...) {
        // The grid is refreshed even when the open fails, then the error goes on to the caller.
        DBGrid1->Recarrega();
        throw;
    }
    DBGrid1->Recarrega();
}

void TF_PesquisaGlobal2::DBGrid1TitleClick(rt::Component *, int campo)
{
    // campo is a 0-based field index; clicks outside the field range are ignored.
    if (campo < 0 || campo >= Query->fieldCount()) return;
    const QString nome = Query->field(campo)->fieldName();
    Query->close();
    rt::StringList sql = Query->sql();
    pesquisa::NomeiaColunas(sql, m_colunas);
    // Only the order is replaced; the WHERE line and its bound value stay, so sorting keeps the
    // current filter.
    pesquisa::ColocaOrdem(sql, nome);
    Query->sql() = sql;
    try {
        Query->open();
    } catch (...) {
        DBGrid1->Recarrega();
        throw;
    }
    DBGrid1->Recarrega();
}

void TF_PesquisaGlobal2::FormShow(rt::Component *)
{
    // In pgSingle Panel1 is hidden, so the edit cannot take focus.
    if (Word_Search->Showing()) Word_Search->SetFocus();
}

void TF_PesquisaGlobal2::Word_SearchKeyDown(rt::Component *, int &key, Qt::KeyboardModifiers)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // Zeroing the key stops further handling of Enter once the search has been started.
        key = 0;
        B_Pesquisa->Click();
    }
}

void TF_PesquisaGlobal2::DBGrid1KeyDown(rt::Component *, int &key, Qt::KeyboardModifiers)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        key = 0;
        B_OK->Click();
    }
}
