/*
 * Keeps a dataset's rows in m_rows, which owns them in storage order, and shows them through
 * m_view, a list of pointers to the rows that pass the filter, kept in sort-key order when keys
 * are set; m_cur indexes m_view. Rows arrive lazily through fetchMoreRows, and ensureRow/fetchAll
 * pull only as many as a caller needs. Edits go into m_buffer until post writes them back, either
 * at once through applyUpdate or, with cached updates, by journaling the row with a copy of its
 * fetched values for applyUpdates, commitUpdates or cancelUpdates. Each change is reported to the
 * attached DataSources through dataEvent, which disableControls can hold back.
 */
#include "db/DataSet.h"

#include "core/Exception.h"
#include "db/DataSet_Filter.h"
#include "db/DataSource.h"

#include <algorithm>

namespace db {

using rt::Value;

// A held row: values are the current values, id comes from m_nextRowId and, paired with the
// address, lets a bookmark tell this row from a later one allocated at the same address.
struct DataSet::Row {
    std::vector<Value> values;
    // Set by markChanged for Modified and Deleted rows, never for Inserted ones; dropped again by
    // commitUpdates and restoreFetched.
    std::unique_ptr<std::vector<Value>> old; // as fetched, while a cached change is pending
    UpdateStatus status = UpdateStatus::Unmodified;
    quint64 id = 0;
};

namespace {
// A function-local static, so the const references handed out for absent rows or fields stay valid
// for the program's lifetime.
const Value &nullValue()
{
    static const Value v = Value::null();
    return v;
}

// Lets the fields read another row for the duration of a scope (filters, apply hooks).
template <typename T>
struct Restore {
    T &ref;
    T saved;
    Restore(T &r, T v) : ref(r), saved(r) { ref = v; }
    ~Restore() { ref = saved; }
};
} // namespace

// The name goes through fieldByName, so an unknown field raises a DatabaseError instead of reading
// a wrong slot.
const Value &CachedUpdate::newValue(const QString &field) const
{
    return m_new->at(size_t(m_dataSet->fieldByName(field)->index()));
}

const Value &CachedUpdate::oldValue(const QString &field) const
{
    return m_old->at(size_t(m_dataSet->fieldByName(field)->index()));
}

DataSet::DataSet(rt::Component *owner) : rt::Component(owner) {}

// m_sources is emptied before the notifications, so any dataEvent raised while the sources react
// reaches nobody.
DataSet::~DataSet()
{
    // no events while going away: the handlers' owner may be half destroyed
    const auto sources = m_sources;
    m_sources.clear();
    for (DataSource *s : sources) {
        s->dataSetDestroyed();
        s->dataEvent(DataEvent::UpdateState, nullptr);
    }
}

// With a dataset named "Orders", "Field 'X' not found" becomes "Orders: Field 'X' not found"; an
// unnamed dataset passes the message unchanged.
void DataSet::raiseError(const QString &message) const
{
    throw rt::DatabaseError(name().isEmpty() ? message : name() + QStringLiteral(": ") + message);
}

void DataSet::checkActive() const
{
    if (m_state == DataSetState::Inactive) raiseError(QStringLiteral("Cannot perform this operation on a closed dataset"));
}

void DataSet::checkCanModify() const
{
    if (!canModifyData()) raiseError(QStringLiteral("Cannot modify a read-only dataset"));
}

// Reports Filter only while rowVisible runs, when both the override row and m_inFilter are set;
// applyUpdates sets only the override row, so the state stays as it is there.
DataSetState DataSet::state() const { return m_overrideRow && m_inFilter ? DataSetState::Filter : m_state; }

void DataSet::setState(DataSetState s)
{
    // Setting the same state again sends no UpdateState event.
    if (s == m_state) return;
    m_state = s;
    dataEvent(DataEvent::UpdateState);
}

void DataSet::dataEvent(DataEvent event, Field *field)
{
    // While controls are disabled events are dropped, but a layout change, or a state change while
    // closed, is remembered so enableControls sends LayoutChange instead of DataSetChange.
    if (m_disableCount > 0) {
        if (event == DataEvent::LayoutChange || (event == DataEvent::UpdateState && m_state == DataSetState::Inactive))
            m_layoutOnEnable = true;
        return;
    }
    if (m_sources.empty()) return;
    // Each source is checked to be still attached before it is called, since an earlier handler
    // may have removed it.
    const auto sources = m_sources; // a handler may detach a source
    for (DataSource *s : sources)
        if (std::find(m_sources.begin(), m_sources.end(), s) != m_sources.end()) s->dataEvent(event, field);
}

void DataSet::disableControls()
{
    // Calls nest; only the outermost call records the state to compare against when the count
    // returns to zero.
    if (m_disableCount++ == 0) {
        m_disabledState = m_state;
        m_layoutOnEnable = false;
    }
}

void DataSet::enableControls()
{
    // Extra calls at zero are ignored; only the call that brings the count to zero notifies, with
    // UpdateState if the state changed meanwhile and then one refresh if the dataset was open both
    // before and now.
    if (m_disableCount == 0 || --m_disableCount > 0) return;
    if (m_disabledState != m_state) dataEvent(DataEvent::UpdateState);
    if (m_disabledState != DataSetState::Inactive && m_state != DataSetState::Inactive)
        dataEvent(m_layoutOnEnable ? DataEvent::LayoutChange : DataEvent::DataSetChange);
}

void DataSet::addDataSource(DataSource *ds)
{
    // A source is listed once even when added twice.
    if (std::find(m_sources.begin(), m_sources.end(), ds) == m_sources.end()) m_sources.push_back(ds);
}

void DataSet::removeDataSource(DataSource *ds) { std::erase(m_sources, ds); }

// ---------------------------------------------------------------------------------------------------
// Fields

Field *DataSet::addField(const QString &name, FieldType type, int size, bool required, bool temporary)
{
    // Fields change only while closed, because held rows and the buffer are indexed by field
    // position.
    if (m_state != DataSetState::Inactive) raiseError(QStringLiteral("Cannot perform this operation on an open dataset"));
    // Names are unique ignoring case: the index map is keyed by the upper-cased name.
    if (findField(name)) raiseError(QStringLiteral("Duplicate field name '%1'").arg(name));
    auto f = std::make_unique<Field>(this, name, type, size);
    f->m_index = int(m_fields.size());
    f->m_required = required;
    f->m_temporary = temporary;
    m_fieldIndex.insert(name.toUpper(), f->m_index);
    m_fields.push_back(std::move(f));
    return m_fields.back().get();
}

void DataSet::dropTemporaryFields()
{
    // Nothing to drop leaves indices and the map as they are.
    if (std::none_of(m_fields.begin(), m_fields.end(), [](const auto &f) { return f->m_temporary; })) return;
    std::erase_if(m_fields, [](const std::unique_ptr<Field> &f) { return f->m_temporary; });
    // Erasing shifts later fields down, so every index and the name map are rebuilt to match the
    // new positions.
    m_fieldIndex.clear();
    for (size_t i = 0; i < m_fields.size(); ++i) {
        m_fields[i]->m_index = int(i);
        m_fieldIndex.insert(m_fields[i]->fieldName().toUpper(), int(i));
    }
}

void DataSet::clearFields()
{
    if (m_state != DataSetState::Inactive) raiseError(QStringLiteral("Cannot perform this operation on an open dataset"));
    m_fields.clear();
    m_fieldIndex.clear();
}

Field *DataSet::findField(const QString &name) const
{
    // Lookup is case-insensitive through the upper-cased key, so "name" finds a field added as
    // "Name".
    auto it = m_fieldIndex.constFind(name.toUpper());
    return it == m_fieldIndex.constEnd() ? nullptr : m_fields[size_t(*it)].get();
}

Field *DataSet::fieldByName(const QString &name) const
{
    Field *f = findField(name);
    if (!f) raiseError(QStringLiteral("Field '%1' not found").arg(name));
    return f;
}

QStringList DataSet::fieldNames() const
{
    QStringList names;
    for (const auto &f : m_fields) names << f->fieldName();
    return names;
}

std::vector<Field *> DataSet::fieldList(const QString &names) const
{
    std::vector<Field *> list;
    // "Id; Name;;" yields the Id and Name fields: entries are trimmed, empty ones skipped, and an
    // unknown name raises.
    for (const QString &n : names.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString t = n.trimmed();
        if (!t.isEmpty()) list.push_back(fieldByName(t));
    }
    return list;
}

const Value &DataSet::activeValue(int field) const
{
    // Order matters: an override row (filtering, apply hooks) wins, then the edit buffer in Edit
    // or Insert, then the current view row; a negative field, no current row or a closed dataset
    // give the shared Null.
    if (field < 0) return nullValue();
    if (m_overrideRow) return m_overrideRow->values[size_t(field)];
    switch (m_state) {
    case DataSetState::Edit:
    case DataSetState::Insert:
        return m_buffer[size_t(field)];
    case DataSetState::Browse:
    case DataSetState::Filter:
        return m_cur >= 0 ? m_view[size_t(m_cur)]->values[size_t(field)] : nullValue();
    case DataSetState::Inactive:
        break;
    }
    return nullValue();
}

Value DataSet::activeOldValue(int field) const
{
    const Row *row = m_overrideRow;
    if (!row) {
        // A record being inserted has no fetched value, and neither has a closed dataset or one
        // with no current row.
        if (m_state == DataSetState::Insert || m_state == DataSetState::Inactive || m_cur < 0) return Value::null();
        row = m_view[size_t(m_cur)];
    }
    if (row->status == UpdateStatus::Inserted) return Value::null();
    // A row with an old copy returns the value as fetched; an unmodified row's current values are
    // its fetched ones.
    return row->old ? (*row->old)[size_t(field)] : row->values[size_t(field)];
}

void DataSet::setActiveValue(Field &f, const Value &v)
{
    if (m_state != DataSetState::Edit && m_state != DataSetState::Insert)
        raiseError(QStringLiteral("Dataset not in edit or insert mode"));
    // This error is thrown directly, so unlike raiseError it carries no dataset-name prefix.
    if (f.readOnly()) throw rt::DatabaseError(QStringLiteral("Field '%1' cannot be modified").arg(f.displayName()));
    Value converted = f.convert(v);
    Value &slot = m_buffer[size_t(f.index())];
    Value previous = std::move(slot);
    // The new value is stored before OnValidate runs so the handler can read it through the field;
    // if the handler throws, the previous value is put back and the exception goes on.
    slot = std::move(converted);
    if (f.OnValidate) {
        try {
            f.OnValidate(f); // sees the new value; a raise refuses it
        } catch (...) {
            m_buffer[size_t(f.index())] = std::move(previous);
            throw;
        }
    }
    // Modified flags are set only after validation passed, then OnChange and a FieldChange event
    // follow.
    f.m_modified = true;
    m_modified = true;
    f.OnChange(f);
    dataEvent(DataEvent::FieldChange, &f);
}

// ---------------------------------------------------------------------------------------------------
// Open and close

void DataSet::open()
{
    if (active()) return;
    BeforeOpen(*this);
    m_allFetched = false;
    try {
        // If opening or parsing the filter throws, the cleanup below closes the source, drops any
        // rows and temporary fields, and marks everything fetched so fetchMore stays inert before
        // the exception goes on.
        doOpen();
        // Sized after doOpen, this all-Null row serves as the old values of an inserted row passed
        // to applyUpdate.
        m_nullRow.assign(m_fields.size(), Value::null());
        if (m_filtered && !m_filterText.isEmpty())
            m_filterExpr = FilterExpression::parse(m_filterText, *this);
    } catch (...) {
        doClose();
        m_rows.clear();
        m_view.clear();
        dropTemporaryFields();
        m_allFetched = true;
        throw;
    }
    // fetchMore refuses an Inactive dataset, so Browse is set silently here before the first
    // fetch.
    m_state = DataSetState::Browse; // rows may be fetched from here on
    if (!m_sortKeys.empty()) {
        // A sorted view needs every row before its order is known.
        fetchAll();
        rebuildView(nullptr);
    }
    ensureRow(0);
    m_cur = m_view.empty() ? -1 : 0;
    m_bof = true;
    m_eof = m_view.empty();
    // Reset to Inactive so that setState(Browse) is a real change and sends the UpdateState event.
    m_state = DataSetState::Inactive;
    setState(DataSetState::Browse);
    AfterOpen(*this);
    if (!m_view.empty()) AfterScroll(*this);
}

void DataSet::close()
{
    if (!active()) return;
    BeforeClose(*this);
    // The edit buffer and any journaled cached changes are discarded without being applied.
    freeBuffer();
    m_modified = false;
    doClose();
    m_journal.clear();
    m_view.clear();
    m_rows.clear();
    m_cur = -1;
    m_bof = m_eof = true;
    m_allFetched = true;
    m_filterExpr.reset();
    dropTemporaryFields();
    // State goes Inactive last, after all rows and temporary fields are gone, so handlers see a
    // fully closed dataset.
    setState(DataSetState::Inactive);
    AfterClose(*this);
}

// ---------------------------------------------------------------------------------------------------
// Rows held and fetched

bool DataSet::fetchMore()
{
    // Once fetchMoreRows reports no more rows, m_allFetched stays set until the next open, so
    // later calls return false without asking again.
    if (m_allFetched || m_state == DataSetState::Inactive) return false;
    if (!fetchMoreRows()) m_allFetched = true;
    return !m_allFetched;
}

void DataSet::fetchAll()
{
    while (fetchMore()) {
    }
}

bool DataSet::ensureRow(int index)
{
    // Counts visible rows, so with a filter a fetch that adds only hidden rows keeps the loop
    // going; ensureRow(0) on an empty result returns false, and a negative index returns false
    // without fetching.
    while (index >= int(m_view.size())) {
        if (!fetchMore()) return false;
    }
    return index >= 0;
}

void DataSet::appendFetchedRow(std::vector<Value> values)
{
    // Short rows are padded with Null and long ones cut to the field count.
    values.resize(m_fields.size(), Value::null());
    auto row = std::make_unique<Row>();
    row->values = std::move(values);
    row->id = m_nextRowId++;
    Row *r = row.get();
    m_rows.push_back(std::move(row));
    // A hidden row is still kept in m_rows, so a later filter change can show it.
    if (rowVisible(*r)) {
        if (m_sortKeys.empty()) m_view.push_back(r);
        else placeInView(r, int(m_view.size()));
    }
}

// These use at(), so a bad index throws std::out_of_range; rowValues below indexes unchecked.
const Value &DataSet::heldValue(int row, int field) const { return m_view.at(size_t(row))->values.at(size_t(field)); }

UpdateStatus DataSet::heldStatus(int row) const { return m_view.at(size_t(row))->status; }

const std::vector<Value> &DataSet::rowValues(int index) const { return m_view[size_t(index)]->values; }

int DataSet::viewIndexOf(const Row *row) const
{
    // The current row is the common case and is checked before a linear search; -1 means the row
    // is not visible.
    if (m_cur >= 0 && m_cur < int(m_view.size()) && m_view[size_t(m_cur)] == row) return m_cur;
    auto it = std::find(m_view.begin(), m_view.end(), row);
    return it == m_view.end() ? -1 : int(it - m_view.begin());
}

size_t DataSet::storageIndexOf(const Row *row, int hint) const
{
    // without filter, order or cached deletions the held rows are the stored rows
    if (hint >= 0 && size_t(hint) < m_rows.size() && m_rows[size_t(hint)].get() == row) return size_t(hint);
    // When the row is not held the result equals m_rows.size().
    auto it = std::find_if(m_rows.begin(), m_rows.end(), [row](const auto &r) { return r.get() == row; });
    return size_t(it - m_rows.begin());
}

bool DataSet::rowLess(const Row *a, const Row *b) const
{
    // The first key that differs decides. With keys Name ascending and Id descending, ("B",2)
    // sorts before ("B",1); rows equal on every key are not less, which keeps stable order.
    for (const SortKey &k : m_sortKeys) {
        int c = rt::compareValues(a->values[size_t(k.field)], b->values[size_t(k.field)], k.caseInsensitive);
        if (c != 0) return k.descending ? c > 0 : c < 0;
    }
    return false;
}

int DataSet::placeInView(Row *row, int preferred)
{
    int idx;
    if (!m_sortKeys.empty()) {
        // upper_bound places the row after rows with equal keys, and the preferred position is
        // ignored while sorted.
        auto it = std::upper_bound(m_view.begin(), m_view.end(), row, [this](const Row *a, const Row *b) { return rowLess(a, b); });
        idx = int(it - m_view.begin());
    } else {
        idx = std::clamp(preferred, 0, int(m_view.size()));
    }
    m_view.insert(m_view.begin() + idx, row);
    // Inserting at or before the current index shifts m_cur so it keeps pointing at the same row.
    if (m_cur >= idx) ++m_cur;
    return idx;
}

void DataSet::removeFromView(Row *row)
{
    int idx = viewIndexOf(row);
    if (idx < 0) return;
    m_view.erase(m_view.begin() + idx);
    // Removing a row before the current one keeps m_cur on the same row; removing the current row
    // leaves m_cur on the next one, or the last one, or -1 when the view empties.
    if (idx < m_cur) --m_cur;
    if (m_cur >= int(m_view.size())) m_cur = int(m_view.size()) - 1;
}

void DataSet::eraseRow(Row *row)
{
    // The view index is taken before removal and used as the storage hint, which is right when
    // view and storage line up.
    const int hint = viewIndexOf(row);
    removeFromView(row);
    // Only changed rows are in the journal, so unmodified rows skip the search.
    if (row->status != UpdateStatus::Unmodified) std::erase(m_journal, row);
    // Erasing from m_rows frees the row, so this must come after every use of the pointer.
    m_rows.erase(m_rows.begin() + std::ptrdiff_t(storageIndexOf(row, hint)));
}

void DataSet::clearRows()
{
    checkActive();
    // A pending edit is cancelled and journaled changes are dropped without being applied.
    cancel();
    m_journal.clear();
    m_view.clear();
    m_rows.clear();
    m_cur = -1;
    m_bof = m_eof = true;
    dataEvent(DataEvent::DataSetChange);
}

void DataSet::rebuildView(const Row *keep)
{
    const int oldCur = m_cur;
    m_view.clear();
    m_view.reserve(m_rows.size());
    for (const auto &r : m_rows)
        if (r->status != UpdateStatus::Deleted && rowVisible(*r)) m_view.push_back(r.get());
    if (!m_sortKeys.empty())
        std::stable_sort(m_view.begin(), m_view.end(), [this](const Row *a, const Row *b) { return rowLess(a, b); });
    m_cur = -1;
    if (keep) {
        auto it = std::find(m_view.begin(), m_view.end(), keep);
        if (it != m_view.end()) m_cur = int(it - m_view.begin());
    }
    // If the kept row is gone the old index is clamped: m_cur 7 with 3 visible rows becomes 2.
    if (m_cur < 0 && !m_view.empty()) m_cur = std::clamp(oldCur, 0, int(m_view.size()) - 1);
}

void DataSet::setSortKeys(std::vector<SortKey> keys)
{
    // On an open dataset a pending edit is posted or cancelled first, since re-sorting moves rows
    // under the buffer.
    if (active()) checkBrowseMode();
    m_sortKeys = std::move(keys);
    if (!active()) return;
    fetchAll();
    const Row *cur = m_cur >= 0 ? m_view[size_t(m_cur)] : nullptr;
    rebuildView(cur);
    dataEvent(DataEvent::DataSetChange);
}

// ---------------------------------------------------------------------------------------------------
// Navigation

void DataSet::scrollTo(int index)
{
    // Does not fire BeforeScroll; callers fire it before choosing the target.
    m_cur = index;
    m_bof = m_eof = false;
    dataEvent(DataEvent::DataSetScroll);
    AfterScroll(*this);
}

void DataSet::first()
{
    checkBrowseMode();
    BeforeScroll(*this);
    ensureRow(0);
    m_cur = m_view.empty() ? -1 : 0;
    m_bof = true;
    m_eof = m_view.empty();
    dataEvent(DataEvent::DataSetScroll);
    AfterScroll(*this);
}

void DataSet::last()
{
    checkBrowseMode();
    BeforeScroll(*this);
    // All rows are fetched so the last index is final; BOF stays false unless the view is empty.
    fetchAll();
    m_cur = int(m_view.size()) - 1;
    m_eof = true;
    m_bof = m_view.empty();
    dataEvent(DataEvent::DataSetScroll);
    AfterScroll(*this);
}

void DataSet::next() { moveBy(1); }

void DataSet::prior() { moveBy(-1); }

int DataSet::moveBy(int distance)
{
    checkBrowseMode();
    BeforeScroll(*this);
    int moved = 0;
    if (distance > 0) {
        // Forward moves stop at the last row: m_cur 3, 5 rows all fetched, distance 4 gives
        // ensureRow(7) false, moved 1, m_cur 4 and EOF set because 1 < 4.
        if (ensureRow(m_cur + distance)) moved = distance;
        else moved = int(m_view.size()) - 1 - m_cur;
        m_cur += moved;
        m_bof = m_view.empty();
        m_eof = moved < distance;
    } else if (distance < 0) {
        // Backward moves stop at row 0: m_cur 2 and distance -5 move by -2 and set BOF; with no
        // current row (m_cur -1) nothing moves and BOF is set.
        moved = std::max(distance, -std::max(m_cur, 0));
        m_cur += moved;
        m_eof = m_view.empty();
        m_bof = moved > distance;
    }
    dataEvent(DataEvent::DataSetScroll);
    AfterScroll(*this);
    return moved;
}

int DataSet::recNo() const
{
    // One-based; while inserting it reports the insert position, and with no current row it is 0.
    if (m_state == DataSetState::Insert) return m_insertPos + 1;
    return m_cur + 1;
}

void DataSet::setRecNo(int recNo)
{
    checkBrowseMode();
    BeforeScroll(*this);
    // A number past the end, or below 1, ends on the last row, because ensureRow fails for both
    // and recNo becomes the row count; an empty view leaves m_cur alone.
    if (!ensureRow(recNo - 1)) recNo = int(m_view.size());
    if (recNo >= 1) m_cur = recNo - 1;
    m_bof = m_eof = m_view.empty();
    dataEvent(DataEvent::DataSetScroll);
    AfterScroll(*this);
}

int DataSet::recordCount()
{
    checkActive();
    // Counts visible rows after fetching everything, so filtered-out and cache-deleted rows are
    // not counted.
    fetchAll();
    return int(m_view.size());
}

bool DataSet::isEmpty()
{
    if (!active()) return true;
    // A record being inserted counts, and otherwise at most one row is fetched to answer.
    if (m_state == DataSetState::Insert) return false;
    return !ensureRow(0);
}

// ---------------------------------------------------------------------------------------------------
// Editing

void DataSet::freeBuffer()
{
    m_buffer.clear();
    // Leaves m_modified to the callers, which each reset it.
    for (auto &f : m_fields) f->m_modified = false;
}

void DataSet::checkBrowseMode()
{
    checkActive();
    // The CheckBrowseMode event lets attached controls push pending text first; then a modified
    // record is posted and an unchanged one cancelled, so navigation never leaves an edit open.
    dataEvent(DataEvent::CheckBrowseMode);
    if (m_state == DataSetState::Edit || m_state == DataSetState::Insert) {
        updateRecord();
        if (m_modified) post();
        else cancel();
    }
}

void DataSet::updateRecord()
{
    if (m_state != DataSetState::Edit && m_state != DataSetState::Insert)
        raiseError(QStringLiteral("Dataset not in edit or insert mode"));
    dataEvent(DataEvent::UpdateRecord);
}

void DataSet::edit()
{
    if (m_state == DataSetState::Edit || m_state == DataSetState::Insert) return;
    checkActive();
    // Editing an empty dataset starts an insert instead.
    if (isEmpty()) {
        insert();
        return;
    }
    checkCanModify();
    BeforeEdit(*this);
    // The buffer starts as a copy of the current row, which stays untouched until post.
    m_buffer = m_view[size_t(m_cur)]->values;
    m_modified = false;
    setState(DataSetState::Edit);
    dataEvent(DataEvent::RecordChange);
    AfterEdit(*this);
}

void DataSet::beginInsertAppend(bool append)
{
    checkBrowseMode();
    checkCanModify();
    BeforeInsert(*this);
    BeforeScroll(*this);
    // Append fetches everything so the insert position is the end of the full view; insert goes
    // before the current row, or at 0 when there is none.
    if (append) fetchAll();
    m_insertAppend = append;
    m_insertPos = append ? int(m_view.size()) : std::max(m_cur, 0);
    m_buffer.assign(m_fields.size(), Value::null());
    for (auto &f : m_fields) f->m_modified = false;
    setState(DataSetState::Insert);
    // If OnNewRecord throws, the dataset returns to Browse with the buffer freed before the
    // exception goes on.
    try {
        OnNewRecord(*this);
    } catch (...) {
        freeBuffer();
        setState(DataSetState::Browse);
        dataEvent(DataEvent::DataSetChange);
        throw;
    }
    m_modified = false; // defaults from OnNewRecord alone do not make the record worth posting
    dataEvent(DataEvent::DataSetChange);
    AfterInsert(*this);
    AfterScroll(*this);
}

void DataSet::insert() { beginInsertAppend(false); }

void DataSet::appendRecord(const std::vector<Value> &values)
{
    append();
    // Values are set by position; extra values are ignored and later fields keep what the new
    // record already holds.
    for (size_t i = 0; i < values.size() && i < m_fields.size(); ++i) m_fields[i]->setValue(values[i]);
    post();
}

void DataSet::insertRecord(const std::vector<Value> &values)
{
    insert();
    for (size_t i = 0; i < values.size() && i < m_fields.size(); ++i) m_fields[i]->setValue(values[i]);
    post();
}

void DataSet::append() { beginInsertAppend(true); }

void DataSet::markChanged(Row *row, UpdateStatus status)
{
    // The first change journals the row once and copies its fetched values, except for an insert,
    // which has none; later changes only turn a row into Deleted, keeping the first copy of old
    // values.
    if (row->status == UpdateStatus::Unmodified) {
        if (status != UpdateStatus::Inserted) row->old = std::make_unique<std::vector<Value>>(row->values);
        m_journal.push_back(row);
        row->status = status;
    } else if (status == UpdateStatus::Deleted) {
        row->status = status;
    }
    // an inserted row stays inserted, a modified one modified
}

void DataSet::post()
{
    checkActive();
    if (m_state != DataSetState::Edit && m_state != DataSetState::Insert) return;
    updateRecord();
    dataEvent(DataEvent::CheckBrowseMode);
    BeforePost(*this);
    for (const auto &f : m_fields)
        if (f->required() && !f->readOnly() && m_buffer[size_t(f->index())].isBlank()) {
            f->focusControl();
            throw rt::DatabaseError(QStringLiteral("Field '%1' must have a value").arg(f->displayName()));
        }

    if (m_state == DataSetState::Edit) {
        Row *row = m_view[size_t(m_cur)];
        // applyUpdate runs before the row is overwritten, so a throw leaves both the row and the
        // buffer intact; with cached updates markChanged must copy the old values before the
        // overwrite.
        if (!m_cachedUpdates) applyUpdate(CachedUpdate(this, UpdateKind::Modify, &m_buffer, &row->values));
        else markChanged(row, UpdateStatus::Modified);
        row->values = std::move(m_buffer);
        // An edited row that no longer passes the filter leaves the view, and in a sorted view it
        // is re-placed by its new keys.
        if (!rowVisible(*row)) {
            removeFromView(row);
        } else if (!m_sortKeys.empty()) {
            removeFromView(row);
            m_cur = placeInView(row, 0);
        }
    } else {
        // The old values passed for an insert are the all-Null row.
        if (!m_cachedUpdates) applyUpdate(CachedUpdate(this, UpdateKind::Insert, &m_buffer, &m_nullRow));
        auto owned = std::make_unique<Row>();
        Row *row = owned.get();
        row->values = std::move(m_buffer);
        row->id = m_nextRowId++;
        if (m_insertAppend || m_insertPos >= int(m_view.size())) {
            m_rows.push_back(std::move(owned));
        } else {
            // The new row is stored before the row at the insert position, so with no filter or
            // order the view and storage stay in the same order.
            size_t at = storageIndexOf(m_view[size_t(m_insertPos)], m_insertPos);
            m_rows.insert(m_rows.begin() + std::ptrdiff_t(at), std::move(owned));
        }
        if (m_cachedUpdates) markChanged(row, UpdateStatus::Inserted);
        if (rowVisible(*row)) {
            m_cur = placeInView(row, m_insertPos);
        } else if (m_cur < 0 && !m_view.empty()) {
            m_cur = 0;
        }
    }
    freeBuffer();
    m_modified = false;
    m_insertPos = -1;
    m_bof = m_eof = m_view.empty();
    setState(DataSetState::Browse);
    dataEvent(DataEvent::DataSetChange);
    AfterPost(*this);
}

void DataSet::cancel()
{
    checkActive();
    if (m_state != DataSetState::Edit && m_state != DataSetState::Insert) return;
    BeforeCancel(*this);
    // The held row was never changed while editing, so dropping the buffer is enough.
    freeBuffer();
    m_modified = false;
    m_insertPos = -1;
    setState(DataSetState::Browse);
    dataEvent(DataEvent::DataSetChange);
    AfterCancel(*this);
}

void DataSet::deleteRecord()
{
    checkActive();
    // Deleting during an insert just abandons the new record.
    if (m_state == DataSetState::Insert) {
        cancel();
        return;
    }
    if (isEmpty()) raiseError(QStringLiteral("Cannot perform this operation on an empty dataset"));
    checkCanModify();
    dataEvent(DataEvent::CheckBrowseMode);
    BeforeDelete(*this);
    BeforeScroll(*this);
    Row *row = m_view[size_t(m_cur)];
    // Without cached updates the delete is applied before anything changes here, so a throw leaves
    // the row in place.
    if (!m_cachedUpdates) applyUpdate(CachedUpdate(this, UpdateKind::Delete, &row->values, &row->values));
    freeBuffer();
    m_modified = false;
    const int at = m_cur;
    // A row inserted under cached updates was never stored, so it is erased outright; any other
    // cached delete stays in m_rows, out of the view, for applyUpdates.
    if (!m_cachedUpdates || row->status == UpdateStatus::Inserted) {
        eraseRow(row);
    } else {
        removeFromView(row);
        markChanged(row, UpdateStatus::Deleted);
    }
    // When the deleted row was the last visible one, one more fetch is tried: at 4 with 4 rows
    // left and another row fetched keeps m_cur at 4, otherwise it becomes 3.
    if (at >= int(m_view.size())) ensureRow(at);
    m_cur = std::min(at, int(m_view.size()) - 1);
    m_bof = m_eof = m_view.empty();
    setState(DataSetState::Browse);
    dataEvent(DataEvent::DataSetChange);
    AfterDelete(*this);
    AfterScroll(*this);
}

void DataSet::replaceCurrentRow(const std::vector<Value> &values)
{
    checkActive();
    if (m_cur < 0) raiseError(QStringLiteral("Cannot perform this operation on an empty dataset"));
    Row *row = m_view[size_t(m_cur)];
    // Writes straight into the held row: no journal entry, status change or applyUpdate; while
    // editing the buffer is updated too so a later post does not restore the old values.
    for (size_t i = 0; i < m_fields.size() && i < values.size(); ++i) {
        row->values[i] = m_fields[i]->convert(values[i]);
        if (m_state == DataSetState::Edit) m_buffer[i] = row->values[i];
    }
    dataEvent(DataEvent::RecordChange);
}

// ---------------------------------------------------------------------------------------------------
// Locate, lookup, bookmarks

int DataSet::findRow(const std::vector<Field *> &fields, const std::vector<Value> &values, LocateOptions options)
{
    // Every field needs exactly one value.
    if (fields.size() != values.size() || fields.empty())
        raiseError(QStringLiteral("Locate needs one value per field"));
    struct Key {
        int field;
        Value value;
        QString text;
        bool isText;
    };
    std::vector<Key> keys;
    for (size_t i = 0; i < fields.size(); ++i) {
        Key k{fields[i]->index(), Value::null(), QString(), isStringType(fields[i]->dataType())};
        if (!values[i].isBlank()) {
            // Text keys are compared as strings; other keys are converted to the field's type
            // first.
            if (k.isText) {
                k.text = values[i].toString();
                k.value = Value(k.text);
            } else {
                try {
                    k.value = fields[i]->convert(values[i]);
                } catch (const rt::Exception &) {
                    return -1; // a key that cannot be a value of the field matches no row
                }
            }
        }
        keys.push_back(std::move(k));
    }
    const Qt::CaseSensitivity cs = options.caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
    // Rows are scanned in view order from the start, fetching as needed, and the first match wins.
    for (int i = 0; ensureRow(i); ++i) {
        const std::vector<Value> &row = rowValues(i);
        bool match = true;
        for (const Key &k : keys) {
            const Value &v = row[size_t(k.field)];
            // A blank key matches only a blank value, and a blank value matches only a blank key.
            if (k.value.isBlank() || v.isBlank()) {
                match = k.value.isBlank() && v.isBlank();
            } else if (k.isText) {
                // A value that is not held as a string never matches a text key; partialKey
                // compares as a prefix under the chosen case rule.
                const QString *s = v.stringPtr();
                match = s && (options.partialKey        ? s->startsWith(k.text, cs)
                              : options.caseInsensitive ? s->compare(k.text, cs) == 0
                                                        : *s == k.text);
            } else {
                match = rt::compareValues(v, k.value) == 0;
            }
            if (!match) break;
        }
        if (match) return i;
    }
    return -1;
}

bool DataSet::locate(const QString &keyFields, const std::vector<Value> &keyValues, LocateOptions options)
{
    // Any pending edit is posted or cancelled first; when nothing matches, the position stays but
    // BeforeScroll has already fired.
    checkBrowseMode();
    const std::vector<Field *> fields = fieldList(keyFields);
    BeforeScroll(*this);
    int i = findRow(fields, keyValues, options);
    if (i < 0) return false;
    scrollTo(i);
    return true;
}

bool DataSet::locate(const QString &keyField, const Value &keyValue, LocateOptions options)
{
    return locate(keyField, std::vector<Value>{keyValue}, options);
}

Value DataSet::lookup(const QString &keyFields, const std::vector<Value> &keyValues, const QString &resultField)
{
    checkActive();
    Field *result = fieldByName(resultField);
    // Searches with default options and leaves the cursor and any edit alone; a Null result cannot
    // be told from a matching row whose field is Null.
    int i = findRow(fieldList(keyFields), keyValues, {});
    return i < 0 ? Value::null() : rowValues(i)[size_t(result->index())];
}

Value DataSet::lookup(const QString &keyField, const Value &keyValue, const QString &resultField)
{
    return lookup(keyField, std::vector<Value>{keyValue}, resultField);
}

Bookmark DataSet::bookmark() const
{
    // No current row, or a closed dataset, gives an empty bookmark.
    if (m_cur < 0 || m_state == DataSetState::Inactive) return {};
    const Row *r = m_view[size_t(m_cur)];
    return Bookmark{r->id, r};
}

bool DataSet::bookmarkValid(const Bookmark &b) const
{
    if (b.isNull()) return false;
    int i = viewIndexOf(static_cast<const Row *>(b.row));
    // The row must still be visible and its id must match, so a row freed and replaced by a new
    // one at the same address is rejected.
    return i >= 0 && m_view[size_t(i)]->id == b.id;
}

void DataSet::gotoBookmark(const Bookmark &b)
{
    checkBrowseMode();
    if (!bookmarkValid(b)) raiseError(QStringLiteral("Record not found"));
    BeforeScroll(*this);
    scrollTo(viewIndexOf(static_cast<const Row *>(b.row)));
}

// ---------------------------------------------------------------------------------------------------
// Filters

bool DataSet::rowVisible(const Row &row)
{
    if (!m_filtered) return true;
    if (!m_filterExpr && !OnFilterRecord) return true;
    // The override makes fields read the candidate row, and state() reports Filter, while the
    // expression and OnFilterRecord run; both are restored even if a handler throws.
    Restore<const Row *> over(m_overrideRow, &row);
    Restore<bool> filtering(m_inFilter, true);
    bool accept = true;
    if (m_filterExpr) accept = m_filterExpr->evaluate(row.values, m_filterOptions);
    // OnFilterRecord runs only for rows the expression accepted and may still reject them.
    if (accept && OnFilterRecord) OnFilterRecord(*this, accept);
    return accept;
}

void DataSet::setFilter(const QString &text)
{
    std::unique_ptr<FilterExpression> expr;
    // The text is parsed before anything is assigned, so a parse error leaves the previous filter
    // in force; on a closed dataset the text is only stored and parsed at open.
    if (active() && m_filtered && !text.trimmed().isEmpty()) expr = FilterExpression::parse(text, *this);
    m_filterText = text;
    if (active() && m_filtered) {
        m_filterExpr = std::move(expr);
        refilter();
    }
}

void DataSet::setFiltered(bool on)
{
    if (on == m_filtered) return;
    // Parsing before the flag changes means a bad filter text leaves filtering off.
    if (active() && on && !m_filterText.trimmed().isEmpty()) m_filterExpr = FilterExpression::parse(m_filterText, *this);
    m_filtered = on;
    if (!on) m_filterExpr.reset();
    if (active()) refilter();
}

void DataSet::setFilterOptions(FilterOptions o)
{
    m_filterOptions = o;
    if (active() && m_filtered) refilter();
}

void DataSet::refilter()
{
    if (!active()) return;
    checkBrowseMode();
    // The view is rebuilt without a kept row and moved to the first row, so the previous position
    // is lost.
    rebuildView(nullptr);
    first();
}

// ---------------------------------------------------------------------------------------------------
// Cached updates

void DataSet::setCachedUpdates(bool on)
{
    if (on == m_cachedUpdates) return;
    // Turning cached updates off discards pending changes instead of applying them.
    if (!on && updatesPending()) cancelUpdates();
    m_cachedUpdates = on;
}

UpdateStatus DataSet::updateStatus() const
{
    if (m_state == DataSetState::Insert) return UpdateStatus::Inserted;
    if (m_overrideRow) return m_overrideRow->status;
    return m_cur >= 0 && m_state != DataSetState::Inactive ? m_view[size_t(m_cur)]->status : UpdateStatus::Unmodified;
}

void DataSet::applyUpdates()
{
    checkActive();
    checkBrowseMode();
    // Entries are applied in the order rows were first changed; the journal and statuses stay
    // until commitUpdates, so a failure part way leaves every change pending.
    const auto journal = m_journal;
    for (Row *row : journal) {
        const UpdateKind kind = row->status == UpdateStatus::Inserted ? UpdateKind::Insert
                              : row->status == UpdateStatus::Deleted  ? UpdateKind::Delete
                                                                      : UpdateKind::Modify;
        const std::vector<Value> *old = row->old ? row->old.get() : &m_nullRow;
        // Fields read the journaled row during the hook, including deleted rows no longer in the
        // view.
        Restore<const Row *> over(m_overrideRow, row);
        if (OnUpdateRecord) {
            UpdateAction action;
            do {
                // The action starts as Fail on every attempt, so the handler must set another one;
                // Retry calls it again, Fail raises an error, Abort throws rt::Abort, and any
                // other action moves to the next row.
                action = UpdateAction::Fail;
                OnUpdateRecord(*this, kind, action);
            } while (action == UpdateAction::Retry);
            if (action == UpdateAction::Fail) raiseError(QStringLiteral("Update failed"));
            if (action == UpdateAction::Abort) throw rt::Abort();
        } else {
            applyUpdate(CachedUpdate(this, kind, &row->values, old));
        }
    }
}

void DataSet::commitUpdates()
{
    checkActive();
    const auto journal = std::move(m_journal);
    m_journal.clear();
    for (Row *row : journal) {
        if (row->status == UpdateStatus::Deleted) {
            // Deleted rows are already out of the view, so erasing them from storage frees them;
            // the rest become unmodified fetched rows.
            m_rows.erase(m_rows.begin() + std::ptrdiff_t(storageIndexOf(row)));
        } else {
            row->status = UpdateStatus::Unmodified;
            row->old.reset();
        }
    }
    dataEvent(DataEvent::DataSetChange);
}

void DataSet::restoreFetched(Row *row)
{
    // Expects an old copy, which every journaled row except an inserted one has.
    row->values = std::move(*row->old);
    row->old.reset();
    row->status = UpdateStatus::Unmodified;
}

void DataSet::cancelUpdates()
{
    checkActive();
    cancel();
    const Row *cur = m_cur >= 0 ? m_view[size_t(m_cur)] : nullptr;
    const auto journal = std::move(m_journal);
    m_journal.clear();
    for (Row *row : journal) {
        // Inserted rows were never stored, so they are removed entirely; if one was current, the
        // rebuilt view falls back to the old index.
        if (row->status == UpdateStatus::Inserted) {
            if (row == cur) cur = nullptr;
            removeFromView(row);
            m_rows.erase(m_rows.begin() + std::ptrdiff_t(storageIndexOf(row)));
            continue;
        }
        restoreFetched(row);
    }
    // Restored values may change filter and order, and cancelled deletions return, so the view is
    // rebuilt around the previous current row.
    rebuildView(cur);
    m_bof = m_eof = m_view.empty();
    dataEvent(DataEvent::DataSetChange);
}

void DataSet::revertRecord()
{
    checkActive();
    cancel();
    // Only the current row is reverted; its journal entry goes, and an inserted row is erased.
    if (m_cur < 0) return;
    Row *row = m_view[size_t(m_cur)];
    if (row->status == UpdateStatus::Unmodified) return;
    if (row->status == UpdateStatus::Inserted) {
        eraseRow(row);
        rebuildView(nullptr);
    } else {
        std::erase(m_journal, row);
        restoreFetched(row);
        rebuildView(row);
    }
    m_bof = m_eof = m_view.empty();
    dataEvent(DataEvent::DataSetChange);
}

} // namespace db
