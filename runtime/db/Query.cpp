/*
 * Runs a statement of a named Database and feeds its rows into the DataSet one at a time.
 * Parameters are re-read from the text only when it changes. execSQL and doOpen both translate the
 * text through Dialect and bind parameters in the translated list's order. doOpen starts a lazy
 * single-row read and defines fields from the first result; fetchMoreRows pulls later rows, and
 * doClose cancels a read still running. applyUpdates wraps the DataSet's writing of cached changes
 * in a transaction or a savepoint.
 */
#include "db/Query.h"

#include "core/Exception.h"
#include "db/Block.h"
#include "db/Dialect.h"

#include <QSet>

namespace db {

namespace {

// The original driver's mapping: the server had one number type and one date type, so every number
// (integers of expressions such as count(*) included) is a Float field and every date a DateTime field.
// A text column of a table is a CLOB (Memo field); text computed by an expression is a string.
FieldType fieldTypeFor(const Result &r, int col, int &size)
{
    size = 0;
    // For bpchar and varchar the type modifier is the declared length plus 4, so varchar(20)
    // reports 24. A modifier of -1 (no length) gives size 1 for bpchar and 0 for varchar.
    const int typmod = PQfmod(r.get(), col);
    switch (r.columnType(col)) {
    case oid::Int2:
    case oid::Int4:
    case oid::Int8:
    case oid::Oid_:
    case oid::Numeric:
    case oid::Float4:
    case oid::Float8:
        return FieldType::Float;
    case oid::Money:
        return FieldType::Currency;
    case oid::Bool:
        return FieldType::Boolean;
    case oid::Timestamp:
    case oid::TimestampTz:
    case oid::Date:
        return FieldType::DateTime;
    case oid::Time:
        return FieldType::Time;
    case oid::Bytea:
        return FieldType::Blob;
    case oid::Text:
        // A text column that comes from a table becomes Memo. An expression has InvalidOid as its
        // table and stays String.
        return PQftable(r.get(), col) != InvalidOid ? FieldType::Memo : FieldType::String;
    case oid::BpChar:
        size = typmod > 4 ? typmod - 4 : 1;
        return FieldType::FixedChar;
    case oid::Varchar:
        size = typmod > 4 ? typmod - 4 : 0;
        return FieldType::String;
    default:
        return FieldType::String;
    }
}

// Oracle reports unquoted names upper-case; a name PostgreSQL gives with capitals was quoted as written.
QString reportedName(const QString &serverName)
{
    // A name with any capital is kept as sent. "emp_no" is reported as "EMP_NO".
    for (QChar c : serverName)
        if (c.isUpper()) return serverName;
    return serverName.toUpper();
}

} // namespace

Query::Query(rt::Component *owner) : DataSet(owner) {}

Query::~Query()
{
    // A destructor must not throw, so errors from close are swallowed.
    try {
        close();
    } catch (...) {
    }
    // Cancels a lazy read still registered for this query, so the connection is not left reading
    // for a destroyed object.
    if (m_openOn && m_openOn->lazyOpen(this)) m_openOn->cancelLazy(this);
}

void Query::syncParams()
{
    const QString text = statementText();
    // setNames keeps the type, direction and value of names that survive.
    if (m_parsed && text == m_parsedText) return;
    m_params.setNames(Dialect::translate(text)->params);
    m_parsedText = text;
    m_parsed = true;
}

Params &Query::params()
{
    syncParams();
    return m_params;
}

Database &Query::database() const
{
    return Database::byName(m_databaseName);
}

void Query::setUpdateObject(UpdateSQL *u)
{
    if (m_updateObject && m_updateObject.get() != u) m_updateObject->setDataSet(nullptr);
    m_updateObject = u;
    if (u) u->setDataSet(this);
}

void Query::execSQL()
{
    Params &ps = params();
    const QString text = statementText();
    Database &db = database();
    // Anonymous blocks go to Block, which binds the parameters itself.
    if (Dialect::isBlock(text)) {
        m_rowsAffected = Block::run(db, text, ps);
        return;
    }
    const auto t = Dialect::translate(text);
    const Result r = db.execute(t->sql.toUtf8(), ps.wire(t->params));
    m_rowsAffected = r.rowsAffected();
}

void Query::doOpen()
{
    Params &ps = params();
    const QString text = statementText();
    // A block yields no cursor.
    if (Dialect::isBlock(text)) raiseError(QStringLiteral("Error creating cursor handle"));
    const auto t = Dialect::translate(text);
    Database &db = database();
    db.beginLazy(t->sql.toUtf8(), ps.wire(t->params), this);
    // Set before the first fetch. If that fetch throws, the field is cleared again; any later
    // failure goes through doClose, which also cancels the read.
    m_openOn = &db;
    Result first;
    try {
        first = db.nextLazy(this);
    } catch (...) {
        m_openOn = nullptr;
        throw;
    }
    try {
        if (first.status() != PGRES_SINGLE_TUPLE && first.status() != PGRES_TUPLES_OK)
            raiseError(QStringLiteral("Error creating cursor handle"));
        defineFields(first);
        // TUPLES_OK means an empty result: fields are defined but no row is appended.
        if (first.status() == PGRES_SINGLE_TUPLE) appendRow(first);
    } catch (...) {
        doClose();
        throw;
    }
}

void Query::defineFields(const Result &r)
{
    QStringList names;
    QSet<QString> used;
    for (int c = 0; c < r.columns(); ++c) {
        const QString base = reportedName(r.columnName(c));
        QString name = base;
        // Duplicates are compared ignoring case, so two ID columns become ID and ID_1.
        for (int n = 1; used.contains(name.toUpper()); ++n)
            name = base + QLatin1Char('_') + QString::number(n);
        used.insert(name.toUpper());
        names << name;
    }
    // Fields are created only when none exist. Predefined fields are matched to columns by name,
    // and a field with no matching column reads Null.
    if (fieldCount() == 0) {
        for (int c = 0; c < r.columns(); ++c) {
            int size = 0;
            const FieldType type = fieldTypeFor(r, c, size);
            addField(names[c], type, size, false, true);
        }
    }
    m_columnOfField.assign(size_t(fieldCount()), -1);
    m_floatField.assign(size_t(fieldCount()), false);
    for (int f = 0; f < fieldCount(); ++f) {
        m_floatField[size_t(f)] = field(f)->dataType() == FieldType::Float;
        for (int c = 0; c < names.size(); ++c)
            if (names[c].compare(field(f)->fieldName(), Qt::CaseInsensitive) == 0) {
                m_columnOfField[size_t(f)] = c;
                break;
            }
    }
}

void Query::appendRow(const Result &r)
{
    std::vector<rt::Value> values(m_columnOfField.size());
    for (size_t f = 0; f < m_columnOfField.size(); ++f) {
        const int c = m_columnOfField[f];
        values[f] = c < 0 ? rt::Value::null() : resultValue(r, 0, c);
        // Integers read into a Float field become doubles, so count(*) arrives as Float.
        if (m_floatField[f] && (values[f].type() == rt::VarType::Integer || values[f].type() == rt::VarType::Int64))
            values[f] = rt::Value(values[f].toDouble());
    }
    appendFetchedRow(std::move(values));
}

bool Query::fetchMoreRows()
{
    if (!m_openOn || !m_openOn->lazyOpen(this)) return false;
    const Result r = m_openOn->nextLazy(this);
    // Any status other than a single row, such as the closing TUPLES_OK, ends the fetching.
    if (r.status() != PGRES_SINGLE_TUPLE) return false;
    appendRow(r);
    return true;
}

void Query::finishFetch()
{
    // Reads every remaining row into this data set rather than dropping it.
    fetchAll();
}

void Query::doClose()
{
    if (m_openOn && m_openOn->lazyOpen(this)) m_openOn->cancelLazy(this);
    m_openOn = nullptr;
    m_columnOfField.clear();
}

bool Query::canModify() const
{
    return cachedUpdates() && m_updateObject;
}

void Query::applyUpdate(const CachedUpdate &u)
{
    if (!m_updateObject) raiseError(QStringLiteral("Cannot modify a read-only dataset"));
    m_updateObject->apply(database(), u);
}

void Query::applyUpdates()
{
    Database &db = database();
    // A pending lazy read must finish before other statements run on the connection.
    db.finishPendingFetch();
    // Inside the caller's transaction a savepoint is used, so a failure undoes only this apply.
    const bool own = !db.inTransaction();
    if (own)
        db.startTransaction();
    else
        db.execute("SAVEPOINT rt_apply");
    try {
        DataSet::applyUpdates();
    } catch (...) {
        // Rollback errors are swallowed so that the first exception is the one rethrown.
        try {
            if (own) {
                db.rollback();
            } else {
                db.execute("ROLLBACK TO SAVEPOINT rt_apply");
                db.execute("RELEASE SAVEPOINT rt_apply");
            }
        } catch (...) {
        }
        throw;
    }
    if (own)
        db.commit();
    else
        db.execute("RELEASE SAVEPOINT rt_apply");
}

} // namespace db
