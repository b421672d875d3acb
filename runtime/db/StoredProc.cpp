/*
 * Looks up a stored routine in pg_catalog and builds its parameters from the argument names, types
 * and modes. It runs the routine as CALL for a procedure or SELECT * FROM for a function.
 * setStoredProcName normalizes the name and marks the routine unprepared. params() prepares on
 * demand once a connected database exists. execProc binds input values as $n and copies output
 * columns, or a function's single result, back into the parameters.
 */
#include "db/StoredProc.h"

#include "core/Exception.h"

namespace db {

namespace {

QString quoteIdent(const QString &s)
{
    // Inner double quotes are doubled, so a"b becomes "a""b".
    QString out = s;
    out.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + out + QLatin1Char('"');
}

// "{a,b,c}" -> a, b, c (the names and modes of pg_proc hold no separators)
QStringList arrayItems(const QString &text)
{
    // Text without room for both braces gives no items. Quoted items lose their surrounding
    // quotes.
    if (text.size() < 2) return {};
    QStringList items = text.mid(1, text.size() - 2).split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (QString &s : items)
        if (s.startsWith(QLatin1Char('"')) && s.endsWith(QLatin1Char('"'))) s = s.mid(1, s.size() - 2);
    return items;
}

ParamType paramTypeForOid(Oid type)
{
    switch (type) {
    case oid::Int2:
    case oid::Int4:
        return ParamType::Integer;
    case oid::Int8:
        return ParamType::LargeInt;
    case oid::Numeric:
    case oid::Float4:
    case oid::Float8:
        return ParamType::Float;
    case oid::Bool:
        return ParamType::Boolean;
    case oid::Date:
    case oid::Timestamp:
    case oid::TimestampTz:
        return ParamType::DateTime;
    case oid::Bytea:
        return ParamType::Blob;
    case oid::Text:
        return ParamType::Memo;
    default:
        return ParamType::String;
    }
}

// pg_type OID of void. A function returning it gets no RESULT parameter.
constexpr Oid VoidOid = 2278;

} // namespace

void StoredProc::setStoredProcName(const QString &name)
{
    if (name == m_name) return;
    m_name = name;
    // A new name forces a fresh catalog lookup on the next params() or execProc().
    m_prepared = false;
    // the package member naming rule: schema.package.member -> schema."package$member"
    QStringList parts = name.split(QLatin1Char('.'));
    for (QString &p : parts) {
        p = p.trimmed();
        // Quoted parts keep their case and unquoted parts are folded to lower case. Hr.Emp_Pkg.Get
        // becomes schema hr and routine emp_pkg$get.
        if (p.startsWith(QLatin1Char('"')) && p.endsWith(QLatin1Char('"')) && p.size() >= 2)
            p = p.mid(1, p.size() - 2);
        else
            p = p.toLower();
    }
    m_schema.clear();
    if (parts.size() == 3) {
        m_schema = parts[0];
        m_routine = parts[1] + QLatin1Char('$') + parts[2];
    } else if (parts.size() == 2) {
        m_schema = parts[0];
        m_routine = parts[1];
    } else {
        m_routine = parts.value(0);
    }
}

QString StoredProc::qualifiedName() const
{
    return (m_schema.isEmpty() ? QString() : quoteIdent(m_schema) + QLatin1Char('.')) + quoteIdent(m_routine);
}

void StoredProc::prepare()
{
    Database &db = database();
    // An empty schema arrives as NULL and selects by search-path visibility. Among overloads, the
    // one with the most arguments wins. proallargtypes also lists OUT arguments; the fallback
    // proargtypes lists only inputs.
    static const char *lookup =
        "SELECT p.prokind, p.proretset, p.prorettype, coalesce(p.proallargtypes, p.proargtypes::oid[]), p.proargmodes, "
        "p.proargnames FROM pg_catalog.pg_proc p JOIN pg_catalog.pg_namespace n ON n.oid = p.pronamespace "
        "WHERE p.proname = $1 AND (n.nspname = $2 OR ($2 IS NULL AND pg_catalog.pg_function_is_visible(p.oid))) "
        "ORDER BY p.pronargs DESC LIMIT 1";
    WireParam routine, schema;
    routine.null = false;
    routine.data = m_routine.toUtf8();
    schema.null = m_schema.isEmpty();
    schema.data = m_schema.toUtf8();
    const Result r = db.execute(lookup, {routine, schema});
    if (r.rows() == 0)
        throw rt::DatabaseError(QStringLiteral("Stored procedure '%1' not found").arg(m_name), QStringLiteral("42883"));

    m_procedure = r.text(0, 0) == QLatin1String("p");
    const bool returnsSet = r.text(0, 1) == QLatin1String("t");
    const Oid returnType = r.text(0, 2).toUInt();
    const QStringList types = arrayItems(r.text(0, 3));
    const QStringList modes = arrayItems(r.text(0, 4));
    const QStringList names = arrayItems(r.text(0, 5));

    Params next;
    bool hasOut = false;
    for (int i = 0; i < types.size(); ++i) {
        const QString mode = modes.value(i, QStringLiteral("i"));
        // Arguments of other modes, variadic included, are treated as inputs.
        if (mode == QLatin1String("t")) continue; // a table function's columns
        const ParamDirection dir = mode == QLatin1String("o")   ? ParamDirection::Output
                                   : mode == QLatin1String("b") ? ParamDirection::InputOutput
                                                                : ParamDirection::Input;
        hasOut = hasOut || dir != ParamDirection::Input;
        // An unnamed argument is named by its position in the full list, so an unnamed third
        // argument becomes P3.
        const QString name = names.value(i).isEmpty() ? QStringLiteral("P%1").arg(i + 1) : names.value(i).toUpper();
        next.add(name, paramTypeForOid(types[i].toUInt()), dir);
    }
    // Only a scalar function with no OUT arguments gets a RESULT parameter, placed first.
    // Functions with OUT arguments return them as named columns.
    if (!m_procedure && !returnsSet && !hasOut && returnType != VoidOid) {
        Params withResult;
        withResult.add(QStringLiteral("RESULT"), paramTypeForOid(returnType), ParamDirection::Result);
        for (int i = 0; i < next.count(); ++i) {
            withResult.add(next[i].name(), next[i].dataType(), next[i].paramType());
        }
        next = withResult;
    }
    for (int i = 0; i < next.count(); ++i)
        if (const Param *old = m_procParams.findParam(next[i].name()); old && old->bound()) next[i].setValue(old->value());
    m_procParams = next;
    m_prepared = true;
}

Params &StoredProc::params()
{
    // Without a registered, connected database, the unprepared list is returned rather than
    // raising.
    if (!m_prepared && !m_name.isEmpty() && Database::find(databaseName()) && database().connected()) prepare();
    return m_procParams;
}

QString StoredProc::argumentList(bool withOut, std::vector<WireParam> *wires) const
{
    QStringList args;
    for (int i = 0; i < m_procParams.count(); ++i) {
        const Param &p = m_procParams[i];
        if (p.paramType() == ParamDirection::Result) continue;
        if (p.paramType() == ParamDirection::Output) {
            if (withOut) args << QStringLiteral("NULL");
            continue;
        }
        if (wires) {
            wires->push_back(p.wire());
            // Placeholders count only bound values, so inputs A and C around OUT B give "$1, NULL,
            // $2" in a CALL.
            args << QLatin1Char('$') + QString::number(wires->size());
        } else {
            // Without wires the arguments are written as :NAME, to be bound through Query's own
            // parameter handling.
            args << QLatin1Char(':') + p.name();
        }
    }
    return args.join(QStringLiteral(", "));
}

QString StoredProc::statementText() const
{
    return QStringLiteral("SELECT * FROM ") + qualifiedName() + QLatin1Char('(') + argumentList(false, nullptr) +
           QLatin1Char(')');
}

void StoredProc::execProc()
{
    if (!m_prepared) prepare();
    Database &db = database();
    // a procedure's OUT arguments are written as NULL in the CALL; a function takes only its inputs
    std::vector<WireParam> wires;
    const QString sql = (m_procedure ? QStringLiteral("CALL ") : QStringLiteral("SELECT * FROM ")) + qualifiedName() +
                        QLatin1Char('(') + argumentList(m_procedure, &wires) + QLatin1Char(')');
    const Result r = db.execute(sql, wires);
    // With no row, output parameters keep their earlier values.
    if (r.rows() == 0) return;
    for (int i = 0; i < m_procParams.count(); ++i) {
        Param &p = m_procParams[i];
        if (p.paramType() == ParamDirection::Result) {
            p.setValue(resultValue(r, 0, 0));
            continue;
        }
        if (p.paramType() == ParamDirection::Input) continue;
        // An output column is matched by name, ignoring case. A parameter with no matching column
        // keeps its value.
        for (int c = 0; c < r.columns(); ++c)
            if (r.columnName(c).compare(p.name(), Qt::CaseInsensitive) == 0) {
                p.setValue(resultValue(r, 0, c));
                break;
            }
    }
}

} // namespace db
