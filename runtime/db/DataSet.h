#pragma once
// DataSet: rows and fields with a cursor, the record-editing state machine, events, filters, bookmarks
// and cached updates. Query (database rows) and MemTable (memory rows) derive from it.
//
// States: Inactive -> open() -> Browse; edit() -> Edit, insert()/append() -> Insert; post()/cancel()
// -> Browse. Field writes go to an edit buffer; post() runs BeforePost (a raise keeps the state and the
// typed values), checks required fields, stores the row and runs AfterPost. Navigation in Edit or Insert
// first posts the record when it was modified, else cancels it (as the original's browse-mode check).
// Every event runs after the data set's own state is consistent, so handlers may edit, post or move
// the same data set again.
//
// Cached updates (cachedUpdates() on): post and delete only record the change (update status and the
// values as fetched); applyUpdates() hands each changed row, in the order the rows were first changed,
// to OnUpdateRecord when assigned, else to applyUpdate(); a failure leaves every change pending, so a
// later applyUpdates() sends all of them again. commitUpdates() forgets the changes (after success);
// cancelUpdates() brings every row back, deleted ones included. With cached updates off, post() and
// delete() call applyUpdate() at once and keep the state when it raises.
//
// Subclass contract (Query and MemTable):
//  - doOpen(): called by open() after BeforeOpen, state still Inactive. Define the fields with
//    addField(name, type, size, required, /*temporary*/ true) (temporary fields are removed again by
//    close(); fields defined before open stay) and optionally add the first rows with
//    appendFetchedRow(). doClose() releases what doOpen() took; the base drops the rows. If doOpen()
//    raises, the base calls doClose(), drops the temporary fields and rethrows.
//  - appendFetchedRow(values): one value per field, in field order (Field::index()); missing values are
//    Null. Values should already have the field's type (Field::convert() does it).
//  - fetchMoreRows(): called whenever navigation reaches the end of the rows held so far (next(),
//    moveBy(), isEmpty(), first() on an empty set, locate(), lookup()); add at least one row with
//    appendFetchedRow() and return true, or return false when there are no more (it is then not called
//    again until the next open). recordCount(), last(), append(), sorting and fetchAll() read
//    everything. A subclass that must drain its rows early (its connection is needed for another
//    statement) calls fetchAll().
//  - applyUpdate(const CachedUpdate&): writes one change (kind, new values, old values by field index
//    or name) to the store; raise to fail. Called per cached row by applyUpdates() (in the order the
//    rows were first changed), or at once by post()/deleteRecord() when cached updates are off (a raise
//    then keeps the state and the typed values). The default does nothing (memory rows).
//  - canModify(): false makes edit/insert/delete raise "Cannot modify a read-only dataset".
//  - replaceCurrentRow(values): replaces the current row's values in place (a refresh) without marking
//    it modified; the data links are told the record changed.
//  - clearRows(): drops every row held and every pending change at once (emptying a table).
#include "core/Component.h"
#include "core/Event.h"
#include "core/StringList.h"
#include "core/Value.h"
#include "db/Field.h"

#include <QHash>
#include <functional>
#include <memory>
#include <vector>

namespace db {

class DataSource;
class FilterExpression;

enum class DataSetState { Inactive, Browse, Edit, Insert, Filter };
enum class UpdateKind { Modify, Insert, Delete };
enum class UpdateStatus { Unmodified, Modified, Inserted, Deleted };
enum class UpdateAction { Fail, Abort, Skip, Retry, Applied };
// Notifications from a data set to its data sources and links.
enum class DataEvent { FieldChange, RecordChange, DataSetChange, DataSetScroll, LayoutChange, UpdateRecord,
                       UpdateState, CheckBrowseMode, FocusControl };

struct LocateOptions {
    bool caseInsensitive = false;
    bool partialKey = false; // strings match when they start with the key
};

struct FilterOptions {
    bool caseInsensitive = false;
    bool noPartialCompare = false; // a trailing "*" in a string literal is then literal
};

// A remembered row; valid while that row stays in the data set.
struct Bookmark {
    quint64 id = 0;
    const void *row = nullptr;
    bool isNull() const { return row == nullptr; }
    bool operator==(const Bookmark &) const = default;
};

// One change handed to an apply hook.
class CachedUpdate {
public:
    CachedUpdate(const DataSet *ds, UpdateKind kind, const std::vector<rt::Value> *newValues,
                 const std::vector<rt::Value> *oldValues)
        : m_dataSet(ds), m_kind(kind), m_new(newValues), m_old(oldValues) {}
    UpdateKind kind() const { return m_kind; }
    const DataSet *dataSet() const { return m_dataSet; }
    // Values by field index: new ones (for a delete, the row as it stands), old ones (as fetched; Null
    // for an insert).
    const std::vector<rt::Value> &newValues() const { return *m_new; }
    const std::vector<rt::Value> &oldValues() const { return *m_old; }
    // By field name, without case; raises when the field does not exist.
    const rt::Value &newValue(const QString &field) const;
    const rt::Value &oldValue(const QString &field) const;

private:
    const DataSet *m_dataSet;
    UpdateKind m_kind;
    const std::vector<rt::Value> *m_new, *m_old;
};

class DataSet : public rt::Component {
    RT_CLASS("TDataSet", rt::Component)

public:
    explicit DataSet(rt::Component *owner = nullptr);
    ~DataSet() override;

