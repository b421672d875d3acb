/*
 * Runs a data-bound grid control. GridColumn objects hold each column's settings, and GridView
 * owns them in m_cols.all. rebuild() turns the visible columns into GridColumnSpec entries for a
 * GridModel shown in a QTableView, and m_cols.shown maps each model column back to its entry in
 * m_cols.all. Sorting, grouping and detail filtering reach the model through an order builder that
 * returns held row indices. Footer summaries, band captions and cursor syncing come from model
 * callbacks, signal handlers and event filters. BeginUpdate/EndUpdate defer the rebuild and
 * summaries until the outermost EndUpdate.
 */
#include "ui/GridView.h"

#include "db/DataSet.h"
#include "os/Spreadsheet.h"
#include "report/RowSource.h"
#include "ui/Application.h"

#include <QComboBox>
#include <QHeaderView>
#include <QPainter>
#include <QPaintEvent>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <algorithm>

namespace ui {

namespace {

// Paints the colours a drawing handler chose on selected rows too (Qt would paint its highlight), and
// edits lookup cells with a list of the list data set's texts that writes the key.
class CellDelegate : public QStyledItemDelegate {
public:
    CellDelegate(GridModel *model, QObject *parent) : QStyledItemDelegate(parent), m_model(model) {}

    // Only lookup columns with a list data set get a combo box; all other columns use the standard
    // editor. All list rows are fetched first, and each item stores its held row index, which
    // setModelData later uses to read the key. If either named field is missing, the combo box
    // stays empty.
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const GridColumnSpec &c = m_model->column(index.column());
        if (c.kind != ColumnKind::Lookup || !c.listDataSet) return QStyledItemDelegate::createEditor(parent, option, index);
        auto *combo = new QComboBox(parent);
        db::DataSet *list = c.listDataSet;
        db::Field *key = list->findField(c.keyField);
        db::Field *shown = list->findField(c.listField);
        if (key && shown) {
            list->fetchAll();
            for (int r = 0; r < list->heldRowCount(); ++r)
                combo->addItem(formatValue(shown, list->heldValue(r, shown->index())), r);
        }
        return combo;
    }
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        auto *combo = qobject_cast<QComboBox *>(editor);
        if (!combo) return QStyledItemDelegate::setEditorData(editor, index);
        // Selects the item whose text equals the cell's shown text, taking the first match if
        // texts repeat. When nothing matches, findText gives -1, nothing is selected, and
        // setModelData writes nothing.
        combo->setCurrentIndex(combo->findText(m_model->text(index.row(), index.column())));
    }
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        auto *combo = qobject_cast<QComboBox *>(editor);
        if (!combo) return QStyledItemDelegate::setModelData(editor, model, index);
        const GridColumnSpec &c = m_model->column(index.column());
        db::Field *key = c.listDataSet->findField(c.keyField);
        // A missing key field or an empty selection leaves the cell unchanged.
        if (!key || combo->currentIndex() < 0) return;
        // The item data is the list's held row, so the key is read from that row, not from the
        // shown text.
        const rt::Value v = c.listDataSet->heldValue(combo->currentData().toInt(), key->index());
        App().Run([&] { m_model->setCell(index.row(), index.column(), v); });
    }

protected:
    // Acts only on selected cells. A colour the model returns for the background or foreground
    // role replaces the matching highlight colour, so a drawing handler's colours still show on
    // selected rows. Roles with no value keep Qt's highlight.
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (!(option->state & QStyle::State_Selected)) return;
        const QVariant bg = index.data(Qt::BackgroundRole);
        const QVariant fg = index.data(Qt::ForegroundRole);
        if (bg.isValid()) option->palette.setColor(QPalette::Highlight, bg.value<QColor>());
        if (fg.isValid()) option->palette.setColor(QPalette::HighlightedText, fg.value<QColor>());
    }

private:
    GridModel *m_model;
};

// Maps a field's type to the export kind. Lookup columns are always Text because they show the
// list text, not the stored key. A missing field and any type not listed here also give Text.
report::FieldKind kindOf(const db::Field *f, ColumnKind kind)
{
    if (!f || kind == ColumnKind::Lookup) return report::FieldKind::Text;
    switch (f->dataType()) {
    case db::FieldType::Smallint:
    case db::FieldType::Integer:
    case db::FieldType::Word:
    case db::FieldType::AutoInc:
    case db::FieldType::Largeint: return report::FieldKind::Integer;
    case db::FieldType::Float:
    case db::FieldType::Currency:
    case db::FieldType::BCD:
    case db::FieldType::FMTBcd: return report::FieldKind::Float;
    case db::FieldType::Date: return report::FieldKind::Date;
    case db::FieldType::Time:
    case db::FieldType::DateTime: return report::FieldKind::DateTime;
    default: return report::FieldKind::Text;
    }
}

