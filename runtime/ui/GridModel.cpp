/*
 * Presents a data set, reached through a DataLink, as a Qt table model for grids. Display rows map
 * to held rows in one of two ways. Without a builder they map directly, with the row being
 * inserted placed at its insert index. With a builder they follow an order list, the inserted row
 * comes last and entries below -1 are owner header rows. m_rows is the count the view has been
 * told of: syncRowCount grows it with insert notifications and refresh resets it. Writes run
 * through App().Run into moveTo, edit, the field and optionally post.
 */
#include "ui/GridModel.h"

#include "core/Format.h"
#include "db/DataSet.h"
#include "ui/Application.h"

#include <QFont>
#include <algorithm>

namespace ui {

QString formatValue(const db::Field *field, const rt::Value &value, const QString &displayFormat)
{
    // Blank values show as empty text whatever the type.
    if (value.isBlank()) return {};
    const db::FieldType type = field ? field->dataType() : db::FieldType::Unknown;
    // The column's format wins over the field's; with neither, numbers and dates use default text.
    const QString fmt = !displayFormat.isEmpty() ? displayFormat : field ? field->displayFormat() : QString();
    if (value.isNumeric() || db::isNumericType(type)) {
        if (!fmt.isEmpty()) return rt::formatFloat(fmt, value.toDouble());
        // Currency fields without a format use the settings' currency decimals with 15 digits.
        if (type == db::FieldType::Currency)
            return rt::floatToStrF(value.toDouble(), rt::FloatFormat::Currency, 15, rt::formatSettings().currencyDecimals);
        return value.toString();
    }
    if (db::isDateTimeType(type) || value.type() == rt::VarType::DateTime) {
        if (!fmt.isEmpty()) return rt::formatDateTime(fmt, value.toDateTime());
        if (type == db::FieldType::Date) return rt::dateToStr(value.toDateTime());
        if (type == db::FieldType::Time) return rt::timeToStr(value.toDateTime());
        return value.toString();
    }
    if (type == db::FieldType::Boolean && field)
        return field->displayValues().split(QLatin1Char(';')).value(value.toBool() ? 0 : 1);
    return value.toString();
}

GridModel::GridModel(QObject *parent) : QAbstractTableModel(parent) {}

GridModel::~GridModel() = default;

void GridModel::setColumns(std::vector<GridColumnDef> columns)
{
    // A reset tells views every index is stale; titles start as the field names until
    // setHeaderData replaces them.
    beginResetModel();
    m_columns = std::move(columns);
    m_titles.clear();
    for (const GridColumnDef &c : m_columns) m_titles.append(c.fieldName);
    endResetModel();
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers show blank display text, so rows carry no numbers.
    if (orientation != Qt::Horizontal) return role == Qt::DisplayRole ? QVariant(QString()) : QVariant();
    if (section < 0 || section >= m_titles.size()) return {};
    if (role == Qt::DisplayRole) return m_titles.at(section);
    return {};
}

bool GridModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant &value, int role)
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_titles.size() ||
        (role != Qt::EditRole && role != Qt::DisplayRole))
        return false;
    // Only the title changes; the column's field name stays.
    m_titles[section] = value.toString();
    emit headerDataChanged(orientation, section, section);
    return true;
}

db::Field *GridModel::fieldOf(int column) const
{
    db::DataSet *ds = dataSet();
    // An inactive link or a column outside the list gives no field.
    if (!ds || column < 0 || column >= int(m_columns.size())) return nullptr;
    return ds->findField(m_columns[size_t(column)].fieldName);
}

void GridModel::setOrderBuilder(std::function<std::vector<int>()> builder)
{
    // A new or cleared builder changes the row mapping, so the model resets at once.
    m_buildOrder = std::move(builder);
    refresh();
}

int GridModel::displayRowCount() const
{
    db::DataSet *ds = dataSet();
    if (!ds) return 0;
    // The row being inserted counts once more: 50 held rows plus an insert gives 51.
    const int inserting = ds->insertIndex() >= 0 ? 1 : 0;
    return (m_buildOrder ? int(m_order.size()) : ds->heldRowCount()) + inserting;
}

