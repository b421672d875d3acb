#pragma once
// TF_EntryGrid2: the base of the generation-2 list forms. The descendant puts its query and grid on the
// form and points MainTable at the query; the base applies the user's permissions at show, opens the
// query, sorts by a clicked column title (through the ORDER BY marker comments), filters through the
// filter dialog, prints a listing of the grid and refreshes one row in place.
//
// The filter dialog (TF_FiltroGlobal) and the listing reports (TF_Listagem, TF_Listagem5) are reached
// through two replaceable entry points (tests put their own in place).
#include "db/Params.h"
#include "db/Query.h"
#include "framework/C_Global_Form.h"
#include "ui/DBGrid.h"
#include "ui/GridView.h"

#include <functional>
#include <memory>
#include <vector>

namespace framework {

// What the list asks of the filter dialog (TF_FiltroGlobal).
class DialogoFiltro {
  public:
    virtual ~DialogoFiltro() = default;
    // Set by the list before Filtro: the initial SQL, the last criterion, the extra condition and the
    // order list (comma text).
    QString SQL_MAINTABLE;
    QString Criterio;
    QString CONDICAO_EXTRA;
    QString OrdemCommaText;
    // Runs the filter on the query, shown or hidden (its OK step only). Returns the new SQL text, or the
    // query's current text when cancelled. Afterwards Criterio and OrdemCommaText hold the dialog's
    // criterion and order list.
    virtual QString Filtro(db::Query &query, bool mostra) = 0;
    // The query's parameters as captured before the filter ran (name, data type and value).
    virtual std::vector<db::Param> Parametros() const = 0;
};
using FabricaDialogoFiltro = std::function<std::unique_ptr<DialogoFiltro>()>;
// Installs the filter dialog the lists create (empty: TF_FiltroGlobal again).
void DefineDialogoFiltro(FabricaDialogoFiltro fabrica);

// Prints the listing of a list's grid: kind 0 a data grid, 1 a grid table view, 2 a banded view; the
// report title is "Listagem " + the form's caption. The default previews TF_Listagem or TF_Listagem5.
using ImpressaoListagem = std::function<void(ui::Form &lista, rt::Component *grade, int tipo, const QString &titulo)>;
void DefineImpressaoListagem(ImpressaoListagem impressao);
// The listing of a list: of `Grid`, else of `cxGridTV`, else of `cxGridBandTV` (nothing without any).
// A generation-2 list lists a data grid with TF_Listagem, every other list with TF_Listagem5.
void ImprimeListagem(ui::Form &lista, ui::DBGrid *Grid, ui::GridView *cxGridTV, ui::BandedGridView *cxGridBandTV,
                     const QString &titulo);

// The title-click ordering rewrite of a query text: direction toggled by the marker comment, the text
// cut at "/* Clausula ORDER BY */" or wrapped once. `comDirecao` false gives the fixed ascending line.
QString SqlOrdenadoPor(const QString &sql, const QString &campo, bool comDirecao);
// The field name as the ORDER BY line writes it, in double quotes (the database folds unquoted names
// to lower case, so an all-upper-case name is written in lower case).
QString CampoOrdenacao(const QString &campo);

class TF_EntryGrid2;

// Unit routine: ascending order by the clicked column's field, for grids on any form (the grid argument
// is not consulted).
void OrdenaColunaGrid(rt::Component *grade, ui::DBGridColumn *coluna);
void OrdenaColunaGrid(rt::Component *grade, db::Field *campo);

class TF_EntryGrid2 : public ui::Form {
    RT_CLASS("TF_EntryGrid2", ui::Form)
  public:
    using ui::Form::Form;

    ui::Panel *Panel_ToolBar = nullptr;
    ui::Panel *Panel_TopToolBar = nullptr;
    ui::ToolBar *ToolBar1 = nullptr;
    ui::Bevel *Bevel_Panel = nullptr;
    ui::SpeedButton *B_Novo = nullptr, *B_Altera = nullptr, *B_Exclui = nullptr;
    ui::ToolButton *ToolButton5 = nullptr;
    ui::SpeedButton *B_Filtro = nullptr, *B_Print = nullptr;
    ui::ToolButton *ToolButton6 = nullptr;
    ui::SpeedButton *B_Sair = nullptr;
    ui::PopupMenu *PopupMenu1 = nullptr;
    ui::MenuItem *Novo1 = nullptr, *Altera1 = nullptr, *Exclui1 = nullptr, *N1 = nullptr, *Filtro1 = nullptr, *Imprime1 = nullptr,
                 *N2 = nullptr, *Sair1 = nullptr, *N3 = nullptr, *Permisses1 = nullptr;

    db::Query *MainTable = nullptr;
    db::Query *MainTableFiltro = nullptr;
    QString SQL_INICIAL_Filtro;
    QString ULTIMO_CRITERIO_Filtro;
    QString ULTIMO_ORDER_BY_Filtro;
    QString ULTIMA_CONDICAO_EXTRA;
    bool NO_Insert = false, NO_Update = false, NO_Delete = false;
    ui::DBGrid *Grid = nullptr;
    ui::GridView *cxGridTV = nullptr;
    ui::BandedGridView *cxGridBandTV = nullptr;
    QString Log_Morvo;

    void SetMaintableFiltro(db::Query *query) { MainTableFiltro = query; }
    QString GetCriterioFiltro() const { return ULTIMO_CRITERIO_Filtro; }
    QString GetSQLPrincipal() const { return SQL_INICIAL_Filtro; }

    void AplicaFiltro(const QString &Condicao);
    // Title click on a grid column (bind it to the grid's OnTitleClick), or on the column's field.
    void OnCliqueTitulo(rt::Component *sender, ui::DBGridColumn *Column);
    void OnCliqueTitulo(db::Field *campo);
    void AtualizaValueFields(const QString &pChaveUnica);

    virtual void FormCreate(rt::Component *sender);
    virtual void FormShow(rt::Component *sender);
    virtual void FormDestroy(rt::Component *sender);
    virtual void FormKeyPress(rt::Component *sender, QChar &key);
    virtual void B_SairClick(rt::Component *sender);
    virtual void B_AlteraClick(rt::Component *sender);
    virtual void B_ExcluiClick(rt::Component *sender);
    virtual void B_FiltroClick(rt::Component *sender);
    virtual void B_PrintClick(rt::Component *sender);

  protected:
    void CreateComponents() override;

  private:
    void Filtra(bool mostra, const QString *condicao);
};

} // namespace framework