// The rows of a view in display order, for the spreadsheet writer.
class ViewRows : public report::RowSource {
public:
    // Collects every column, orders them by Index(), and drops hidden ones, so the export has
    // exactly the visible columns.
    explicit ViewRows(GridView &v) : m_view(v)
    {
        for (int i = 0; i < v.ColumnCount(); ++i) m_columns.push_back(v.Columns(i));
        std::stable_sort(m_columns.begin(), m_columns.end(), [](GridColumn *a, GridColumn *b) { return a->Index() < b->Index(); });
        std::erase_if(m_columns, [](GridColumn *c) { return !c->Visible(); });
    }
    // A cursor over display rows. eof() checks the view's current row count on each call.
    void first() override { m_row = 0; }
    void next() override { ++m_row; }
    bool eof() const override { return m_row >= m_view.RowCount(); }
    int fieldCount() const override { return int(m_columns.size()); }
    QString fieldName(int i) const override { return m_columns[size_t(i)]->FieldName(); }
    QString displayName(int i) const override { return m_columns[size_t(i)]->Caption(); }
    report::FieldKind fieldKind(int i) const override
    {
        const GridColumn *c = m_columns[size_t(i)];
        // A check box column exports as a number when its field is numeric and as text otherwise.
        if (c->Kind() == ColumnKind::CheckBox) {
            const db::Field *f = c->Field();
            return f && isNumericType(f->dataType()) ? report::FieldKind::Float : report::FieldKind::Text;
        }
        return kindOf(c->Field(), c->Kind());
    }
    bool isNull(int i) const override { return m_view.Value(m_row, m_columns[size_t(i)]).isBlank(); }
    QString text(int i) const override { return m_view.DisplayText(m_row, m_columns[size_t(i)]); }
    // Values that are not numeric export as 0.0.
    double number(int i) const override
    {
        const rt::Value v = m_view.Value(m_row, m_columns[size_t(i)]);
        return v.isNumeric() ? v.toDouble() : 0.0;
    }
    QDateTime dateTime(int i) const override
    {
        // Anything other than a DateTime value gives an invalid QDateTime.
        const rt::Value v = m_view.Value(m_row, m_columns[size_t(i)]);
        return v.type() == rt::VarType::DateTime ? v.toDateTime().toQDateTime() : QDateTime();
    }

private:
    GridView &m_view;
    std::vector<GridColumn *> m_columns;
    int m_row = 0;
};

} // namespace

// --- GridColumn -------------------------------------------------------------------------------------