int GridModel::heldRowOf(int displayRow) const
{
    db::DataSet *ds = dataSet();
    if (!ds || displayRow < 0) return -1;
    const int insertAt = ds->insertIndex();
    if (m_buildOrder) {
        // Order entries below -1 are header rows and are returned as they are.
        if (displayRow < int(m_order.size())) return m_order[size_t(displayRow)];
        return -1; // the row being inserted shows last
    }
    // Without a builder, held rows at or past insertAt shift down one: with insertAt 3, display 2
    // is held 2, display 3 is -1 and display 4 is held 3.
    if (insertAt < 0) return displayRow < ds->heldRowCount() ? displayRow : -1;
    if (displayRow == insertAt) return -1;
    return displayRow < insertAt ? displayRow : displayRow - 1;
}

int GridModel::displayRowOfHeld(int heldRow) const
{
    db::DataSet *ds = dataSet();
    if (!ds || heldRow < 0) return -1;
    if (m_buildOrder) {
        // Linear search over the order list on each call.
        for (size_t i = 0; i < m_order.size(); ++i)
            if (m_order[i] == heldRow) return int(i);
        return -1;
    }
    const int insertAt = ds->insertIndex();
    // Inverse of heldRowOf: held 3 with insertAt 3 shows at display 4.
    return (insertAt >= 0 && heldRow >= insertAt) ? heldRow + 1 : heldRow;
}

int GridModel::currentDisplayRow() const
{
    db::DataSet *ds = dataSet();
    if (!ds) return -1;
    const int insertAt = ds->insertIndex();
    // While inserting, the current record is the new row: last with a builder, at the insert index
    // otherwise.
    if (insertAt >= 0) return m_buildOrder ? int(m_order.size()) : insertAt;
    return displayRowOfHeld(ds->currentIndex());
}

QModelIndex GridModel::currentCell(int column) const
{
    const int row = currentDisplayRow();
    // No current row, a row the view does not know yet, or no columns gives an invalid index.
    if (row < 0 || row >= m_rows || m_columns.empty()) return {};
    // Column clamped into range: 9 with 4 columns selects column 3.
    return index(row, std::clamp(column, 0, int(m_columns.size()) - 1));
}

bool GridModel::isActiveRecord(int displayRow) const
{
    db::DataSet *ds = dataSet();
    if (!ds) return false;
    const db::DataSetState s = ds->state();
    // In Insert the new row (held -1) is active, in Edit the current held row, in any other state
    // none.
    if (s == db::DataSetState::Insert) return heldRowOf(displayRow) == -1;
    return s == db::DataSetState::Edit && heldRowOf(displayRow) == ds->currentIndex();
}

void GridModel::moveTo(int displayRow)
{
    db::DataSet *ds = dataSet();
    if (!ds) return;
    const int held = heldRowOf(displayRow);
    if (held < 0) return; // the row being inserted is already current
    // Nothing to do when the row is current and no insert is pending.
    if (ds->currentIndex() == held && ds->insertIndex() < 0) return;
    // setRecNo counts from 1, held rows from 0.
    ds->setRecNo(held + 1);
}

rt::Value GridModel::valueOf(int displayRow, const db::Field *f) const
{
    db::DataSet *ds = dataSet();
    // No field, or a field of another data set, reads as null.
    if (!f || !ds || f->dataSet() != ds) return rt::Value::null();
    // The active record is read through the field, so values not yet posted show.
    if (isActiveRecord(displayRow)) return f->value();
    const int held = heldRowOf(displayRow);
    if (held < 0 || held >= ds->heldRowCount()) return rt::Value::null();
    return ds->heldValue(held, f->index());
}

QString GridModel::text(int displayRow, int column) const
{
    const GridColumnDef &c = m_columns.at(size_t(column));
    db::Field *f = fieldOf(column);
    if (!f) return {};
    const rt::Value v = value(displayRow, column);
    // Lookup columns show the list data set's listField for the key; a blank key falls through to
    // the other cases.
    if (c.kind == ColumnKind::Lookup && c.listDataSet && !c.keyField.isEmpty() && !v.isBlank())
        return c.listDataSet->lookup(c.keyField, v, c.listField).toString();
    if (c.kind == ColumnKind::CheckBox) return checked(displayRow, column) ? c.valueChecked : c.valueUnchecked;
    // The active record uses the field's display text unless the column sets its own format.
    if (isActiveRecord(displayRow) && c.displayFormat.isEmpty()) return f->displayText();
    return formatValue(f, v, c.displayFormat);
}

