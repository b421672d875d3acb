/*
 * A fifth-generation dialog that reuses the second generation's components, handlers and search
 * SQL. It renames the search button to B_Localiza, enables it only while the edit holds text, and
 * hides ROWID columns after every open. Once a search succeeds it either accepts a single-row
 * result or moves to the first row. Open passes the caller's order field, takes ROWID out of the
 * column choices and stores in the tag whether the panel is shown, which FormShow5 reads to choose
 * the focus.
 */
#include "framework/U_PesquisaGlobal5.h"

#include "ui/Application.h"

void TF_PesquisaGlobal5::CreateComponents()
{
    TF_PesquisaGlobal2::CreateComponents();
    setName(QStringLiteral("F_PesquisaGlobal5"));
    SetKeyPreview(false);
    // Both names point to the same button object, not a second one.
    B_Localiza = B_Pesquisa;
    B_Localiza->setName(QStringLiteral("B_Localiza"));
    B_Localiza->SetCaption(QStringLiteral("&Localizar"));
    B_Localiza->SetHint(QStringLiteral("Localiza um registro"));
    // Starts disabled; Word_SearchChange enables it once the edit has text.
    B_Localiza->SetEnabled(false);
    Pesquisar1->SetCaption(QStringLiteral("&Localizar"));
    Word_Search->OnChange.bind(this, &TF_PesquisaGlobal5::Word_SearchChange);
    Query->AfterOpen.bind(this, &TF_PesquisaGlobal5::QueryAfterOpen);
    OnShow.bind(this, &TF_PesquisaGlobal5::FormShow5);
}

void TF_PesquisaGlobal5::QueryAfterOpen(db::DataSet &ds)
{
    // Runs on every open, including the reopens after a search or a sort, and matches ROWID in any
    // case.
    for (int i = 0; i < ds.fieldCount(); ++i)
        DBGrid1->SetColunaVisivel(i, ds.field(i)->fieldName().toUpper() != QLatin1String("ROWID"));
}

void TF_PesquisaGlobal5::Word_SearchChange(rt::Component *) { B_Localiza->SetEnabled(!Word_Search->Text().isEmpty()); }

rt::Value TF_PesquisaGlobal5::Open(const ParametrosPesquisaGlobal &p)
{
    abreLista(p.Sql, p.OrderField);
    DBGrid1->Recarrega();
    preparaPainel(p);
    if (p.Style == pgWordSearch) {
        // the default counts a ROWID column, which is then left out of the list
        const QString escolhido = ComboBox1->Text();
        rt::StringList itens = ComboBox1->Items();
        for (int i = itens.count() - 1; i >= 0; --i)
            if (itens[i].toUpper() == QLatin1String("ROWID")) itens.remove(i);
        ComboBox1->SetItems(itens);
        // For example, columns ROWID, NOME with DefaultField 2 keep NOME, now at index 0; if the
        // default was ROWID, nothing is selected.
        ComboBox1->SetItemIndex(escolhido.toUpper() == QLatin1String("ROWID") ? -1 : itens.indexOf(escolhido));
        setTag(1);
    } else {
        setTag(0);
    }
    return mostraModal(p.ResultField);
}

void TF_PesquisaGlobal5::FormShow5(rt::Component *)
{
    // Open sets tag 1 only for the word-search style.
    if (tag() == 1) {
        Word_Search->SetFocus();
        Word_Search->SelectAll();
    } else {
        DBGrid1->SetFocus();
    }
}

void TF_PesquisaGlobal5::aceitaUnico()
{
    // One row is accepted through OK, several move to the first row, and zero rows do nothing.
    const int linhas = Query->recordCount();
    if (linhas == 1) B_OK->Click();
    else if (linhas > 1) Query->first();
}

void TF_PesquisaGlobal5::B_PesquisaClick(rt::Component *)
{
    // If the base search throws, aceitaUnico never runs.
    TF_PesquisaGlobal2::B_PesquisaClick(nullptr);
    aceitaUnico();
}
