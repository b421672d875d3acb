#pragma once
// TF_PesquisaGlobal: the first-generation lookup. The caller fills Query's SQL (with a LIKE on the
// parameter WordSearch when it offers the search panel), sets ResultField and WordSearch and calls Open;
// the chosen row's ResultField-th column comes back, Null on cancel. OrdenaGridPesquisa sorts any
// lookup list over a query by a clicked column.

#include "core/Value.h"
#include "db/Query.h"
#include "ui/DBGrid.h"
#include "ui/ExtCtrls.h"
#include "ui/Form.h"
#include "ui/Menus.h"
#include "ui/StdCtrls.h"

#include <vector>

// What every lookup dialog has: the query on "Data_Base" shown in DBGrid1, the toolbar (B_OK,
// B_Cancela, the hidden B_Tabela), the search panel with Word_Search and B_Pesquisa, and the popup menus
// ("&Pesquisar" F3, "OK" Enter, "Cancela" Esc on the grid and form; "&Localizar" Enter on the panel).
class TPesquisaBase : public ui::Form {
    RT_CLASS("TPesquisaBase", ui::Form)
public:
    using ui::Form::Form;

    db::Query *Query;
    db::DataSource *DataSource1;
    ui::DBGrid *DBGrid1;
    ui::Panel *Panel1;
    ui::Edit *Word_Search;
    ui::SpeedButton *B_Pesquisa, *B_OK, *B_Cancela, *B_Tabela;
    ui::PopupMenu *PopupMenu1, *PopupMenu2;
    ui::MenuItem *Pesquisar1, *OK1, *Cancela1, *Localizar1;

    virtual void B_PesquisaClick(rt::Component *) = 0;

protected:
    void CreateComponents() override;
    // Shows the dialog; on OK the ResultField-th column (1-based) of the current row, else Null. The row's
    // columns go to linha when given. The query is closed either way.
    rt::Value mostraModal(int resultField, std::vector<rt::Value> *linha = nullptr);
};

class TF_PesquisaGlobal : public TPesquisaBase {
    RT_CLASS("TF_PesquisaGlobal", TPesquisaBase)
public:
    using TPesquisaBase::TPesquisaBase;

    bool WordSearch = false;
    int ResultField = 1;
    std::vector<rt::Value> Results;

    ui::RadioButton *RadioButton1, *RadioButton2, *RadioButton3;

    // Shows the dialog; the ResultField-th column of the chosen row, Null on cancel.
    rt::Value Open();
    // Column of the last accepted row (1-based); Null outside the row.
    rt::Value GetResults(int index) const;

    void FormShow(rt::Component *);
    void B_PesquisaClick(rt::Component *) override;
    void DBGrid1TitleClick(rt::Component *, ui::DBGridColumn *coluna);

protected:
    void CreateComponents() override;

private:
    void abreConsulta();
};

// Sorts the list's query by the clicked field, ascending and descending in turn; the SQL keeps its first
// "where" condition. A statement that fails to reopen shows "Erro no filtro!" and gets its text back.
void OrdenaGridPesquisa(ui::DBGrid *grid, ui::DBGridColumn *coluna);

namespace pesquisa {
// The title-click ordering of a plain statement: its head, its first "where" condition, then
// " order by <column> ASC|DESC" toggling on each click on the same column. The column is written as
// given (a quoted name or a position).
QString OrdenaSQL(const QString &sql, const QString &coluna);
// The text with the LIKE wildcards and the escape character escaped, so that it matches literally.
QString EscapaLike(const QString &texto);
} // namespace pesquisa