void GridColumn::SetCaption(const QString &c) { m_caption = c; m_view->rebuild(); }
// Each setter stores its value and calls rebuild(), which does nothing while a BeginUpdate is
// open.
void GridColumn::SetFieldName(const QString &f) { m_spec.fieldName = f; m_view->rebuild(); }
void GridColumn::SetKind(ColumnKind k)
{
    m_spec.kind = k;
    // Only check box columns post at once. Currency and Date right-align, and every other kind
    // keeps its earlier alignment.
    m_spec.postAtOnce = k == ColumnKind::CheckBox;
    if (k == ColumnKind::Currency || k == ColumnKind::Date) m_spec.alignment = Qt::AlignRight | Qt::AlignVCenter;
    m_view->rebuild();
}
void GridColumn::SetCheckValues(const QString &checked, const QString &unchecked)
{
    m_spec.valueChecked = checked;
    m_spec.valueUnchecked = unchecked;
    m_view->rebuild();
}
void GridColumn::SetDisplayFormat(const QString &f) { m_spec.displayFormat = f; m_view->rebuild(); }
void GridColumn::SetAlignment(Qt::Alignment a) { m_spec.alignment = a; m_view->rebuild(); }
void GridColumn::SetLookup(db::DataSet *list, const QString &keyField, const QString &listField)
{
    // Sets the column to the Lookup kind and turns off posting at once, whatever kind it had
    // before.
    m_spec.kind = ColumnKind::Lookup;
    m_spec.postAtOnce = false;
    m_spec.listDataSet = list;
    m_spec.keyField = keyField;
    m_spec.listField = listField;
    m_view->rebuild();
}
int GridColumn::Width() const
{
    // A shown column reports the table's live width, which includes resizing by the user. A hidden
    // column reports the stored width.
    const int mc = m_view->modelColumnOf(this);
    return mc >= 0 ? m_view->m_table->columnWidth(mc) : m_width;
}
void GridColumn::SetWidth(int w)
{
    // The stored width is applied again by each rebuild(), so it replaces any width the user set
    // by hand.
    m_width = w;
    if (const int mc = m_view->modelColumnOf(this); mc >= 0) m_view->m_table->setColumnWidth(mc, w);
}
void GridColumn::SetVisible(bool on) { m_visible = on; m_view->rebuild(); }
void GridColumn::SetEditable(bool on) { m_editable = on; m_view->rebuild(); }
int GridColumn::Index() const
{
    // Linear search over the view's columns; returns -1 if this column is not in the view.
    for (int i = 0; i < m_view->ColumnCount(); ++i)
        if (m_view->Columns(i) == this) return i;
    return -1;
}
void GridColumn::SetIndex(int i)
{
    auto &cols = m_view->m_cols.all;
    const int from = Index();
    // The target is clamped into range. With 5 columns, SetIndex(9) moves the column to position
    // 4.
    i = std::clamp(i, 0, int(cols.size()) - 1);
    if (from < 0 || from == i) return;
    // The unique_ptr is moved, so pointers to this column stay valid after the move.
    auto self = std::move(cols[size_t(from)]);
    cols.erase(cols.begin() + from);
    cols.insert(cols.begin() + i, std::move(self));
    m_view->rebuild();
}
void GridColumn::SetSortOrder(SortOrder s)
{
    // Other columns keep their sort orders, and buildOrder applies them in list order. Only a
    // header click clears the others.
    m_sort = s;
    m_view->rebuild();
}
void GridColumn::SetSummary(SummaryKind kind, const QString &format)
{
    m_summary = kind;
    m_summaryFormat = format;
    // A summary turns the footer on; setting None does not hide it.
    if (kind != SummaryKind::None) m_view->SetFooter(true);
    m_view->RecalculateSummaries();
}
void GridColumn::SetBand(int b) { m_band = b; m_view->rebuild(); }
void GridColumn::SetGroupIndex(int g) { m_group = g; m_view->rebuild(); }
db::Field *GridColumn::Field() const
{
    // Looks the field up by name on every call; gives null when there is no data set or no field
    // of that name.
    db::DataSet *ds = m_view->DataSet();
    return ds ? ds->findField(m_spec.fieldName) : nullptr;
}

// --- GridView ---------------------------------------------------------------------------------------

GridView::GridView(rt::Component *owner, QWidget *parent)
    : ControlOf<QWidget>(owner, parent), m_model(new GridModel(this)), m_table(new QTableView(this)), m_footer(new QWidget(this))
{
    // Top to bottom: band header, table (which takes the spare height), footer. The footer and
    // band header are hidden and drawn through eventFilter.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_bandHeader = new QWidget(this);
    m_bandHeader->setFixedHeight(fontMetrics().height() + 6);
    m_bandHeader->hide();
    m_bandHeader->installEventFilter(this);
    layout->addWidget(m_bandHeader);
    layout->addWidget(m_table, 1);
    layout->addWidget(m_footer);
    m_footer->setFixedHeight(fontMetrics().height() + 8);
    m_footer->hide();
    m_footer->installEventFilter(this);

    m_table->setModel(m_model);
    // The delegate is a child of the table, and the model is shared with it.
    m_table->setItemDelegate(new CellDelegate(m_model, m_table));
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->verticalHeader()->hide();
    m_table->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_table->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    // Mouse releases on the cells are caught to move the data set's cursor (see eventFilter).
    m_table->viewport()->installEventFilter(this);

    m_model->onStyle = [this](int row, int mc, CellStyle &s) {
        // The handler gets the GridColumn, not the model column, and the selected flag is set
        // first so the handler can use it.
        s.selected = m_table->selectionModel() && m_table->selectionModel()->isRowSelected(row, {});
        if (OnCustomDrawCell) OnCustomDrawCell(this, row, columnOfModel(mc), s);
    };
    // The data set's cursor moved: the table follows it, and an expanded row collapses once the
    // cursor leaves it.
    m_model->onScrolled = [this] {
        syncCurrent();
        if (m_expandedHeld >= 0 && DataSet() && DataSet()->currentIndex() != m_expandedHeld) CollapseRow();
    };
    m_model->onRowsChanged = [this] {
        if (m_updateDepth == 0) RecalculateSummaries();
        if (m_expandedHeld >= 0 && m_detail) m_detail->m_model->refresh();
    };
    m_model->onFieldChanged = [this](db::Field *f) {
        if (m_updateDepth == 0) RecalculateSummaries();
        // Every column bound to the changed field fires the handler, so two columns on one field
        // fire twice.
        for (auto &c : m_cols.all)
            if (f && c->Field() == f) App().Run([this, &c] { OnEditValueChanged(this, c.get()); }, this);
    };
    connect(m_table->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        GridColumn *c = columnOfModel(section);
        if (!m_sortByTitle || !c) return;
        // Clicks cycle None to Ascending to Descending to Ascending. All other columns are cleared
        // first, so a header click leaves a single sort column.
        const SortOrder next = c->m_sort == SortOrder::Ascending ? SortOrder::Descending : SortOrder::Ascending;
        for (auto &o : m_cols.all) o->m_sort = SortOrder::None;
        c->SetSortOrder(next);
    });
    // The footer and band header are drawn in header section positions, so resizing or horizontal
    // scrolling must repaint them.
    connect(m_table->horizontalHeader(), &QHeaderView::sectionResized, this, [this] {
        m_footer->update();
        m_bandHeader->update();
    });
    connect(m_table->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        m_footer->update();
        m_bandHeader->update();
    });
    connect(m_table, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &i) {
        App().Run([this, i] {
            // The cell handler runs before the general double-click handler.
            OnCellDblClick(this, i.row(), columnOfModel(i.column()));
            OnDblClick(this);
        }, this);
    });
    connect(m_table, &QAbstractItemView::clicked, this, [this](const QModelIndex &i) {
        GridColumn *c = columnOfModel(i.column());
        // Only Button and Hyperlink columns react to a single click; they get the display row.
        if (c && (c->Kind() == ColumnKind::Button || c->Kind() == ColumnKind::Hyperlink))
            App().Run([c, i] { c->OnButtonClick(c, i.row()); }, this);
    });
}