    // --- opening
    void open();
    void close();
    bool active() const { return m_state != DataSetState::Inactive; }
    void setActive(bool on) { on ? open() : close(); }
    DataSetState state() const;

    // --- fields
    // Adds a field definition; raises when a field of that name exists. `temporary` fields (defined by a
    // subclass at open) are removed on close.
    Field *addField(const QString &name, FieldType type, int size = 0, bool required = false, bool temporary = false);
    // Removes every field (only while inactive).
    void clearFields();
    int fieldCount() const { return int(m_fields.size()); }
    Field *field(int i) const { return m_fields.at(size_t(i)).get(); }
    // Case-insensitive; null when absent.
    Field *findField(const QString &name) const;
    // Raises "Field 'X' not found".
    Field *fieldByName(const QString &name) const;
    Field &operator[](const QString &name) const { return *fieldByName(name); }
    QStringList fieldNames() const;

    // --- navigation
    void first();
    void last();
    void next();
    void prior();
    int moveBy(int distance);
    bool eof() const { return m_eof; }
    bool bof() const { return m_bof; }
    // 1-based position of the current row; 0 when empty.
    int recNo() const;
    void setRecNo(int recNo);
    // Every row, fetching what is still pending.
    int recordCount();
    bool isEmpty();

    // --- editing
    void edit();
    void insert();
    void append();
    void post();
    void cancel();
    void deleteRecord();
    // Append or insert, one value per field in field order (fewer values leave the rest Null), post.
    void appendRecord(const std::vector<rt::Value> &values);
    void insertRecord(const std::vector<rt::Value> &values);
    // Asks the data links to put their pending text into the fields.
    void updateRecord();
    // Posts a modified record, cancels an unmodified one.
    void checkBrowseMode();
    bool modified() const { return m_modified; }
    bool readOnly() const { return m_readOnly; }
    void setReadOnly(bool v) { m_readOnly = v; }
    bool canModifyData() const { return !m_readOnly && canModify(); }

    // Several fields separated by ";" with one value each. The cursor moves (with scroll events) only
    // when a row is found.
    bool locate(const QString &keyFields, const std::vector<rt::Value> &keyValues, LocateOptions options = {});
    bool locate(const QString &keyField, const rt::Value &keyValue, LocateOptions options = {});
    // Value of `resultField` in the first row matching, Null when none; the cursor does not move.
    rt::Value lookup(const QString &keyFields, const std::vector<rt::Value> &keyValues, const QString &resultField);
    rt::Value lookup(const QString &keyField, const rt::Value &keyValue, const QString &resultField);

    Bookmark bookmark() const;
    bool bookmarkValid(const Bookmark &b) const;
    // Raises "Record not found" when the row is gone.
    void gotoBookmark(const Bookmark &b);

    // --- filters
    // Expression over field names: = <> < > <= >=, AND, OR, NOT, parentheses, 'text' (a trailing *
    // matches any end), numbers, NULL. Raises when the text does not parse (on setting it while filtered).
    const QString &filter() const { return m_filterText; }
    void setFilter(const QString &text);
    bool filtered() const { return m_filtered; }
    void setFiltered(bool on);
    FilterOptions filterOptions() const { return m_filterOptions; }
    void setFilterOptions(FilterOptions o);
    // Re-evaluates the filter (after OnFilterRecord's criteria changed).
    void refilter();

    // --- data links
    void disableControls();
    void enableControls();
    bool controlsDisabled() const { return m_disableCount > 0; }

    // --- cached updates
    bool cachedUpdates() const { return m_cachedUpdates; }
    // Turning it off cancels pending changes.
    void setCachedUpdates(bool on);
    bool updatesPending() const { return !m_journal.empty(); }
    UpdateStatus updateStatus() const;
    void applyUpdates();
    void commitUpdates();
    void cancelUpdates();
    // Brings the current row back to its fetched values.
    void revertRecord();

    // --- rows held so far (for grids): no fetching, no events.
    int heldRowCount() const { return int(m_view.size()); }
    const rt::Value &heldValue(int row, int field) const;
    UpdateStatus heldStatus(int row) const;
    // 0-based index of the current row in the held rows, -1 when none.
    int currentIndex() const { return m_cur; }
    // Where the record being inserted will go (index in the held rows), -1 outside Insert.
    int insertIndex() const { return m_state == DataSetState::Insert ? m_insertPos : -1; }
    bool allRowsFetched() const { return m_allFetched; }
    // Asks the subclass for more rows; false when there are none.
    bool fetchMore();
    void fetchAll();

