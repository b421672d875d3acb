/*
 * Implements the grid's columns, keeps the view's current cell and the data set's current record
 * in step, and keeps the multi-row selection. Each column setter stores its value and calls
 * rebuild. rebuild sends the visible columns to the GridModel and records in m_cols.shown which
 * column sits at each model column. The model's callbacks do the rest: onRowsChanged refills
 * generated columns and finds the selected rows again, onScrolled moves the view to the data set's
 * cursor, and onStyle colours selected rows. The flags m_rebuilding, m_syncing and m_resolving
 * stop the re-entrant calls these paths would otherwise set off.
 */
#include "ui/DBGrid.h"

#include "db/DataSet.h"
#include "ui/Application.h"

#include <QHeaderView>
#include <QKeyEvent>

namespace ui {

// --- DBGridColumn -----------------------------------------------------------------------------------

void DBGridColumn::SetFieldName(const QString &f)
{
    m_fieldName = f;
    m_grid->rebuild();
}

QString DBGridColumn::TitleCaption() const
{
    // An explicit title wins; otherwise the bound field's display label, or the bare field name
    // when there is no data set or no such field.
    if (!m_title.isEmpty()) return m_title;
    db::Field *f = Field();
    return f ? f->displayLabel() : m_fieldName;
}

void DBGridColumn::SetTitleCaption(const QString &c)
{
    m_title = c;
    m_grid->rebuild();
}

void DBGridColumn::SetTitleAlignment(Qt::Alignment a)
{
    m_titleAlignment = a;
    m_grid->rebuild();
}

void DBGridColumn::SetAlignment(Qt::Alignment a)
{
    m_alignment = a;
    m_grid->rebuild();
}

int DBGridColumn::Width() const
{
    // A hidden column has no model column (-1), so it reports its stored width rather than the
    // view's.
    const int mc = m_grid->modelColumnOf(this);
    return mc >= 0 ? m_grid->columnWidth(mc) : m_width;
}

void DBGridColumn::SetWidth(int w)
{
    m_width = w;
    // The width is stored even for a hidden column, so rebuild applies it once the column is
    // shown; a negative width is never pushed to the view.
    const int mc = m_grid->modelColumnOf(this);
    if (mc >= 0 && w >= 0) m_grid->setColumnWidth(mc, w);
}

void DBGridColumn::SetVisible(bool on)
{
    m_visible = on;
    m_grid->rebuild();
}

void DBGridColumn::SetReadOnly(bool on)
{
    m_readOnly = on;
    m_grid->rebuild();
}

int DBGridColumn::Index() const
{
    // Searches all columns, visible or not, so the index is the position in the full list, not the
    // model column.
    for (int i = 0; i < m_grid->ColumnCount(); ++i)
        if (m_grid->Column(i) == this) return i;
    return -1;
}

db::Field *DBGridColumn::Field() const
{
    // Looked up by name on each call rather than cached, so the result follows whatever data set
    // is attached now.
    db::DataSet *ds = m_grid->DataSet();
    return ds ? ds->findField(m_fieldName) : nullptr;
}

// --- DBGrid -----------------------------------------------------------------------------------------

DBGrid::DBGrid(rt::Component *owner, QWidget *parent) : ControlOf<QTableView>(owner, parent), m_model(new GridModel(this))
{
    setModel(m_model);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setFixedWidth(12);
    horizontalHeader()->setHighlightSections(false);
    // Runs for each painted cell: a selected row gets the palette's highlight colours first, then
    // the drawing handler may change any part of the style; the handler receives the DBGridColumn,
    // not the model column number.
    m_model->onStyle = [this](int row, int column, CellStyle &s) {
        s.selected = RowSelected(row);
        if (s.selected) {
            s.background = palette().color(QPalette::Highlight);
            s.text = palette().color(QPalette::HighlightedText);
        }
        if (OnDrawColumnCell) OnDrawColumnCell(this, row, columnOfModel(column), s);
    };
    // When the data set's cursor moves, the view's current cell follows it.
    m_model->onScrolled = [this] { syncCurrent(); };
    m_model->onRowsChanged = [this] {
        // Fields become columns only while the grid has no columns or only generated ones; one
        // AddColumn stops this for good.
        if (m_cols.all.empty() || std::all_of(m_cols.all.begin(), m_cols.all.end(), [](auto &c) { return c->m_default; }))
            defaultColumns();
        resolveSelection();
    };
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        // Handlers run through App().Run, so whatever they raise is handled there instead of
        // leaving the Qt slot.
        App().Run([this, section] { OnTitleClick(this, columnOfModel(section)); }, this);
    });
    connect(this, &QAbstractItemView::doubleClicked, this, [this] {
        // OnDblClick fires only on a read-only grid; otherwise a double-click starts cell editing.
        if (editTriggers() == QAbstractItemView::NoEditTriggers) App().Run([this] { OnDblClick(this); }, this);
    });
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex &i) {
        App().Run([this, i] { OnCellClick(this, columnOfModel(i.column())); }, this);
    });
}