GridView::~GridView() = default;

QWidget *GridView::FocusWidget() const { return m_table; }

GridColumn *GridView::CreateColumn(const QString &name)
{
    // The view owns the column. The returned pointer stays valid until ClearItems or the view's
    // destruction.
    auto c = std::unique_ptr<GridColumn>(new GridColumn(this));
    c->m_name = name;
    m_cols.all.push_back(std::move(c));
    rebuild();
    return m_cols.all.back().get();
}

void GridView::CreateAllItems()
{
    db::DataSet *ds = DataSet();
    if (!ds) return;
    BeginUpdate();
    for (int i = 0; i < ds->fieldCount(); ++i) {
        db::Field *f = ds->field(i);
        GridColumn *c = CreateColumn(f->fieldName());
        c->m_caption = f->displayLabel();
        c->m_spec.fieldName = f->fieldName();
        c->m_visible = f->visible();
        if (isNumericType(f->dataType())) c->m_spec.alignment = Qt::AlignRight | Qt::AlignVCenter;
    }
    EndUpdate();
}

void GridView::ClearItems()
{
    // Destroys every column; pointers returned earlier no longer refer to live columns.
    m_cols.all.clear();
    rebuild();
}

GridColumn *GridView::ColumnByName(const QString &name) const
{
    for (auto &c : m_cols.all)
        if (c->m_name.compare(name, Qt::CaseInsensitive) == 0) return c.get();
    return nullptr;
}

GridColumn *GridView::ColumnByFieldName(const QString &field) const
{
    for (auto &c : m_cols.all)
        if (c->m_spec.fieldName.compare(field, Qt::CaseInsensitive) == 0) return c.get();
    return nullptr;
}

GridColumn *GridView::FocusedColumn() const { return columnOfModel(m_table->currentIndex().column()); }

void GridView::SetFocusedColumn(GridColumn *c)
{
    const int mc = modelColumnOf(c);
    if (mc < 0) return;
    m_table->setCurrentIndex(m_model->index(std::max(FocusedRowIndex(), 0), mc));
}

void GridView::SetEditing(bool on)
{
    m_editing = on;
    rebuild();
}

