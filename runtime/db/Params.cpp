/*
 * Turns parameter values into the text-format WireParam records sent with a statement, and turns
 * text-format column values from a result back into rt::Value. Param::wire chooses the text from
 * the value's runtime type, then chooses the wire type from the declared ParamType. Params keeps
 * the ordered list and matches names case-insensitively. Params::wire builds the records in the
 * order of a statement's own name list. decodeValue maps each type OID to a value, using the local
 * parser for dates and times, and resultValue checks for NULL before it.
 */
#include "db/Params.h"

#include "core/Exception.h"

#include <QLocale>
#include <cstdlib>

namespace db {

namespace {

QByteArray numberText(double d)
{
    // Gives shortest round-trip text, so 0.1 gives "0.1" rather than 17 significant digits.
    // QByteArray::number ignores the workstation locale.
    return QByteArray::number(d, 'g', QLocale::FloatingPointShortest);
}

QByteArray timestampText(const rt::DateTime &d)
{
    return rt::Value(d).toDbText().toLatin1();
}

int digits(const char *p, int n)
{
    // Reads each character as a decimal digit, so "07" gives 7. It does not check the characters;
    // callers test with allDigits where they need to.
    int v = 0;
    for (int i = 0; i < n; ++i)
        v = v * 10 + (p[i] - '0');
    return v;
}

bool allDigits(const char *p, int n)
{
    for (int i = 0; i < n; ++i)
        if (p[i] < '0' || p[i] > '9') return false;
    return true;
}

// "yyyy-mm-dd[ hh:mm:ss[.ffffff]][+zz]" or "hh:mm:ss[.ffffff]" (time only)
rt::Value parseTimestamp(const char *p, int n, bool timeOnly)
{
    // Time parts start at zero, so a date-only text encodes midnight.
    int y = 1899, mo = 12, d = 30, h = 0, mi = 0, s = 0, ms = 0;
    int i = 0;
    if (!timeOnly) {
        if (n < 10 || !allDigits(p, 4) || p[4] != '-' || !allDigits(p + 5, 2) || p[7] != '-' || !allDigits(p + 8, 2))
            return rt::Value(QString::fromUtf8(p, n)); // infinity, BC dates: left as text
        y = digits(p, 4);
        mo = digits(p + 5, 2);
        d = digits(p + 8, 2);
        i = 10;
        // Accepts a space or the ISO 'T' between date and time. A date-only text stops at 10
        // characters, so the time test below fails and midnight is kept.
        if (i < n && (p[i] == ' ' || p[i] == 'T')) ++i;
    }
    // Needs the eight characters "hh:mm:ss" from i. A zone suffix after them is never read.
    if (i + 8 <= n && allDigits(p + i, 2) && p[i + 2] == ':') {
        h = digits(p + i, 2);
        mi = digits(p + i + 3, 2);
        s = digits(p + i + 6, 2);
        i += 8;
        if (i < n && p[i] == '.') {
            ++i;
            int frac = 0, len = 0;
            // Keeps only the first three fraction digits and skips the rest, so ".123456" gives
            // 123 ms. Shorter fractions are scaled up below, so ".5" gives 500.
            while (i < n && p[i] >= '0' && p[i] <= '9') {
                if (len < 3) {
                    frac = frac * 10 + (p[i] - '0');
                    ++len;
                }
                ++i;
            }
            while (len < 3) {
                frac *= 10;
                ++len;
            }
            ms = frac;
        }
    }
    if (timeOnly) return rt::Value(rt::DateTime::encodeTime(h, mi, s, ms));
    rt::DateTime out;
    // An impossible calendar date falls back to the raw text, as malformed input does above.
    if (!rt::DateTime::tryEncodeDate(y, mo, d, out)) return rt::Value(QString::fromUtf8(p, n));
    // A DateTime counts days, so the time of day is added as its fraction of a day.
    return rt::Value(rt::DateTime(out.days() + rt::DateTime::encodeTime(h, mi, s, ms).days()));
}

} // namespace

WireParam Param::wire() const
{
    WireParam w;
    // A blank value returns the default record. Only Date and DateTime parameters also get the
    // timestamp type.
    if (m_value.isBlank()) {
        if (m_type == ParamType::Date || m_type == ParamType::DateTime) w.type = oid::Timestamp;
        return w;
    }
    switch (m_value.type()) {
    case rt::VarType::String: {
        const QString *s = m_value.stringPtr();
        if (s->isEmpty()) { // Oracle's empty string is NULL
            w.null = true;
            return w;
        }
        w.data = s->toUtf8();
        break;
    }
    // Blob and DateTime values return early with a fixed wire type, so the declared type below
    // never applies to them. The one exception is Memo, which sends the bytes as text.
    case rt::VarType::Blob:
        w.data = m_value.toBlob();
        w.binary = true;
        w.type = oid::Bytea;
        w.null = false;
        if (m_type == ParamType::Memo) { // text handed over as bytes
            w.binary = false;
            w.type = oid::Text;
        }
        return w;
    case rt::VarType::DateTime:
        w.data = timestampText(m_value.toDateTime());
        w.type = oid::Timestamp;
        w.null = false;
        return w;
    case rt::VarType::Float:
        w.data = numberText(m_value.toDouble());
        break;
    case rt::VarType::Currency:
        w.data = m_value.toDbText().toLatin1();
        break;
    default:
        w.data = m_value.toDbText().toUtf8();
        break;
    }
    w.null = false;
    // From here only the declared ParamType sets the wire type. Unknown, String and Blob leave it
    // unset, so the server takes the type from the statement.
    switch (m_type) {
    case ParamType::Integer:
        w.type = oid::Int4;
        break;
    case ParamType::LargeInt:
        w.type = oid::Int8;
        break;
    case ParamType::Float:
    case ParamType::Currency:
        w.type = oid::Numeric;
        break;
    case ParamType::Boolean:
        w.type = oid::Bool;
        break;
    case ParamType::Memo:
        w.type = oid::Text;
        break;
    case ParamType::Date:
    case ParamType::DateTime: {
        // a date typed as text: converted here, never by the server's locale
        rt::DateTime d;
        // A string that rt::tryStrToDateTime parses is resent in timestamp notation. Other strings
        // go through unchanged.
        if (m_value.isString() && rt::tryStrToDateTime(*m_value.stringPtr(), d)) w.data = timestampText(d);
        w.type = oid::Timestamp;
        break;
    }
    default:
        break;
    }
    return w;
}

Param *Params::findParam(const QString &name)
{
    // Linear search that ignores case. With equal names, the first one wins.
    for (Param &p : m_items)
        if (p.name().compare(name, Qt::CaseInsensitive) == 0) return &p;
    return nullptr;
}

const Param *Params::findParam(const QString &name) const
{
    return const_cast<Params *>(this)->findParam(name);
}

Param &Params::paramByName(const QString &name)
{
    if (Param *p = findParam(name)) return *p;
    throw rt::DatabaseError(QStringLiteral("Parameter '%1' not found").arg(name));
}

Param &Params::add(const QString &name, ParamType type, ParamDirection dir)
{
    // Appends without checking the name. The returned reference is valid only until the vector
    // grows again.
    m_items.emplace_back(name, type, dir);
    return m_items.back();
}

void Params::setNames(const QStringList &names)
{
    // Builds the new list while the old one is still searched, then replaces it. Direction is
    // copied separately because assign leaves it out.
    std::vector<Param> next;
    next.reserve(size_t(names.size()));
    for (const QString &n : names) {
        Param p(n);
        if (const Param *old = findParam(n)) {
            p.assign(*old);
            p.setParamType(old->paramType());
        }
        next.push_back(std::move(p));
    }
    m_items = std::move(next);
}

void Params::assignValues(const Params &other)
{
    for (Param &p : m_items)
        if (const Param *o = other.findParam(p.name())) p.assign(*o);
}

std::vector<WireParam> Params::wire(const QStringList &names)
{
    std::vector<WireParam> out;
    out.reserve(size_t(names.size()));
    for (const QString &n : names) {
        const Param &p = paramByName(n);
        // "Unbound" means never assigned. A parameter set to Null passes and goes as NULL. Only
        // Input parameters must be bound.
        if (!p.bound() && p.paramType() == ParamDirection::Input)
            throw rt::DatabaseError(QStringLiteral("No value for parameter '%1'").arg(p.name()));
        out.push_back(p.wire());
    }
    return out;
}

rt::Value decodeValue(const char *p, int n, Oid type)
{
    switch (type) {
    case oid::Bool:
        // PostgreSQL's text format writes booleans as 't' or 'f'.
        return rt::Value(n > 0 && p[0] == 't');
    case oid::Int2:
    case oid::Int4:
        return rt::Value(qint32(std::strtol(p, nullptr, 10)));
    case oid::Int8:
    case oid::Oid_:
        return rt::Value(qint64(std::strtoll(p, nullptr, 10)));
    case oid::Float4:
    case oid::Float8:
    case oid::Numeric: {
        // NaN has no numeric counterpart, so it reads as Null.
        if (n == 3 && qstrncmp(p, "NaN", 3) == 0) return rt::Value::null();
        return rt::Value(std::strtod(p, nullptr)); // the server writes numbers with a decimal point
    }
    case oid::Money:
        return rt::Value(QString::fromUtf8(p, n));
    case oid::Timestamp:
    case oid::TimestampTz:
    case oid::Date:
        return parseTimestamp(p, n, false);
    case oid::Time:
        return parseTimestamp(p, n, true);
    case oid::Bytea: {
        size_t len = 0;
        // PQunescapeBytea allocates a decoded copy. QByteArray copies it before PQfreemem releases
        // it.
        unsigned char *bytes = PQunescapeBytea(reinterpret_cast<const unsigned char *>(p), &len);
        QByteArray b(reinterpret_cast<const char *>(bytes), qsizetype(len));
        PQfreemem(bytes);
        return rt::Value::blob(b);
    }
    default:
        // An empty value of any type reaching this default reads as Null.
        if (n == 0) return rt::Value::null();
        return rt::Value(QString::fromUtf8(p, n));
    }
}

rt::Value resultValue(const Result &r, int row, int col)
{
    // libpq returns an empty string for NULL. Without this check it would decode as 0, false or
    // "".
    if (PQgetisnull(r.get(), row, col)) return rt::Value::null();
    return decodeValue(PQgetvalue(r.get(), row, col), PQgetlength(r.get(), row, col), PQftype(r.get(), col));
}

} // namespace db