    // Replaces the current row's values in place (same field order) without marking it modified.
    void replaceCurrentRow(const std::vector<rt::Value> &values);

    // --- events (the original's names)
    using NotifyEvent = rt::Event<void(DataSet &)>;
    NotifyEvent BeforeOpen, AfterOpen, BeforeClose, AfterClose;
    NotifyEvent BeforeInsert, AfterInsert, BeforeEdit, AfterEdit, BeforePost, AfterPost;
    NotifyEvent BeforeCancel, AfterCancel, BeforeDelete, AfterDelete, BeforeScroll, AfterScroll;
    NotifyEvent OnNewRecord;
    rt::Event<void(DataSet &, bool &accept)> OnFilterRecord;
    // When assigned, applyUpdates() calls it instead of applyUpdate(); the action starts as Fail:
    // Applied or Skip go on, Fail raises "Update failed", Abort raises the silent abort.
    rt::Event<void(DataSet &, UpdateKind, UpdateAction &)> OnUpdateRecord;

    // Internal to the field and data-source classes.
    const rt::Value &activeValue(int field) const;
    void setActiveValue(Field &f, const rt::Value &v);
    rt::Value activeOldValue(int field) const;
    void addDataSource(DataSource *ds);
    void removeDataSource(DataSource *ds);
    [[noreturn]] void raiseError(const QString &message) const;

protected:
    friend class Field;
    struct Row;

    virtual void doOpen() {}
    virtual void doClose() {}
    virtual bool fetchMoreRows() { return false; }
    virtual void applyUpdate(const CachedUpdate &) {}
    virtual bool canModify() const { return true; }

    // Drops every row held (and every pending change) without events per row.
    void clearRows();
    // Adds a row at the end of the held rows (the filter applies).
    void appendFetchedRow(std::vector<rt::Value> values);
    // Held-row order: a comparison over fields (index order); empty means natural order.
    struct SortKey {
        int field;
        bool descending = false;
        bool caseInsensitive = false;
    };
    void setSortKeys(std::vector<SortKey> keys);
    const std::vector<SortKey> &sortKeys() const { return m_sortKeys; }
    // Parses "A;B;C" into fields, raising when one is missing.
    std::vector<Field *> fieldList(const QString &names) const;
    void dataEvent(DataEvent event, Field *field = nullptr);

private:
    void checkActive() const;
    void dropTemporaryFields();
    static void restoreFetched(Row *row);
    void checkCanModify() const;
    void setState(DataSetState s);
    bool ensureRow(int index);
    void beginInsertAppend(bool append);
    bool rowVisible(const Row &row);
    bool rowLess(const Row *a, const Row *b) const;
    void rebuildView(const Row *keep);
    int placeInView(Row *row, int preferred); // returns the row's index
    void removeFromView(Row *row);
    int viewIndexOf(const Row *row) const;
    size_t storageIndexOf(const Row *row, int hint = -1) const;
    void eraseRow(Row *row);
    void markChanged(Row *row, UpdateStatus status);
    void freeBuffer();
    void scrollTo(int index);
    int findRow(const std::vector<Field *> &fields, const std::vector<rt::Value> &values, LocateOptions options);
    const std::vector<rt::Value> &rowValues(int index) const;

    std::vector<std::unique_ptr<Field>> m_fields;
    QHash<QString, int> m_fieldIndex;
    std::vector<std::unique_ptr<Row>> m_rows; // natural order, cached deletions included
    std::vector<Row *> m_view;                // visible rows in navigation order
    std::vector<Row *> m_journal;             // changed rows in the order of their first change
    std::vector<rt::Value> m_buffer;          // edit buffer in Edit/Insert
    std::vector<rt::Value> m_nullRow;
    const Row *m_overrideRow = nullptr;       // row read by the fields while filtering or applying
    DataSetState m_state = DataSetState::Inactive;
    int m_cur = -1;
    int m_insertPos = -1;
    bool m_insertAppend = false;
    bool m_bof = true, m_eof = true;
    bool m_modified = false;
    bool m_readOnly = false;
    bool m_allFetched = true;
    bool m_inNewRecord = false;
    bool m_cachedUpdates = false;
    quint64 m_nextRowId = 1;
    QString m_filterText;
    bool m_filtered = false;
    FilterOptions m_filterOptions;
    std::unique_ptr<FilterExpression> m_filterExpr;
    std::vector<SortKey> m_sortKeys;
    int m_disableCount = 0;
    bool m_layoutOnEnable = false;
    bool m_inFilter = false;
    DataSetState m_disabledState = DataSetState::Inactive;
    std::vector<DataSource *> m_sources;
};

} // namespace db