void GridView::SetMultiSelect(bool on)
{
    // Multi-select also changes how syncCurrent treats the selection.
    m_table->setSelectionMode(on ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

void GridView::SetFooter(bool on)
{
    m_footerOn = on;
    m_footer->setVisible(on);
}

void GridView::SetHeaderVisible(bool on) { m_table->horizontalHeader()->setVisible(on); }

void GridView::rebuild()
{
    if (m_rebuilding || m_updateDepth > 0) return;
    m_rebuilding = true;
    m_cols.shown.clear();
    for (size_t i = 0; i < m_cols.all.size(); ++i)
        if (m_cols.all[i]->m_visible) m_cols.shown.push_back(int(i));
    // banded views keep a band's columns together, bands in order
    std::stable_sort(m_cols.shown.begin(), m_cols.shown.end(), [this](int a, int b) {
        // Band numbers below -1 count as -1, so all unbanded columns tie and stay first in list
        // order. Bands 1, -1, 0, -3 on columns 0 to 3 give the order 1, 3, 2, 0.
        return std::max(m_cols.all[size_t(a)]->m_band, -1) < std::max(m_cols.all[size_t(b)]->m_band, -1);
    });
    std::vector<GridColumnSpec> specs;
    for (int i : m_cols.shown) {
        GridColumnSpec s = m_cols.all[size_t(i)]->m_spec;
        // A cell is editable only when the view is editing and its column allows edits.
        s.readOnly = !m_editing || !m_cols.all[size_t(i)]->m_editable;
        specs.push_back(s);
    }
    m_model->setColumns(std::move(specs));
    for (size_t mc = 0; mc < m_cols.shown.size(); ++mc) {
        const GridColumn &c = *m_cols.all[size_t(m_cols.shown[mc])];
        // An empty caption falls back to the field name.
        m_model->setHeaderData(int(mc), Qt::Horizontal, c.m_caption.isEmpty() ? c.m_spec.fieldName : c.m_caption);
        // A width of -1 means none was set, so the table keeps its current width.
        if (c.m_width >= 0) m_table->setColumnWidth(int(mc), c.m_width);
    }
    const bool ordered = std::any_of(m_cols.all.begin(), m_cols.all.end(),
                                     [](auto &c) { return c->m_sort != SortOrder::None || c->m_group >= 0; });
    // The builder is needed for sorting, grouping, or a detail view's filtering. It is removed
    // only when the model is currently ordered.
    if (ordered || m_master) m_model->setOrderBuilder([this] { return buildOrder(); });
    else if (m_model->ordered()) m_model->setOrderBuilder({});
    // The guard is dropped before the follow-up calls, so only the projection above is shielded
    // from re-entry.
    m_rebuilding = false;
    layoutHeaders();
    RecalculateSummaries();
    syncCurrent();
}

std::vector<int> GridView::buildOrder()
{
    db::DataSet *ds = DataSet();
    std::vector<int> order;
    if (!ds) return order;
    if (m_master) {
        // A detail view starts from the master's matching detail rows, not from all held rows.
        order = m_master->detailRows(); // a detail view shows the expanded master row's rows
    } else {
        order.resize(size_t(ds->heldRowCount()));
        for (size_t i = 0; i < order.size(); ++i) order[i] = int(i);
    }
    struct Key {
        int field;
        bool desc;
    };
    std::vector<std::pair<int, Key>> keys; // group columns first (by level), then the sorted ones
    for (auto &c : m_cols.all) {
        db::Field *f = c->Field();
        if (!f) continue;
        // Group columns sort by their own sort order, ascending unless it is Descending.
        if (c->m_group >= 0) keys.push_back({c->m_group, {f->index(), c->m_sort == SortOrder::Descending}});
    }
    // Group keys sort by level; a stable sort keeps list order for equal levels.
    std::stable_sort(keys.begin(), keys.end(), [](auto &a, auto &b) { return a.first < b.first; });
    for (auto &c : m_cols.all)
        if (db::Field *f = c->Field(); f && c->m_group < 0 && c->m_sort != SortOrder::None)
            keys.push_back({1 << 20, {f->index(), c->m_sort == SortOrder::Descending}});
    // The first key that differs decides. When all keys tie the result is false, and the stable
    // sort keeps the earlier order. For example, group A and sort B descending give rows ordered
    // by A ascending, then B descending.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        for (auto &[level, k] : keys) {
            const int cmp = rt::compareValues(ds->heldValue(a, k.field), ds->heldValue(b, k.field));
            if (cmp != 0) return k.desc ? cmp > 0 : cmp < 0;
        }
        return false;
    });
    return order;
}

rt::Value GridView::Value(int row, GridColumn *c) const
{
    const int mc = modelColumnOf(c);
    if (mc >= 0) return m_model->value(row, mc);
    // a hidden column: read its field in that row
    db::DataSet *ds = DataSet();
    db::Field *f = c ? c->Field() : nullptr;
    const int held = m_model->heldRowOf(row);
    // A non-null field means a data set exists, since Field() gives null without one.
    if (!f) return rt::Value::null();
    // An unmapped row, or the current record while it is being edited, gives the field's live
    // value so pending edits are seen.
    if (held < 0 || (held == ds->currentIndex() && ds->state() == db::DataSetState::Edit)) return f->value();
    return ds->heldValue(held, f->index());
}

