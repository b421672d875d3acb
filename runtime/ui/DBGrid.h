#pragma once
// DBGrid: the classic data-aware grid. Rows come from the data source's data set through GridModel
// (only the rows shown are fetched); the grid's current row is the data set's current record, both
// ways. Columns are the form's (AddColumn) or, when it defines none, the data set's visible fields.
// Cells edit through the data set's record-editing engine unless the grid or the column is read-only.
//
// Multi-select keeps the chosen rows as bookmarks (Ctrl+click toggles a row, Shift+click extends,
// a plain click chooses only the row clicked). Drawing handlers read the painted row's values with
// RowValue(), since the data set's cursor stays where it is while painting.
#include "ui/Control.h"
#include "ui/GridModel.h"

#include <QTableView>

namespace ui {

class DBGrid;

class DBGridColumn {
public:
    QString FieldName() const { return m_fieldName; }
    void SetFieldName(const QString &f);
    QString TitleCaption() const;
    void SetTitleCaption(const QString &c);
    Qt::Alignment TitleAlignment() const { return m_titleAlignment; }
    void SetTitleAlignment(Qt::Alignment a);
    Qt::Alignment GetAlignment() const { return m_alignment; }
    void SetAlignment(Qt::Alignment a);
    int Width() const;
    void SetWidth(int w);
    bool Visible() const { return m_visible; }
    void SetVisible(bool on);
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool on);
    // Position in the grid's column list.
    int Index() const;
    db::Field *Field() const;

private:
    friend class DBGrid;
    explicit DBGridColumn(DBGrid *grid) : m_grid(grid) {}
    DBGrid *m_grid;
    QString m_fieldName, m_title;
    Qt::Alignment m_titleAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    Qt::Alignment m_alignment = Qt::AlignLeft | Qt::AlignVCenter;
    int m_width = -1;
    bool m_visible = true, m_readOnly = false, m_default = false;
};

class DBGrid : public ControlOf<QTableView> {
    RT_CLASS("TDBGrid", Control)
public:
    DBGrid(rt::Component *owner, QWidget *parent);
    ~DBGrid() override;

    db::DataSource *DataSource() const { return m_model->dataSource(); }
    void SetDataSource(db::DataSource *s) { m_model->setDataSource(s); }
    db::DataSet *DataSet() const { return m_model->dataSet(); }

    // --- columns
    DBGridColumn *AddColumn(const QString &fieldName, const QString &title = {}, int width = -1);
    void ClearColumns();
    int ColumnCount() const { return int(m_cols.all.size()); }
    DBGridColumn *Column(int i) const { return m_cols.all.at(size_t(i)).get(); }
    DBGridColumn *ColumnByField(const QString &fieldName) const;
    // Visible columns bound to a field, and their fields.
    int FieldCount() const;
    db::Field *Fields(int i) const;
    // The focused column among the visible ones.
    int SelectedIndex() const;
    void SetSelectedIndex(int i);
    db::Field *SelectedField() const;

    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool on);
    void SetTitleBold(bool on);
    // Enter moves to the next column (after the last: the first column of the next row).
    void SetEnterMovesColumn(bool on) { m_enterMovesColumn = on; }
    void SetMultiSelect(bool on);
    bool MultiSelect() const { return m_multiSelect; }
    void SetRowSelect(bool on);

    // --- multi-select
    const std::vector<db::Bookmark> &SelectedRows() const { return m_selected; }
    int SelectedCount() const { return int(m_selected.size()); }
    bool CurrentRowSelected() const;
    void SetCurrentRowSelected(bool on);
    void ClearSelection();
    // Whether the row shown at this position is selected.
    bool RowSelected(int row) const;

    // --- rows shown
    int RowCount() const { return m_model->rowCount(); }
    // Value of a field in the row shown at this position (for drawing handlers).
    rt::Value RowValue(int row, const QString &fieldName) const;
    QString CellText(int row, int column) const;
    // The style a cell is painted with (runs the drawing handler).
    CellStyle CellStyleAt(int row, int column) const;
    GridModel *Model() const { return m_model; }

    // Handlers.
    rt::Event<void(rt::Component *, DBGridColumn *)> OnTitleClick;
    rt::Event<void(rt::Component *, int row, DBGridColumn *, CellStyle &)> OnDrawColumnCell;
    NotifyEvent OnColExit;
    NotifyEvent OnColEnter;
    rt::Event<void(rt::Component *, DBGridColumn *)> OnCellClick;

    QWidget *FocusWidget() const override { return const_cast<DBGrid *>(this); }
    bool WantsKey(int key) const override;

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;

private:
    friend class DBGridColumn;
    void rebuild();
    void defaultColumns();
    void syncCurrent();
    void resolveSelection();
    int modelColumnOf(const DBGridColumn *c) const { return m_cols.modelColumnOf(c); }
    DBGridColumn *columnOfModel(int modelColumn) const { return m_cols.atModel(modelColumn); }

    GridModel *m_model;
    ColumnList<DBGridColumn> m_cols;
    std::vector<db::Bookmark> m_selected;
    std::vector<int> m_selectedHeld;   // held rows of m_selected, resolved after changes
    int m_anchorRow = -1;
    bool m_readOnly = false, m_enterMovesColumn = false, m_multiSelect = false;
    bool m_syncing = false, m_resolving = false, m_rebuilding = false;
};

} // namespace ui
