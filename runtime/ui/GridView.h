#pragma once
// GridView and BandedGridView: the table and banded views over a data source. Columns are bound to
// fields by name at run time and carry their editor kind (text, check box with checked and unchecked
// values, date, currency, lookup, button, hyperlink). Rows show in the data set's order, read lazily;
// sorting by a column or grouping reads every row and orders them in memory (the data set's cursor is
// not moved). The focused row is the data set's current record.
//
// Editing shares the data set's record-editing engine: an editable check column writes the checked or
// unchecked value and posts at once; other editable columns edit in place. Footer summaries (count,
// sum) follow every change and are formatted with the summary's format ("Total:,0"); OnSummary may
// change the text. OnCustomDrawCell sets the colours and style of each cell. ExportToXlsx writes every
// row in display order with native cell types through the spreadsheet writer.
#include "ui/Control.h"
#include "ui/GridModel.h"

#include <QTableView>

class QLabel;

namespace ui {

class GridView;

enum class SortOrder { None, Ascending, Descending };
enum class SummaryKind { None, Count, Sum, Min, Max, Average };

class GridColumn {
public:
    QString Name() const { return m_name; }
    QString Caption() const { return m_caption; }
    void SetCaption(const QString &c);
    QString FieldName() const { return m_spec.fieldName; }
    void SetFieldName(const QString &f);
    ColumnKind Kind() const { return m_spec.kind; }
    void SetKind(ColumnKind k);
    // Check columns: the field values for checked and unchecked.
    void SetCheckValues(const QString &checked, const QString &unchecked);
    void SetDisplayFormat(const QString &f);
    void SetAlignment(Qt::Alignment a);
    // Lookup columns: the text of the key in a list data set.
    void SetLookup(db::DataSet *list, const QString &keyField, const QString &listField);
    int Width() const;
    void SetWidth(int w);
    bool Visible() const { return m_visible; }
    void SetVisible(bool on);
    bool Editable() const { return m_editable; }
    void SetEditable(bool on);
    int Index() const;
    void SetIndex(int i);
    SortOrder GetSortOrder() const { return m_sort; }
    void SetSortOrder(SortOrder s);
    // Footer summary with its format ("Total:,0", ",0.00").
    void SetSummary(SummaryKind kind, const QString &format = {});
    SummaryKind Summary() const { return m_summary; }
    // The footer's value and text as last computed.
    rt::Value SummaryValue() const { return m_summaryValue; }
    QString SummaryText() const { return m_summaryText; }
    // Band of a banded view (-1: none).
    int Band() const { return m_band; }
    void SetBand(int b);
    // Grouping level (-1: not grouped).
    int GroupIndex() const { return m_group; }
    void SetGroupIndex(int g);
    db::Field *Field() const;
    // Button and hyperlink columns.
    rt::Event<void(GridColumn *, int row)> OnButtonClick;

private:
    friend class GridView;
    explicit GridColumn(GridView *v) : m_view(v) {}
    GridView *m_view;
    QString m_name, m_caption;
    GridColumnSpec m_spec;
    int m_width = -1;
    bool m_visible = true, m_editable = true;
    SortOrder m_sort = SortOrder::None;
    SummaryKind m_summary = SummaryKind::None;
    QString m_summaryFormat;
    rt::Value m_summaryValue;
    QString m_summaryText;
    int m_band = -1, m_group = -1;
};

class GridView : public ControlOf<QWidget> {
    RT_CLASS("TcxGridDBTableView", Control)
public:
    GridView(rt::Component *owner, QWidget *parent);
    ~GridView() override;

    db::DataSource *DataSource() const { return m_model->dataSource(); }
    void SetDataSource(db::DataSource *s) { m_model->setDataSource(s); }
    db::DataSet *DataSet() const { return m_model->dataSet(); }

    // --- columns
    GridColumn *CreateColumn(const QString &name = {});
    // One column per field of the data set (names "<field>").
    void CreateAllItems();
    void ClearItems();
    int ColumnCount() const { return int(m_cols.all.size()); }
    GridColumn *Columns(int i) const { return m_cols.all.at(size_t(i)).get(); }
    GridColumn *ColumnByName(const QString &name) const;
    GridColumn *ColumnByFieldName(const QString &field) const;
    GridColumn *FocusedColumn() const;
    void SetFocusedColumn(GridColumn *c);

