#pragma once
// Listing reports: what a list form's grid shows, printed without a report designed for it. One title
// label and one data field per grid column, placed side by side 10 px apart; the page turns to
// landscape (once) when a column does not fit in portrait, and a column that fits in neither is left out.
// TF_Listagem takes the visible columns with their own alignments; TF_Listagem5 aligns by the field's
// data type and takes every column of a grid or table view, the visible ones of a banded view.
#include "framework/U_Relatorio_Default.h"

#include <vector>

namespace db {
class DataSet;
}
namespace ui {
class DBGrid;
class GridView;
}

namespace framework {

// A grid column as the listing needs it.
struct TColunaGrade {
    QString titulo;        // title caption
    QString campo;         // field name
    int largura = 64;      // width in the grid, in pixels
    report::Align alinhamentoTitulo = report::Align::Left;
    report::Align alinhamento = report::Align::Left;
    bool visivel = true;
};

// The columns of a grid, in the grid's column order.
std::vector<TColunaGrade> ColunasDaGrade(const ui::DBGrid &grade);
std::vector<TColunaGrade> ColunasDaGrade(const ui::GridView &visao);

class TF_Listagem : public TF_Relatorio_Default {
public:
    explicit TF_Listagem(rt::Component *owner = nullptr);

    report::Band *ColumnHeaderBand1 = nullptr;
    report::Band *DetailBand1 = nullptr;

    // The listing of the grid's visible columns over its data set (nothing without a data set).
    void CriaRelatorio(const std::vector<TColunaGrade> &colunas, db::DataSet *dataSet);
    void CriaRelatorio(ui::DBGrid *Grid);
    // Whether the page was turned to landscape.
    bool Paisagem() const { return m_paisagem; }

protected:
    void AdicionaColuna(const QString &titulo, const QString &campo, int largura, report::Align alinhamentoTitulo,
                        report::Align alinhamento);

private:
    bool m_paisagem = false;
};

// Where the columns of a generation-5 listing come from.
enum class TOrigemGrade { DBGrid, TableView, BandedView };

class TF_Listagem5 : public TF_Relatorio_Default5 {
public:
    explicit TF_Listagem5(rt::Component *owner = nullptr);

    report::Band *ColumnHeaderBand1 = nullptr;
    report::Band *DetailBand1 = nullptr;

    void CriaRelatorio(const std::vector<TColunaGrade> &colunas, db::DataSet *dataSet,
                       TOrigemGrade origem = TOrigemGrade::DBGrid);
    void CriaRelatorio(ui::DBGrid *Grid);
    // A table view takes every column, a banded view its visible ones.
    void CriaRelatorio(ui::GridView *cxGridTV);
    bool Paisagem() const { return m_paisagem; }

protected:
    void AdicionaColuna(const QString &titulo, const QString &campo, int largura, report::Align alinhamento);

private:
    bool m_paisagem = false;
};

} // namespace framework
