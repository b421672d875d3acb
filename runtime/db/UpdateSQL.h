#pragma once
// UpdateSQL: the statements that write a query's cached changes. In each, :FIELD binds the field's new
// value and :OLD_FIELD its value as fetched. A statement that is empty or only comments does nothing;
// any other must touch exactly one row ("Update failed" otherwise), so a row changed or deleted by
// someone else since it was read is not silently lost. An anonymous block runs as a block.
#include "core/Component.h"
#include "core/StringList.h"
#include "db/DataSet.h"

namespace db {

class Query;
class Database;

class UpdateSQL : public rt::Component {
    RT_CLASS("TUpdateSQL", rt::Component)

  public:
    explicit UpdateSQL(rt::Component *owner = nullptr) : rt::Component(owner) {}

    rt::StringList &modifySQL() { return m_modify; }
    rt::StringList &insertSQL() { return m_insert; }
    rt::StringList &deleteSQL() { return m_delete; }
    rt::StringList &sql(UpdateKind kind);

    // The query whose changes it writes (set by Query::setUpdateObject).
    Query *dataSet() const { return m_query; }
    void setDataSet(Query *q) { m_query = q; }

    // Writes one change on db (Query's apply step).
    void apply(Database &db, const CachedUpdate &change);
    // Writes the data set's record being applied (for OnUpdateRecord handlers).
    void apply(UpdateKind kind);

  private:
    rt::StringList m_modify, m_insert, m_delete;
    Query *m_query = nullptr;
};

} // namespace db