QString GridView::DisplayText(int row, GridColumn *c) const
{
    const int mc = modelColumnOf(c);
    if (mc >= 0) return m_model->text(row, mc);
    // Hidden columns are formatted with the column's own display format.
    return formatValue(c ? c->Field() : nullptr, Value(row, c), c ? c->m_spec.displayFormat : QString());
}

int GridView::FocusedRowIndex() const { return m_model->currentDisplayRow(); }

void GridView::SetFocusedRowIndex(int row)
{
    // Moves the data set's current record through the model rather than the table's current index.
    App().Run([this, row] { m_model->moveTo(row); }, this);
}

void GridView::syncCurrent()
{
    if (m_syncing || !m_table->selectionModel()) return;
    const QModelIndex cell = m_model->currentCell(m_table->currentIndex().column());
    if (!cell.isValid()) return;
    m_syncing = true;
    // With single selection the whole row is selected. With multi-select only the current index
    // moves, so the user's selection is kept.
    const auto flags = m_table->selectionMode() == QAbstractItemView::SingleSelection
                           ? QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows
                           : QItemSelectionModel::NoUpdate;
    m_table->selectionModel()->setCurrentIndex(cell, flags);
    m_syncing = false;
    App().Run([this] { OnFocusedRecordChanged(this); }, this);
}

bool GridView::eventFilter(QObject *o, QEvent *e)
{
    if (o == m_footer && e->type() == QEvent::Paint) {
        paintFooter(m_footer);
        return true;
    }
    if (o == m_table->viewport() && e->type() == QEvent::MouseButtonRelease && !m_syncing) {
        // the row clicked becomes the data set's current record
        const QModelIndex at = m_table->currentIndex();
        if (at.isValid() && at.row() != m_model->currentDisplayRow())
            if (!App().Run([this, at] { m_model->moveTo(at.row()); }, this)) syncCurrent();
    }
    return ControlOf<QWidget>::eventFilter(o, e);
}

std::vector<int> GridView::SelectedRows() const
{
    std::vector<int> rows;
    if (m_table->selectionModel())
        for (const QModelIndex &i : m_table->selectionModel()->selectedRows()) rows.push_back(i.row());
    std::sort(rows.begin(), rows.end());
    if (rows.empty() && FocusedRowIndex() >= 0) rows.push_back(FocusedRowIndex());
    return rows;
}

void GridView::SelectAll()
{
    // Ignored in single-selection mode.
    if (m_table->selectionMode() == QAbstractItemView::SingleSelection) return;
    m_table->selectAll();
}

void GridView::ClearSelection() { m_table->clearSelection(); }

void GridView::ApplyBestFit() { m_table->resizeColumnsToContents(); }

// Stretch mode stays on; nothing here turns it off again.
void GridView::FitToWidth() { m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch); }

void GridView::BeginUpdate()
{
    if (m_updateDepth++ == 0) m_table->setUpdatesEnabled(false);
}

void GridView::EndUpdate()
{
    // Extra EndUpdate calls are ignored. Begin, Begin, End, End leads to a single rebuild, at the
    // last End.
    if (m_updateDepth == 0 || --m_updateDepth > 0) return;
    rebuild();
    m_table->setUpdatesEnabled(true);
}

