/*
 * Implements MemTable's class identity, emptying, copying of structure and rows from another data
 * set, and index selection. setIndexFieldNames(), setIndexName() and sortOnFields() each build or
 * look up an IndexDef and pass it to applyIndex(), which turns it into sort keys on the base
 * DataSet. addIndex() only stores definitions; they take effect when selected by name. findKey()
 * needs active sort keys and forwards to locate().
 */
#include "db/MemTable.h"

#include "core/Exception.h"

namespace db {

MemTable::MemTable(rt::Component *owner, QString originalClass) : DataSet(owner), m_className(std::move(originalClass)) {}

bool MemTable::inheritsFrom(const QString &cls) const
{
    // Matches the reported class name or any name the base data set accepts.
    return cls.compare(m_className, Qt::CaseInsensitive) == 0 || DataSet::inheritsFrom(cls);
}

void MemTable::emptyTable()
{
    if (!active()) return;
    fetchAll();
    clearRows();
}

void MemTable::copyStructure(const DataSet &source)
{
    clearFields();
    for (int i = 0; i < source.fieldCount(); ++i) {
        const Field *f = source.field(i);
        Field *n = addField(f->fieldName(), f->dataType(), f->size(), f->required());
        n->setDisplayLabel(f->displayLabel());
        n->setDisplayFormat(f->displayFormat());
        n->setVisible(f->visible());
    }
}

void MemTable::loadFromDataSet(DataSet &source)
{
    // The table is closed before copyStructure() clears the fields and reopened before rows are
    // appended.
    close();
    copyStructure(source);
    open();
    // Controls of both data sets stay disabled while the loop moves the source and appends; the
    // catch re-enables both before rethrowing so neither is left disabled.
    disableControls();
    source.disableControls();
    try {
        // The source is left at its end; only this table returns to its first row.
        for (source.first(); !source.eof(); source.next()) {
            std::vector<rt::Value> values;
            values.reserve(size_t(source.fieldCount()));
            for (int i = 0; i < source.fieldCount(); ++i) values.push_back(source.field(i)->value());
            appendFetchedRow(std::move(values));
        }
    } catch (...) {
        source.enableControls();
        enableControls();
        throw;
    }
    source.enableControls();
    enableControls();
    first();
}

void MemTable::applyIndex(const IndexDef &def)
{
    // Field names are trimmed and compared without case; with fields "A;B" and descFields "B", A
    // sorts ascending and B descending.
    const QStringList desc = def.descFields.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    const QStringList ci = def.caseInsFields.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    auto contains = [](const QStringList &l, const QString &n) { return l.contains(n.trimmed(), Qt::CaseInsensitive); };
    std::vector<SortKey> keys;
    for (Field *f : fieldList(def.fields))
        keys.push_back(SortKey{f->index(), def.descending || contains(desc, f->fieldName()),
                               def.caseInsensitive || contains(ci, f->fieldName())});
    setSortKeys(std::move(keys));
}

void MemTable::setIndexFieldNames(const QString &fields)
{
    m_indexFieldNames = fields;
    // Setting field names and selecting a named index each clear the other, so only one describes
    // the current order.
    m_indexName.clear();
    IndexDef def;
    def.fields = fields;
    applyIndex(def);
}

void MemTable::addIndex(const IndexDef &def)
{
    // A definition with the same name, compared without case, is replaced; the active order does
    // not change.
    std::erase_if(m_indexes, [&](const IndexDef &d) { return d.name.compare(def.name, Qt::CaseInsensitive) == 0; });
    m_indexes.push_back(def);
}

void MemTable::setIndexName(const QString &name)
{
    if (name.isEmpty()) {
        m_indexName.clear();
        setSortKeys({});
        return;
    }
    for (const IndexDef &d : m_indexes)
        if (d.name.compare(name, Qt::CaseInsensitive) == 0) {
            m_indexName = d.name;
            m_indexFieldNames.clear();
            applyIndex(d);
            return;
        }
    // An unknown name raises and leaves the current order as it was.
    raiseError(QStringLiteral("Index '%1' not found").arg(name));
}

void MemTable::sortOnFields(const QString &fields, bool caseInsensitive, bool descending)
{
    IndexDef def;
    def.fields = fields;
    def.caseInsensitive = caseInsensitive;
    def.descending = descending;
    m_indexName.clear();
    m_indexFieldNames = fields;
    applyIndex(def);
}

bool MemTable::findKey(const std::vector<rt::Value> &values)
{
    if (sortKeys().empty()) raiseError(QStringLiteral("No index currently active"));
    QStringList names;
    // One name is taken per given value, up to the number of sort keys: with keys A;B and one
    // value, locate("A", [v]) runs, and extra values are ignored.
    for (size_t i = 0; i < sortKeys().size() && i < values.size(); ++i) names << field(sortKeys()[i].field)->fieldName();
    std::vector<rt::Value> keys(values.begin(), values.begin() + std::ptrdiff_t(names.size()));
    return locate(names.join(QLatin1Char(';')), keys);
}

} // namespace db
