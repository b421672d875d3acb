#pragma once
// TF_EntryGrid5: the base of the generation-5 list forms. The base owns the list query (MainTable with
// its update object and data source; the descendant gives the SQL), enables the toolbar by the user's
// permissions and by whether the list has rows, filters through TF_FiltroGlobal2 keeping the accepted
// criteria rows while the list is open, sorts by a clicked title and prints a listing of its grid.
#include "db/DataSource.h"
#include "db/MemTable.h"
#include "db/Query.h"
#include "db/UpdateSQL.h"
#include "framework/C_FiltroGlobal2.h"
#include "framework/C_Global_Form5.h"
#include "ui/DBGrid.h"
#include "ui/GridView.h"

namespace framework {

// Copies the rows of `origem` from its first into `destino`, emptied first (close and reopen), field by
// field in position order.
void CopiaRegistrosQuery(db::DataSet &destino, db::DataSet &origem);

// Where the title-click rewrite puts the WHERE marker: a list adds it when the text has none; an editor
// or consultation form adds it whenever no ORDER BY marker line was found.
enum class TipoTitulo { TituloLista, TituloEditor };
inline constexpr TipoTitulo TituloLista = TipoTitulo::TituloLista;
inline constexpr TipoTitulo TituloEditor = TipoTitulo::TituloEditor;

// The generation-5 title-click rewrite of the SQL lines: everything from the last line holding
// "/* Clausula ORDER BY */" (not the first line) is dropped, the WHERE marker added as `tipo` says, then
// the marker and "ORDER BY" + the quoted field + (when given) " " + direction. No wrapping of the SQL.
QStringList SqlOrdenado5(const QStringList &linhas, const QString &campo, const QString &direcao, TipoTitulo tipo);
// Rewrites and reopens the data set of the column's field (a query), the hourglass shown meanwhile.
void OrdenaColuna5(ui::DBGridColumn *Column, const QString &direcao, TipoTitulo tipo);

class TF_EntryGrid5 : public ui::Form {
    RT_CLASS("TF_EntryGrid5", ui::Form)
  public:
    using ui::Form::Form;

    ui::Panel *Template_Panel1 = nullptr;
    ui::ToolBar *ToolBar1 = nullptr;
    ui::ToolButton *Template_Separator1 = nullptr, *Template_Separator2 = nullptr, *Template_Separator3 = nullptr;
    ui::SpeedButton *B_Novo = nullptr, *B_Altera = nullptr, *B_Exclui = nullptr, *B_Localiza = nullptr,
                    *B_Pesquisa_Principal = nullptr, *B_Filtro = nullptr, *B_Print = nullptr, *B_Sair = nullptr;
    ui::PopupMenu *PopupMenu1 = nullptr;
    ui::MenuItem *Novo1 = nullptr, *Altera1 = nullptr, *Exclui1 = nullptr, *N1 = nullptr, *Filtro1 = nullptr, *Imprime1 = nullptr,
                 *N2 = nullptr, *Sair1 = nullptr;

    db::Query *MainTable = nullptr;
    db::UpdateSQL *UPD_MainTable = nullptr;
    db::DataSource *DS_MainTable = nullptr;
    // The criteria rows accepted by the filter dialog while the list is open.
    db::MemTable *Q_Criterio_Filtro2 = nullptr;
    db::UpdateSQL *Upd_Criterio = nullptr;
    rt::LangTranslator *siLang_F_EntryGrid5 = nullptr;

    ui::DBGrid *Grid = nullptr;
    ui::GridView *cxGridTV = nullptr;
    ui::BandedGridView *cxGridBandTV = nullptr;
    QString Log_Morvo;

    bool NO_Insert = false, NO_Update = false, NO_Delete = false;

    void Ativa_Desativa_Botoes();
    // Title click of a data grid: ascending order by the column's field.
    void CliqueTitulo(ui::DBGridColumn *Column);
    // Title click of a grid view: the view's focused column, descending when it is sorted ascending,
    // else ascending, on the data set of the form's view of that name.
    void CliqueTituloCxGrid(ui::GridView *pGrid, ui::GridColumn *Column);

    virtual void FormCreate(rt::Component *sender);
    virtual void FormShow(rt::Component *sender);
    virtual void FormClose(rt::Component *sender, ui::CloseAction &action);
    virtual void FormDestroy(rt::Component *sender);
    virtual void FormKeyPress(rt::Component *sender, QChar &key);
    virtual void B_AlteraClick(rt::Component *) {}
    virtual void B_ExcluiClick(rt::Component *) {}
    virtual void B_FiltroClick(rt::Component *sender);
    virtual void B_LocalizaClick(rt::Component *sender);
    virtual void B_PrintClick(rt::Component *sender);
    virtual void B_SairClick(rt::Component *sender);
    virtual void MainTableAfterOpen(db::DataSet &dataSet);
    virtual void MainTableAfterPost(db::DataSet &dataSet);
    virtual void MainTableAfterDelete(db::DataSet &dataSet);

  protected:
    void CreateComponents() override;

  private:
    rt::ComponentRef<TF_FiltroGlobal2> F_FiltroGlobal2;
};

} // namespace framework