void GridView::RecalculateSummaries()
{
    if (m_updateDepth > 0) return;
    const bool any = std::any_of(m_cols.all.begin(), m_cols.all.end(), [](auto &c) { return c->m_summary != SummaryKind::None; });
    // Without any summary column, no rows are fetched.
    if (!any) return;
    // a footer counts every row: read what is still pending
    if (db::DataSet *ds = DataSet(); ds && !ds->allRowsFetched()) {
        // Fetching the rest of the rows means the summaries cover every row; the model's row count
        // is then updated to match.
        App().Run([ds] { ds->fetchAll(); });
        m_model->syncRowCount();
    }
    const int rows = m_model->rowCount();
    for (auto &c : m_cols.all) {
        if (c->m_summary == SummaryKind::None) continue;
        double sum = 0, minV = 0, maxV = 0;
        int n = 0;
        for (int r = 0; r < rows; ++r) {
            const rt::Value v = Value(r, c.get());
            // Count includes blank rows; the other kinds skip blanks and values that fail to
            // convert.
            if (c->m_summary == SummaryKind::Count) {
                ++n;
                continue;
            }
            if (v.isBlank()) continue;
            double d = 0;
            try {
                d = v.toDouble();
            } catch (const std::exception &) {
                continue;
            }
            // The first counted value seeds min and max. Values 2, blank, 4 give Count 3, Sum 6,
            // Average 3, Min 2, Max 4.
            minV = n == 0 ? d : std::min(minV, d);
            maxV = n == 0 ? d : std::max(maxV, d);
            sum += d;
            ++n;
        }
        switch (c->m_summary) {
        case SummaryKind::Count: c->m_summaryValue = rt::Value(n); break;
        case SummaryKind::Sum: c->m_summaryValue = rt::Value(sum); break;
        // Min, Max and Average are null when no value counted; Sum is 0.
        case SummaryKind::Min: c->m_summaryValue = n ? rt::Value(minV) : rt::Value::null(); break;
        case SummaryKind::Max: c->m_summaryValue = n ? rt::Value(maxV) : rt::Value::null(); break;
        case SummaryKind::Average: c->m_summaryValue = n ? rt::Value(sum / n) : rt::Value::null(); break;
        case SummaryKind::None: break;
        }
        // Blank values give empty text. Without a format, plain conversion is used; with one,
        // float formatting.
        QString text = c->m_summaryValue.isBlank() ? QString()
                       : c->m_summaryFormat.isEmpty() ? c->m_summaryValue.toString()
                                                      : rt::formatFloat(c->m_summaryFormat, c->m_summaryValue.toDouble());
        GridColumn *col = c.get();
        App().Run([&] { OnSummary(this, col, col->m_summaryValue, text); }, this);
        // The text is stored only after the handler has run.
        c->m_summaryText = text;
    }
    m_footer->update();
}

// Draws each summary inside its column's header section range. x0 is the viewport's offset in the
// view, and sectionViewportPosition already includes horizontal scrolling.
void GridView::paintFooter(QWidget *footer)
{
    QPainter p(footer);
    p.fillRect(footer->rect(), palette().color(QPalette::Button));
    const int x0 = m_table->viewport()->mapTo(this, QPoint(0, 0)).x();
    QHeaderView *h = m_table->horizontalHeader();
    for (size_t mc = 0; mc < m_cols.shown.size(); ++mc) {
        const GridColumn &c = *m_cols.all[size_t(m_cols.shown[mc])];
        if (c.m_summary == SummaryKind::None) continue;
        // A 2-pixel inset on each side of the section.
        const QRect r(x0 + h->sectionViewportPosition(int(mc)) + 2, 2, h->sectionSize(int(mc)) - 4, footer->height() - 4);
        p.setPen(palette().color(QPalette::Mid));
        p.drawRect(r.adjusted(0, 0, -1, -1));
        p.setPen(palette().color(QPalette::ButtonText));
        p.drawText(r.adjusted(3, 0, -3, 0), int(Qt::AlignRight | Qt::AlignVCenter), c.m_summaryText);
    }
}

CellStyle GridView::CellStyleAt(int row, GridColumn *c) const
{
    CellStyle s;
    // The focused flag is set before the handler runs; the handler is the same one used for
    // painting.
    s.focused = row == m_model->currentDisplayRow();
    if (m_model->onStyle) m_model->onStyle(row, modelColumnOf(c), s);
    return s;
}

void GridView::ExportToXlsx(const QString &path, const QString &sheetName)
{
    // Fetches every row before export, so rows not yet read are included.
    if (db::DataSet *ds = DataSet(); ds && !ds->allRowsFetched()) {
        ds->fetchAll();
        m_model->syncRowCount();
    }
    ViewRows rows(*this);
    os::writeXlsx(rows, path, sheetName);
}

// --- detail level -----------------------------------------------------------------------------------

GridView *GridView::AddDetailLevel(db::DataSource *detail, const QString &masterKeyField, const QString &detailKeyField)
{
    // One detail view is created. It sits under the table with stretch and stays hidden until
    // ExpandRow. Later calls reuse it and only change the keys and data source.
    if (!m_detail) {
        m_detail = new GridView(this, this);
        m_detail->m_master = this;
        static_cast<QVBoxLayout *>(layout())->insertWidget(layout()->indexOf(m_table) + 1, m_detail, 1);
        m_detail->hide();
    }
    m_masterKey = masterKeyField;
    m_detailKey = detailKeyField;
    m_detail->SetDataSource(detail);
    // The detail model's order builder filters through buildOrder, which takes its starting rows
    // from this view's detailRows.
    m_detail->m_model->setOrderBuilder([d = m_detail] { return d->buildOrder(); });
    return m_detail;
}

