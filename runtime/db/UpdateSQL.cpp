/*
 * Writes one cached change through the UpdateSQL statement for its kind. runStatement translates
 * the text, fills each parameter through a reader callback and requires exactly one affected row.
 * The two apply overloads differ only in where the reader gets values: from a CachedUpdate's old
 * and new value lists, or from the query's live fields. paramTypeFor picks the bind type from the
 * field type.
 */
#include "db/UpdateSQL.h"

#include "core/Exception.h"
#include "db/Block.h"
#include "db/Dialect.h"
#include "db/Params.h"
#include "db/Query.h"

#include <functional>

namespace db {

namespace {

// Any field type not listed here, text fields included, binds as String.
ParamType paramTypeFor(FieldType t)
{
    switch (t) {
    case FieldType::Smallint:
    case FieldType::Integer:
    case FieldType::Word:
    case FieldType::AutoInc:
        return ParamType::Integer;
    case FieldType::Largeint:
        return ParamType::LargeInt;
    case FieldType::Float:
    case FieldType::BCD:
    case FieldType::FMTBcd:
        return ParamType::Float;
    case FieldType::Currency:
        return ParamType::Currency;
    case FieldType::Boolean:
        return ParamType::Boolean;
    case FieldType::Date:
    case FieldType::Time:
    case FieldType::DateTime:
        return ParamType::DateTime;
    case FieldType::Blob:
    case FieldType::Graphic:
    case FieldType::Bytes:
        return ParamType::Blob;
    case FieldType::Memo:
        return ParamType::Memo;
    default:
        return ParamType::String;
    }
}

// Reads a field's value: old (as fetched) or new, with the field's type.
using FieldReader = std::function<bool(const QString &field, bool old, Param &out)>;

// `read` fills `p` and returns false when no field has that name; a parameter that no reader can
// fill raises "Field '<name>' not found".
void runStatement(Database &db, const QString &text, const FieldReader &read)
{
    // Empty or comment-only statements return before translation, so they bind nothing and check
    // no row count.
    if (Dialect::isEmptyStatement(text)) return;
    const auto t = Dialect::translate(text);
    Params params;
    for (const QString &name : t->params) {
        Param &p = params.add(name);
        // For :OLD_PRECO the old value of PRECO is tried first; if no PRECO field exists, the
        // whole name OLD_PRECO is read as a new value, so a field really named that way still
        // binds.
        const bool old = name.startsWith(QLatin1String("OLD_"), Qt::CaseInsensitive);
        if (!(old && read(name.mid(4), true, p)) && !read(name, false, p))
            throw rt::DatabaseError(QStringLiteral("Field '%1' not found").arg(old ? name.mid(4) : name));
    }
    // Blocks get the bound parameters but are not held to the one-row rule.
    if (Dialect::isBlock(text)) {
        Block::run(db, text, params);
        return;
    }
    const Result r = db.execute(t->sql.toUtf8(), params.wire(t->params));
    // Zero rows (row gone or changed since fetch) and two or more rows both raise.
    if (r.rowsAffected() != 1) throw rt::DatabaseError(QStringLiteral("Update failed"));
}

} // namespace

rt::StringList &UpdateSQL::sql(UpdateKind kind)
{
    // Any kind other than Insert or Delete selects the modify statement.
    switch (kind) {
    case UpdateKind::Insert:
        return m_insert;
    case UpdateKind::Delete:
        return m_delete;
    default:
        return m_modify;
    }
}

void UpdateSQL::apply(Database &db, const CachedUpdate &change)
{
    const DataSet *ds = change.dataSet();
    runStatement(db, sql(change.kind()).text(), [&](const QString &name, bool old, Param &out) {
        const Field *f = ds->findField(name);
        if (!f) return false;
        out.setDataType(paramTypeFor(f->dataType()));
        // The change's value lists are indexed by the field's position in the data set.
        out.setValue((old ? change.oldValues() : change.newValues()).at(size_t(f->index())));
        return true;
    });
}

void UpdateSQL::apply(UpdateKind kind)
{
    // Raises when setDataSet was never given a query.
    if (!m_query) throw rt::DatabaseError(QStringLiteral("UpdateSQL has no data set"));
    Query *q = m_query;
    runStatement(q->database(), sql(kind).text(), [&](const QString &name, bool old, Param &out) {
        const Field *f = q->findField(name);
        if (!f) return false;
        out.setDataType(paramTypeFor(f->dataType()));
        // Reads the query's current record, so the query must be positioned on the record being
        // applied.
        out.setValue(old ? f->oldValue() : f->value());
        return true;
    });
}

} // namespace db