DBGrid::~DBGrid() = default;

DBGridColumn *DBGrid::AddColumn(const QString &fieldName, const QString &title, int width)
{
    // The list holds only generated or only added columns, so the front column decides whether the
    // generated ones are dropped before the first added column.
    if (!m_cols.all.empty() && m_cols.all.front()->m_default) m_cols.all.clear();
    auto c = std::unique_ptr<DBGridColumn>(new DBGridColumn(this));
    c->m_fieldName = fieldName;
    c->m_title = title;
    c->m_width = width;
    m_cols.all.push_back(std::move(c));
    rebuild();
    return m_cols.all.back().get();
}

void DBGrid::ClearColumns()
{
    m_cols.all.clear();
    rebuild();
}

void DBGrid::defaultColumns()
{
    db::DataSet *ds = DataSet();
    std::vector<std::unique_ptr<DBGridColumn>> cols;
    // With no data set the new list stays empty, and the comparison below then removes any
    // generated columns.
    if (ds)
        for (int i = 0; i < ds->fieldCount(); ++i) {
            db::Field *f = ds->field(i);
            if (!f->visible()) continue;
            auto c = std::unique_ptr<DBGridColumn>(new DBGridColumn(this));
            c->m_fieldName = f->fieldName();
            c->m_default = true;
            // Numeric fields are right-aligned by default.
            if (isNumericType(f->dataType())) c->m_alignment = Qt::AlignRight | Qt::AlignVCenter;
            cols.push_back(std::move(c));
        }
    // Only when the field list differs, so a reset does not reset the widths.
    bool same = cols.size() == m_cols.all.size();
    for (size_t i = 0; same && i < cols.size(); ++i) same = cols[i]->m_fieldName == m_cols.all[i]->m_fieldName;
    if (same) return;
    m_cols.all = std::move(cols);
    rebuild();
}

DBGridColumn *DBGrid::ColumnByField(const QString &fieldName) const
{
    for (auto &c : m_cols.all)
        if (c->m_fieldName.compare(fieldName, Qt::CaseInsensitive) == 0) return c.get();
    return nullptr;
}

void DBGrid::rebuild()
{
    // A rebuild requested while one is running is ignored; the running call finishes the work.
    if (m_rebuilding) return;
    m_rebuilding = true;
    std::vector<GridColumnSpec> specs;
    m_cols.shown.clear();
    for (size_t i = 0; i < m_cols.all.size(); ++i) {
        const DBGridColumn &c = *m_cols.all[i];
        if (!c.m_visible) continue;
        GridColumnSpec s;
        s.fieldName = c.m_fieldName;
        s.alignment = c.m_alignment;
        // A read-only grid makes every column read-only, whatever the column says.
        s.readOnly = m_readOnly || c.m_readOnly;
        specs.push_back(s);
        // shown maps model column to list index: columns A (hidden), B, C give shown = {1, 2}, so
        // model column 0 is B.
        m_cols.shown.push_back(int(i));
    }
    m_model->setColumns(std::move(specs));
    for (size_t mc = 0; mc < m_cols.shown.size(); ++mc) {
        const DBGridColumn &c = *m_cols.all[size_t(m_cols.shown[mc])];
        m_model->setHeaderData(int(mc), Qt::Horizontal, c.TitleCaption());
        if (c.m_width >= 0) setColumnWidth(int(mc), c.m_width);
    }
    m_rebuilding = false;
    // The model's columns were replaced, so the view's current cell is put back on the data set's
    // current record.
    syncCurrent();
}

int DBGrid::FieldCount() const
{
    int n = 0;
    for (size_t mc = 0; mc < m_cols.shown.size(); ++mc)
        if (m_model->fieldOf(int(mc))) ++n;
    return n;
}

db::Field *DBGrid::Fields(int i) const
{
    int n = 0;
    for (size_t mc = 0; mc < m_cols.shown.size(); ++mc)
        if (db::Field *f = m_model->fieldOf(int(mc)); f && n++ == i) return f;
    return nullptr;
}

// With no current index (column -1), column 0 is reported.
int DBGrid::SelectedIndex() const { return std::max(currentIndex().column(), 0); }

void DBGrid::SetSelectedIndex(int i)
{
    // Changes only the column and keeps the current record's row, or row 0 when no row is current.
    const int row = std::max(m_model->currentDisplayRow(), 0);
    setCurrentIndex(m_model->index(row, i));
}

db::Field *DBGrid::SelectedField() const { return m_model->fieldOf(SelectedIndex()); }