bool GridModel::checked(int displayRow, int column) const
{
    const GridColumnDef &c = m_columns.at(size_t(column));
    const rt::Value v = value(displayRow, column);
    if (v.isBlank()) return false; // null shows unchecked
    db::Field *f = fieldOf(column);
    // Boolean fields use the value's truth; other types compare the trimmed text with
    // valueChecked, so " 1 " is checked with the default "1".
    if (f && f->dataType() == db::FieldType::Boolean) return v.toBool();
    return v.toString().trimmed() == c.valueChecked;
}

void GridModel::setCell(int displayRow, int column, const rt::Value &v)
{
    db::DataSet *ds = dataSet();
    db::Field *f = fieldOf(column);
    if (!ds || !f) return;
    // The data set moves to the row first so the edit applies to that record.
    moveTo(displayRow);
    if (!DataLink::edit()) return; // no auto edit, or read-only
    // Strings go through setText so the field parses them as typed text; booleans and other values
    // are set directly.
    if (const QString *s = v.stringPtr(); s && f->dataType() != db::FieldType::Boolean) f->setText(*s);
    else f->setValue(v);
    // Columns marked postAtOnce save the row as soon as the cell changes.
    if (m_columns.at(size_t(column)).postAtOnce) ds->post();
}

void GridModel::toggle(int displayRow, int column)
{
    const GridColumnDef &c = m_columns.at(size_t(column));
    const bool now = checked(displayRow, column);
    db::Field *f = fieldOf(column);
    // Boolean fields get the negated value; others get the opposite configured text.
    if (f && f->dataType() == db::FieldType::Boolean) setCell(displayRow, column, rt::Value(!now));
    else setCell(displayRow, column, rt::Value(now ? c.valueUnchecked : c.valueChecked));
}

CellStyle GridModel::styleOf(int row, int column) const
{
    CellStyle s;
    // focused is set from the current row before onStyle sees the style.
    s.focused = row == currentDisplayRow();
    if (onStyle) onStyle(row, column, s);
    return s;
}

int GridModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : m_rows; }

int GridModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_columns.size()); }

QVariant GridModel::data(const QModelIndex &index, int role) const
{
    // Rows past m_rows are refused even if more are held, since the view has not been told of
    // them.
    if (!index.isValid() || index.row() >= m_rows || index.column() >= int(m_columns.size())) return {};
    const int row = index.row(), col = index.column();
    const GridColumnDef &c = m_columns[size_t(col)];
    // Header rows from the order builder: caption in column 0 when headerCaption is set, bold
    // font, nothing else.
    if (const int entry = heldRowOf(row); entry < -1) {
        if (role == Qt::DisplayRole && col == 0 && headerCaption) return headerCaption(entry);
        if (role == Qt::FontRole) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return {};
    }
    switch (role) {
    case Qt::DisplayRole:
        // Check columns show only their check state, no text.
        if (c.kind == ColumnKind::CheckBox) return {};
        return text(row, col);
    case Qt::EditRole: {
        // Editing starts from the active record's field text, otherwise from the held value
        // formatted without the column's format.
        if (db::Field *f = fieldOf(col); f && isActiveRecord(row)) return f->text();
        return formatValue(fieldOf(col), value(row, col));
    }
    case Qt::CheckStateRole:
        if (c.kind != ColumnKind::CheckBox) return {};
        return int(checked(row, col) ? Qt::Checked : Qt::Unchecked);
    case Qt::TextAlignmentRole: return QVariant::fromValue(c.alignment);
    case Qt::ForegroundRole: {
        // Without a style handler, hyperlink columns default to blue text.
        if (!onStyle) return c.kind == ColumnKind::Hyperlink ? QVariant(QColor(Qt::blue)) : QVariant();
        const CellStyle s = styleOf(row, col);
        return s.text.isValid() ? QVariant(s.text) : QVariant();
    }
    case Qt::BackgroundRole: {
        if (!onStyle) return {};
        const CellStyle s = styleOf(row, col);
        return s.background.isValid() ? QVariant(s.background) : QVariant();
    }
    case Qt::FontRole: {
        const CellStyle s = onStyle ? styleOf(row, col) : CellStyle();
        const bool link = c.kind == ColumnKind::Hyperlink;
        // The font changes only for bold, strike-out or a hyperlink (underlined); otherwise the
        // view's font applies.
        if (!s.bold && !s.strikeOut && !link) return {};
        QFont font;
        font.setUnderline(link);
        font.setBold(s.bold);
        font.setStrikeOut(s.strikeOut);
        return font;
    }
    default: return {};
    }
}