std::vector<int> GridView::detailRows() const
{
    std::vector<int> rows;
    db::DataSet *master = DataSet();
    db::DataSet *detail = m_detail ? m_detail->DataSet() : nullptr;
    if (m_expandedHeld < 0 || !master || !detail) return rows;
    db::Field *mk = master->findField(m_masterKey);
    db::Field *dk = detail->findField(m_detailKey);
    if (!mk || !dk || m_expandedHeld >= master->heldRowCount()) return rows;
    const rt::Value key = master->heldValue(m_expandedHeld, mk->index());
    if (key.isBlank()) return rows;
    for (int r = 0; r < detail->heldRowCount(); ++r)
        if (rt::compareValues(detail->heldValue(r, dk->index()), key) == 0) rows.push_back(r);
    return rows;
}

void GridView::ExpandRow(int row)
{
    if (!m_detail) return;
    const int held = m_model->heldRowOf(row);
    if (held < 0) return;
    // The cursor must move first. If the move is refused, nothing expands.
    if (!App().Run([this, row] { m_model->moveTo(row); }, this)) return;
    // The held row is stored rather than the display row, so the expansion survives re-sorting;
    // ExpandedRow maps it back.
    m_expandedHeld = held;
    m_detail->m_model->refresh();
    m_detail->show();
    App().Run([this, row] { OnExpanded(this, row); }, this);
}

void GridView::CollapseRow()
{
    if (m_expandedHeld < 0) return;
    // The display row is computed before the expansion is cleared, because afterwards it cannot be
    // mapped.
    const int row = m_model->displayRowOfHeld(m_expandedHeld);
    m_expandedHeld = -1;
    if (m_detail) {
        m_detail->hide();
        // With nothing expanded, detailRows returns empty, so the refresh empties the detail
        // model.
        m_detail->m_model->refresh();
    }
    App().Run([this, row] { OnCollapsed(this, row); }, this);
}

int GridView::ExpandedRow() const { return m_expandedHeld < 0 ? -1 : m_model->displayRowOfHeld(m_expandedHeld); }

// --- BandedGridView ---------------------------------------------------------------------------------

BandedGridView::BandedGridView(rt::Component *owner, QWidget *parent) : GridView(owner, parent)
{
    // Only banded views show the band header, which the base constructor hides.
    m_bandHeader->show();
}

int BandedGridView::AddBand(const QString &caption)
{
    // Returns the new band's index.
    m_bands.push_back({caption, true});
    layoutHeaders();
    return int(m_bands.size()) - 1;
}

void BandedGridView::SetBandVisible(int i, bool on)
{
    // at() throws on a bad index. Every column in the band is shown or hidden with it, and each
    // one triggers its own rebuild.
    m_bands.at(size_t(i)).visible = on;
    for (int c = 0; c < ColumnCount(); ++c)
        if (Columns(c)->Band() == i) Columns(c)->SetVisible(on);
    layoutHeaders();
}

std::vector<GridColumn *> BandedGridView::BandColumns(int band) const
{
    std::vector<GridColumn *> out;
    for (int i : visibleColumnIndexes())
        if (Columns(i)->Band() == band) out.push_back(Columns(i));
    return out;
}

void BandedGridView::layoutHeaders() { m_bandHeader->update(); }

bool BandedGridView::eventFilter(QObject *o, QEvent *e)
{
    if (o == m_bandHeader && e->type() == QEvent::Paint) {
        paintBands();
        return true;
    }
    return GridView::eventFilter(o, e);
}

void BandedGridView::paintBands()
{
    QPainter p(m_bandHeader);
    p.fillRect(m_bandHeader->rect(), palette().color(QPalette::Button));
    const int x0 = View()->viewport()->mapTo(this, QPoint(0, 0)).x();
    QHeaderView *h = View()->horizontalHeader();
    const std::vector<int> visible = visibleColumnIndexes();
    for (int b = 0; b < BandCount(); ++b) {
        if (!m_bands[size_t(b)].visible) continue;
        int left = INT_MAX, right = INT_MIN;
        for (size_t mc = 0; mc < visible.size(); ++mc)
            if (Columns(visible[mc])->Band() == b) {
                left = std::min(left, h->sectionViewportPosition(int(mc)));
                right = std::max(right, h->sectionViewportPosition(int(mc)) + h->sectionSize(int(mc)));
            }
        // A band with no visible columns keeps left at INT_MAX, above right, so it is skipped.
        if (left > right) continue;
        const QRect r(x0 + left, 0, right - left, m_bandHeader->height());
        p.setPen(palette().color(QPalette::Mid));
        p.drawRect(r.adjusted(0, 0, -1, -1));
        p.setPen(palette().color(QPalette::ButtonText));
        p.drawText(r, int(Qt::AlignCenter), m_bands[size_t(b)].caption);
    }
}

} // namespace ui