void DBGrid::SetReadOnly(bool on)
{
    m_readOnly = on;
    setEditTriggers(on ? QAbstractItemView::NoEditTriggers
                       : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    rebuild();
}

void DBGrid::SetTitleBold(bool on)
{
    QFont f = horizontalHeader()->font();
    f.setBold(on);
    horizontalHeader()->setFont(f);
}

void DBGrid::SetMultiSelect(bool on)
{
    m_multiSelect = on;
    if (!on) ClearSelection();
}

void DBGrid::SetRowSelect(bool on) { setSelectionBehavior(on ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems); }

rt::Value DBGrid::RowValue(int row, const QString &fieldName) const
{
    for (size_t mc = 0; mc < m_cols.shown.size(); ++mc)
        if (m_model->column(int(mc)).fieldName.compare(fieldName, Qt::CaseInsensitive) == 0) return m_model->value(row, int(mc));
    // a field without a column: read the held row directly
    db::DataSet *ds = DataSet();
    db::Field *f = ds ? ds->findField(fieldName) : nullptr;
    const int held = m_model->heldRowOf(row);
    if (!f) return rt::Value::null();
    // With no held row, or when the row is the record being edited, the field's own value is
    // returned, so unposted changes show.
    if (held < 0 || (held == ds->currentIndex() && ds->state() == db::DataSetState::Edit)) return f->value();
    // Otherwise the value is read from the data set's held copy of that row, without moving the
    // cursor.
    return ds->heldValue(held, f->index());
}

QString DBGrid::CellText(int row, int column) const { return m_model->text(row, column); }

CellStyle DBGrid::CellStyleAt(int row, int column) const
{
    CellStyle s;
    // focused marks the data set's current row, not the keyboard focus.
    s.focused = row == m_model->currentDisplayRow();
    if (m_model->onStyle) m_model->onStyle(row, column, s);
    return s;
}

// --- current row --------------------------------------------------------------------------------------

void DBGrid::syncCurrent()
{
    // setCurrentIndex calls currentChanged; m_syncing stops that call from moving the data set
    // back.
    if (m_syncing) return;
    // currentCell is the cell of the data set's current record in the given column; when it is
    // invalid the view is left as it is.
    const QModelIndex cell = m_model->currentCell(currentIndex().column());
    if (!cell.isValid()) return;
    m_syncing = true;
    setCurrentIndex(cell);
    m_syncing = false;
}

void DBGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    if (m_syncing || !current.isValid()) return;
    // On a column change OnColExit and OnColEnter both run after the view has already moved.
    if (previous.isValid() && previous.column() != current.column()) {
        App().Run([this] { OnColExit(this); }, this);
        App().Run([this] { OnColEnter(this); }, this);
    }
    if (previous.row() != current.row() || !previous.isValid()) {
        // moveTo moves the data set's cursor and may post the edited record; when that raises, Run
        // returns false and the view is put back on the record that stayed current.
        const bool moved = App().Run([this, &current] { m_model->moveTo(current.row()); }, this);
        if (!moved) syncCurrent(); // a refused post keeps the row
    }
}

bool DBGrid::WantsKey(int key) const
{
    // Enter is claimed only when it moves the column; every other key is left to Control.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && m_enterMovesColumn) return true;
    return Control::WantsKey(key);
}

void DBGrid::keyPressEvent(QKeyEvent *e)
{
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && m_enterMovesColumn && m_model->columnCount() > 0) {
        QModelIndex cur = currentIndex();
        int row = std::max(cur.row(), 0), col = cur.column() + 1;
        // With 3 columns at row 4, column 2: col becomes 3, so the move goes to column 0 of row 5
        // when row 5 exists or more rows can be fetched; on the very last row it wraps to column 0
        // of the same row.
        if (col >= m_model->columnCount()) {
            col = 0;
            if (row + 1 < m_model->rowCount() || m_model->canFetchMore({})) ++row;
        }
        // A row not yet fetched is fetched first; the min clamps the row when the fetch brought
        // nothing.
        if (row >= m_model->rowCount()) m_model->fetchMore({});
        setCurrentIndex(m_model->index(std::min(row, m_model->rowCount() - 1), col));
        return;
    }
    if (e->key() == Qt::Key_End && (e->modifiers() & Qt::ControlModifier)) {
        // the last row: the rest of the rows is read
        if (db::DataSet *ds = DataSet()) App().Run([ds] { ds->last(); }, this);
        return;
    }
    if (m_multiSelect && (e->modifiers() & Qt::ShiftModifier) && (e->key() == Qt::Key_Up || e->key() == Qt::Key_Down)) {
        // The row left and the row reached are both added to the selection, and the move in
        // between goes through the usual currentChanged path.
        SetCurrentRowSelected(true);
        QTableView::keyPressEvent(e);
        SetCurrentRowSelected(true);
        return;
    }
    QTableView::keyPressEvent(e);
}

