#pragma once
// MemTable: a data set whose rows live in memory, with the same states, events, filters, bookmarks and
// cached updates as any data set (stand-in for the memory tables of the original component kits).
// Define the fields with addField() while closed, then open() (createDataSet()); closing empties it.
// Indexes order the rows by a field list ("A;B"): setIndexFieldNames() ascending, or addIndex() with
// descending and case-insensitive fields, selected with setIndexName(). Inserted and edited rows take
// their place in the active order when posted.
#include "db/DataSet.h"

namespace db {

struct IndexDef {
    QString name{};
    QString fields{};          // "A;B"
    QString descFields{};      // those of `fields` sorted descending
    QString caseInsFields{};   // those of `fields` compared without case
    bool descending = false;   // every field descending
    bool caseInsensitive = false;
};

class MemTable : public DataSet {
public:
    // `originalClass` is the class name reported (the kit's memory-table class the form used).
    explicit MemTable(rt::Component *owner = nullptr, QString originalClass = QStringLiteral("TMemTable"));

    QString className() const override { return m_className; }
    bool inheritsFrom(const QString &cls) const override;

    void createDataSet() { open(); }
    // Removes every row (the table stays open; no cached changes are kept).
    void emptyTable();
    // Copies the field definitions of another data set (while closed).
    void copyStructure(const DataSet &source);
    // Copies structure and, from the source's first row, every row; opens the table.
    void loadFromDataSet(DataSet &source);

    const QString &indexFieldNames() const { return m_indexFieldNames; }
    void setIndexFieldNames(const QString &fields);
    void addIndex(const IndexDef &def);
    const QString &indexName() const { return m_indexName; }
    void setIndexName(const QString &name);
    // Orders by the fields at once (unnamed index).
    void sortOnFields(const QString &fields, bool caseInsensitive = false, bool descending = false);

    // Finds the row whose index fields equal `values` (one per index field) and moves there.
    bool findKey(const std::vector<rt::Value> &values);

private:
    void applyIndex(const IndexDef &def);
    QString m_className;
    QString m_indexFieldNames;
    QString m_indexName;
    std::vector<IndexDef> m_indexes;
};

} // namespace db