bool GridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid()) return false;
    const int row = index.row(), col = index.column();
    if (role == Qt::CheckStateRole) {
        const bool want = value.toInt() == Qt::Checked;
        // Asking for the state already shown does nothing and reports success.
        if (want == checked(row, col)) return true;
        return App().Run([&] { toggle(row, col); });
    }
    // Edited text is written as a string value, so setCell sends it through the field's setText.
    if (role == Qt::EditRole) return App().Run([&] { setCell(row, col, rt::Value(value.toString())); });
    return false;
}

Qt::ItemFlags GridModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    // Invalid indexes and header rows are only selectable and enabled.
    if (!index.isValid() || index.column() >= int(m_columns.size()) || heldRowOf(index.row()) < -1) return f;
    const GridColumnDef &c = m_columns[size_t(index.column())];
    db::Field *field = fieldOf(index.column());
    db::DataSet *ds = dataSet();
    // Editable only when the column, the field and the data set all allow it.
    const bool writable = !c.readOnly && field && !field->readOnly() && ds && ds->canModifyData();
    if (!writable) return f;
    if (c.kind == ColumnKind::CheckBox) return f | Qt::ItemIsUserCheckable;
    // Button and Hyperlink columns are never edited in place.
    if (c.kind == ColumnKind::Text || c.kind == ColumnKind::Date || c.kind == ColumnKind::Currency || c.kind == ColumnKind::Memo ||
        c.kind == ColumnKind::Lookup)
        return f | Qt::ItemIsEditable;
    return f;
}

bool GridModel::canFetchMore(const QModelIndex &parent) const
{
    db::DataSet *ds = dataSet();
    // A builder fetches every row on refresh, so fetching more applies only without one.
    return !parent.isValid() && ds && !m_buildOrder && !ds->allRowsFetched();
}

void GridModel::fetchMore(const QModelIndex &parent)
{
    db::DataSet *ds = dataSet();
    if (parent.isValid() || !ds) return;
    // Fetches up to a page past what is held and stops early when fetchMore reports no more: 100
    // held with page 100 targets 200.
    const int target = ds->heldRowCount() + m_pageSize;
    App().Run([&] {
        while (ds->heldRowCount() < target && ds->fetchMore()) {
        }
    });
    // The view learns of the new rows through syncRowCount.
    syncRowCount();
}

void GridModel::syncRowCount()
{
    const int now = displayRowCount();
    // Growth without a builder is announced as inserted rows; a shrink, or any change under a
    // builder, resets the model.
    if (now > m_rows && !m_buildOrder) {
        beginInsertRows({}, m_rows, now - 1);
        m_rows = now;
        endInsertRows();
        if (onRowsChanged) onRowsChanged();
    } else if (now != m_rows) {
        refresh();
    }
}

void GridModel::refresh()
{
    beginResetModel();
    m_order.clear();
    db::DataSet *ds = dataSet();
    if (ds && m_buildOrder) {
        // A builder needs every row, so all are fetched before it names the order.
        App().Run([&] { ds->fetchAll(); });
        m_order = m_buildOrder();
    }
    m_rows = displayRowCount();
    endResetModel();
    // Owners hear of the reset and of the current row that may have moved.
    if (onRowsChanged) onRowsChanged();
    if (onScrolled) onScrolled();
}

void GridModel::activeChanged() { refresh(); }

void GridModel::editingChanged()
{
    // Edit keeps the rows (the row shows its buffer); Insert adds one, a cancelled insert drops it.
    if (displayRowCount() != m_rows) return refresh();
    // Same row count: only the current row's cells are repainted.
    recordChanged(nullptr);
}

void GridModel::dataSetChanged() { refresh(); }

void GridModel::layoutChanged() { refresh(); }

void GridModel::dataSetScrolled(int)
{
    // The row count is synced first, so owners told of the move see the current rows.
    syncRowCount();
    if (onScrolled) onScrolled();
}

void GridModel::recordChanged(db::Field *field)
{
    // Only the current display row is repainted across all columns; onFieldChanged gets the field,
    // or null when called from editingChanged.
    const int row = currentDisplayRow();
    if (row >= 0 && row < m_rows && !m_columns.empty())
        emit dataChanged(index(row, 0), index(row, int(m_columns.size()) - 1));
    if (onFieldChanged) onFieldChanged(field);
}

} // namespace ui