void DBGrid::mousePressEvent(QMouseEvent *e)
{
    QTableView::mousePressEvent(e);
    if (!m_multiSelect) return;
    const QModelIndex at = indexAt(e->position().toPoint());
    // Nothing is selected when the click missed every cell or the data set did not move to the
    // clicked row.
    if (!at.isValid() || m_model->currentDisplayRow() != at.row()) return; // the move was refused
    if (e->modifiers() & Qt::ControlModifier) {
        SetCurrentRowSelected(!CurrentRowSelected());
    } else if ((e->modifiers() & Qt::ShiftModifier) && m_anchorRow >= 0) {
        // Anchor 2 and a click on row 5 select rows 2 to 5 by moving through each of them, then
        // return to row 5.
        const int from = std::min(m_anchorRow, at.row()), to = std::max(m_anchorRow, at.row());
        db::DataSet *ds = DataSet();
        // Controls are disabled during the walk so the view does not follow each step; m_resolving
        // stays set while they are enabled again, so the rows-changed call that follows does not
        // resolve the selection just built.
        ds->disableControls();
        App().Run([&] {
            for (int r = from; r <= to; ++r) {
                m_model->moveTo(r);
                SetCurrentRowSelected(true);
            }
            m_model->moveTo(at.row());
        });
        m_resolving = true;
        ds->enableControls();
        m_resolving = false;
    } else {
        ClearSelection();
        SetCurrentRowSelected(true);
    }
    // Shift+click keeps the anchor, so repeated Shift+clicks all extend from the same row.
    if (!(e->modifiers() & Qt::ShiftModifier)) m_anchorRow = at.row();
    viewport()->update();
}

// --- multi-select -------------------------------------------------------------------------------------

bool DBGrid::CurrentRowSelected() const
{
    db::DataSet *ds = DataSet();
    if (!ds) return false;
    const db::Bookmark b = ds->bookmark();
    return std::find(m_selected.begin(), m_selected.end(), b) != m_selected.end();
}

void DBGrid::SetCurrentRowSelected(bool on)
{
    db::DataSet *ds = DataSet();
    if (!ds || !m_multiSelect) return;
    const db::Bookmark b = ds->bookmark();
    // A record without a bookmark cannot be selected.
    if (b.isNull()) return;
    const auto it = std::find(m_selected.begin(), m_selected.end(), b);
    if (on && it == m_selected.end()) {
        m_selected.push_back(b);
        // m_selectedHeld is kept parallel to m_selected; the same position in both lists is the
        // same row, which is why the erase uses the iterator's offset.
        m_selectedHeld.push_back(ds->currentIndex());
    } else if (!on && it != m_selected.end()) {
        m_selectedHeld.erase(m_selectedHeld.begin() + (it - m_selected.begin()));
        m_selected.erase(it);
    }
    viewport()->update();
}

void DBGrid::ClearSelection()
{
    m_selected.clear();
    m_selectedHeld.clear();
    viewport()->update();
}

bool DBGrid::RowSelected(int row) const
{
    // Rows are painted often; with nothing held no lookup is done.
    if (m_selectedHeld.empty()) return false;
    const int held = m_model->heldRowOf(row);
    return held >= 0 && std::find(m_selectedHeld.begin(), m_selectedHeld.end(), held) != m_selectedHeld.end();
}

// After the rows changed, held positions may have moved: drop the rows that are gone and find the
// others again by their bookmarks (the cursor comes back where it was).
void DBGrid::resolveSelection()
{
    db::DataSet *ds = DataSet();
    if (m_resolving || m_selected.empty()) return;
    if (!ds) {
        m_selected.clear();
        m_selectedHeld.clear();
        return;
    }
    // Bookmarks that are no longer valid are dropped, and every held position is worked out again.
    std::erase_if(m_selected, [ds](const db::Bookmark &b) { return !ds->bookmarkValid(b); });
    m_selectedHeld.clear();
    // Finding rows moves the cursor, so it is done only in Browse; in any other state
    // m_selectedHeld stays empty and no row paints as selected until the rows change again.
    if (m_selected.empty() || ds->state() != db::DataSetState::Browse) return;
    m_resolving = true;
    const db::Bookmark here = ds->bookmark();
    ds->disableControls();
    App().Run([&] {
        for (const db::Bookmark &b : m_selected) {
            // Each bookmark is visited in order to read its held position, so the two lists stay
            // parallel.
            ds->gotoBookmark(b);
            m_selectedHeld.push_back(ds->currentIndex());
        }
        if (!here.isNull()) ds->gotoBookmark(here);
    });
    ds->enableControls();
    m_resolving = false;
}

} // namespace ui