    // --- options
    void SetEditing(bool on);
    bool Editing() const { return m_editing; }
    void SetMultiSelect(bool on);
    void SetFooter(bool on);
    void SetHeaderVisible(bool on);
    // Sorting by clicking a title (toggles that column's order).
    void SetSortingByTitle(bool on) { m_sortByTitle = on; }

    // --- rows, in display order
    int RowCount() const { return m_model->rowCount(); }
    rt::Value Value(int row, GridColumn *c) const;
    QString DisplayText(int row, GridColumn *c) const;
    int FocusedRowIndex() const;
    void SetFocusedRowIndex(int row);
    // Rows selected (display rows, ascending); the focused row when nothing else is.
    std::vector<int> SelectedRows() const;
    int SelectedRowCount() const { return int(SelectedRows().size()); }
    void SelectAll();
    void ClearSelection();
    // Expands the focused row's detail (grouped rows always show expanded); collapses it.
    void FullExpand() { ExpandRow(FocusedRowIndex()); }
    void FullCollapse() { CollapseRow(); }

    // --- detail level: a view of another data source showing the rows of the expanded master row
    // (detail key equal to the master key), below the master rows. Focusing another master row
    // collapses it. The detail view gets its own columns.
    GridView *AddDetailLevel(db::DataSource *detail, const QString &masterKeyField, const QString &detailKeyField);
    GridView *DetailView() const { return m_detail; }
    void ExpandRow(int row);
    void CollapseRow();
    // The display row expanded, -1 when none.
    int ExpandedRow() const;
    rt::Event<void(GridView *, int row)> OnExpanded;
    rt::Event<void(GridView *, int row)> OnCollapsed;

    // --- layout
    void ApplyBestFit();
    // Widens the visible columns in proportion so they fill the width.
    void FitToWidth();
    void BeginUpdate();
    void EndUpdate();

    // --- footer
    void RecalculateSummaries();

    // Every row in display order, visible columns in order, to an XLSX file (numbers as numbers, dates
    // as dates, check columns as their values).
    void ExportToXlsx(const QString &path, const QString &sheetName = QStringLiteral("Plan1"));

    // The style a cell is painted with (runs the drawing handler).
    CellStyle CellStyleAt(int row, GridColumn *c) const;
    QTableView *View() const { return m_table; }
    GridModel *Model() const { return m_model; }

    // Handlers.
    rt::Event<void(GridView *, int row, GridColumn *, CellStyle &)> OnCustomDrawCell;
    rt::Event<void(GridView *, GridColumn *, const rt::Value &, QString &text)> OnSummary;
    rt::Event<void(GridView *, GridColumn *)> OnEditValueChanged;
    rt::Event<void(GridView *, int row, GridColumn *)> OnCellDblClick;
    rt::Event<void(GridView *)> OnFocusedRecordChanged;

    QWidget *FocusWidget() const override;
    bool IsFocusTarget() const override { return true; }

protected:
    virtual void layoutHeaders() {}
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    friend class GridColumn;
    void rebuild();
    std::vector<int> buildOrder();
    void syncCurrent();
    int modelColumnOf(const GridColumn *c) const { return m_cols.modelColumnOf(c); }
    GridColumn *columnOfModel(int mc) const { return m_cols.atModel(mc); }
    void paintFooter(QWidget *footer);
    std::vector<int> detailRows() const;

    GridModel *m_model;
    QTableView *m_table;
    QWidget *m_footer;
    ColumnList<GridColumn> m_cols;
    bool m_editing = true, m_sortByTitle = true;
    bool m_syncing = false, m_rebuilding = false;
    int m_updateDepth = 0;
    bool m_footerOn = false;
    GridView *m_detail = nullptr;
    GridView *m_master = nullptr;
    QString m_masterKey, m_detailKey;
    int m_expandedHeld = -1;

protected:
    QWidget *m_bandHeader = nullptr;
    std::vector<int> visibleColumnIndexes() const { return m_cols.shown; }
};

struct GridBand {
    QString caption;
    bool visible = true;
};

class BandedGridView : public GridView {
    RT_CLASS("TcxGridDBBandedTableView", GridView)
public:
    BandedGridView(rt::Component *owner, QWidget *parent);
    int AddBand(const QString &caption);
    int BandCount() const { return int(m_bands.size()); }
    GridBand &Band(int i) { return m_bands.at(size_t(i)); }
    void SetBandVisible(int i, bool on);
    // Visible columns of a band, in order.
    std::vector<GridColumn *> BandColumns(int band) const;

protected:
    void layoutHeaders() override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void paintBands();
    std::vector<GridBand> m_bands;
};

} // namespace ui
