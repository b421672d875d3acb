/*
 * Implements Value's conversions, equality, ordering and arithmetic over its variant. type() is
 * the variant index, so the VarType enum, the variant's alternatives and the typeName table must
 * keep the same order. A conversion that cannot succeed goes through castError, which throws
 * ConvertError. Equality handles mixed kinds itself and otherwise falls back to compareValues,
 * which orders by category first. Arithmetic keeps integers exact while the result fits in 64
 * bits, yields Currency when only integers, booleans and Currency meet, and checks every other
 * double result for finiteness.
 */
#include "core/Value.h"

#include "core/Exception.h"
#include "core/Rounding.h"

#include <cmath>
#include <limits>

namespace rt {

Currency Currency::fromDouble(double v)
{
    // The limit keeps value x 10000 within a qint64. The value is rounded half away from zero to 4
    // decimals before scaling, e.g. 1.23455 becomes 1.2346 and is stored as 12346.
    if (!std::isfinite(v) || std::fabs(v) > 922337203685477.0) throw ConvertError(QStringLiteral("Currency value out of range"));
    return Currency{std::llround(roundHalfAwayFromZero(v, 4) * 10000.0)};
}

namespace {
bool isIntegerKind(VarType t) { return t == VarType::Integer || t == VarType::Int64; }
bool isNumberKind(VarType t) { return isIntegerKind(t) || t == VarType::Float || t == VarType::Currency; }
bool isTrue(const QString &s) { return s.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0; }
bool isFalse(const QString &s) { return s.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0; }

Value integerResult(qint64 v)
{
    // Results are stored in the narrowest kind: an Int64 sum of 5 comes back as an Integer.
    if (v >= std::numeric_limits<qint32>::min() && v <= std::numeric_limits<qint32>::max()) return Value(qint32(v));
    return Value(v);
}
} // namespace

bool Value::isNumeric() const { return isNumberKind(type()); }

QString Value::typeName() const
{
    static const char *names[] = {"Empty", "Null", "Boolean", "Integer", "Int64", "Double", "Currency", "String", "Date", "Array of Byte"};
    // Indexed by the variant's position, so this list must follow the order of m_data's
    // alternatives.
    return QString::fromLatin1(names[m_data.index()]);
}

void Value::castError(const char *to) const
{
    throw ConvertError(QStringLiteral("Could not convert variant of type (%1) into type (%2)").arg(typeName(), QLatin1String(to)));
}

bool Value::toBool() const
{
    switch (type()) {
    case VarType::Unassigned: return false;
    case VarType::Boolean: return std::get<bool>(m_data);
    case VarType::Integer:
    case VarType::Int64:
    case VarType::Float:
    // A number is true when it is nonzero. A string may be True or False in any case, or numeric
    // text. A DateTime, Null or Blob falls through to castError.
    case VarType::Currency: return toDouble() != 0;
    case VarType::String: {
        const QString &s = std::get<QString>(m_data);
        if (isTrue(s)) return true;
        if (isFalse(s)) return false;
        double d;
        if (tryStrToFloat(s, d)) return d != 0;
        break;
    }
    default: break;
    }
    castError("Boolean");
}

qint64 Value::toInt64() const
{
    switch (type()) {
    case VarType::Unassigned: return 0;
    case VarType::Boolean: return std::get<bool>(m_data) ? 1 : 0;
    case VarType::Integer: return std::get<qint32>(m_data);
    case VarType::Int64: return std::get<qint64>(m_data);
    case VarType::Float:
    case VarType::Currency:
    case VarType::DateTime: {
        // nearbyint uses the current rounding mode, which by default rounds halves to even, so 2.5
        // becomes 2. The range test comes before the cast to qint64 because a double outside that
        // range cannot be converted.
        double d = std::nearbyint(toDouble());
        if (d >= -9223372036854775808.0 && d < 9223372036854775808.0) return qint64(d);
        break;
    }
    case VarType::String: {
        qint64 v;
        if (tryStrToInt64(std::get<QString>(m_data), v)) return v;
        break;
    }
    default: break;
    }
    castError("Int64");
}

int Value::toInt() const
{
    qint64 v = toInt64();
    // Values that do not fit in an int are reported as a failed conversion to Integer.
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) castError("Integer");
    return int(v);
}

double Value::toDouble() const
{
    switch (type()) {
    case VarType::Unassigned: return 0;
    case VarType::Boolean: return std::get<bool>(m_data) ? 1 : 0;
    case VarType::Integer: return std::get<qint32>(m_data);
    case VarType::Int64: return double(std::get<qint64>(m_data));
    case VarType::Float: return std::get<double>(m_data);
    case VarType::Currency: return std::get<Currency>(m_data).toDouble();
    case VarType::DateTime: return std::get<DateTime>(m_data).days();
    case VarType::String: {
        double d;
        if (tryStrToFloat(std::get<QString>(m_data), d)) return d;
        break;
    }
    default: break;
    }
    castError("Double");
}

Currency Value::toCurrency() const
{
    if (type() == VarType::Currency) return std::get<Currency>(m_data);
    // Integers are scaled directly, with no trip through double, so large Int64 values keep every
    // digit.
    if (isIntegerKind(type())) return Currency{toInt64() * 10000};
    return Currency::fromDouble(toDouble());
}

DateTime Value::toDateTime() const
{
    switch (type()) {
    case VarType::DateTime: return std::get<DateTime>(m_data);
    case VarType::String: {
        DateTime d;
        if (tryStrToDateTime(std::get<QString>(m_data), d)) return d;
        break;
    }
    case VarType::Blob:
    case VarType::Null: break;
    // Numbers, booleans and Unassigned are read as a day count, so Unassigned becomes DateTime(0).
    default: return DateTime(toDouble());
    }
    castError("Date");
}

QByteArray Value::toBlob() const
{
    switch (type()) {
    case VarType::Unassigned: return {};
    case VarType::Blob: return std::get<QByteArray>(m_data);
    // Strings are converted to their UTF-8 bytes.
    case VarType::String: return std::get<QString>(m_data).toUtf8();
    default: break;
    }
    castError("Array of Byte");
}

QString Value::toString(const FormatSettings &fs) const
{
    switch (type()) {
    case VarType::Unassigned:
    case VarType::Null: return {};
    case VarType::Boolean: return std::get<bool>(m_data) ? QStringLiteral("True") : QStringLiteral("False");
    case VarType::Integer: return QString::number(std::get<qint32>(m_data));
    case VarType::Int64: return QString::number(std::get<qint64>(m_data));
    case VarType::Float: return floatToStr(std::get<double>(m_data), fs);
    case VarType::Currency: return floatToStr(std::get<Currency>(m_data).toDouble(), fs);
    case VarType::String: return std::get<QString>(m_data);
    case VarType::DateTime: return dateTimeToStr(std::get<DateTime>(m_data), fs);
    case VarType::Blob: return QString::fromUtf8(std::get<QByteArray>(m_data));
    }
    return {};
}

QString Value::toDbText() const
{
    // The invariant settings are built once and reused on every call.
    static const FormatSettings invariant = FormatSettings::invariant();
    switch (type()) {
    case VarType::Boolean: return std::get<bool>(m_data) ? QStringLiteral("true") : QStringLiteral("false");
    case VarType::Float:
    case VarType::Currency: return floatToStr(toDouble(), invariant);
    case VarType::DateTime: {
        DateTime d = std::get<DateTime>(m_data);
        int h, n, s, ms;
        d.decodeTime(h, n, s, ms);
        // Milliseconds appear only when they are nonzero.
        return formatDateTime(ms ? QStringLiteral("yyyy-mm-dd hh:nn:ss.zzz") : QStringLiteral("yyyy-mm-dd hh:nn:ss"), d, invariant);
    }
    // A blob is written as lowercase hex after "\x": bytes 0x01 0xAB give "\x01ab".
    case VarType::Blob: return QStringLiteral("\\x") + QString::fromLatin1(std::get<QByteArray>(m_data).toHex());
    default: return toString(invariant);
    }
}

bool Value::operator==(const Value &o) const
{
    const VarType a = type(), b = o.type();
    // When either side is blank, the two are equal only if both have the same kind, so Null never
    // equals Unassigned.
    if (isBlank() || o.isBlank()) return a == b;
    if (a == VarType::String && b == VarType::String) return std::get<QString>(m_data) == std::get<QString>(o.m_data);
    if (a == VarType::Boolean || b == VarType::Boolean) {
        // Two booleans compare directly. A boolean equals a string only when the text is True or
        // False to match, and it never equals a number, so Value(true) == Value(1) is false.
        if (a == b) return std::get<bool>(m_data) == std::get<bool>(o.m_data);
        const Value &s = a == VarType::String ? *this : o;
        const Value &v = a == VarType::String ? o : *this;
        if (s.isString() && v.type() == VarType::Boolean) {
            const QString &t = *s.stringPtr();
            return std::get<bool>(v.m_data) ? isTrue(t) : isFalse(t);
        }
        return false;
    }
    // A blob equals only another blob with the same bytes.
    if (a == VarType::Blob || b == VarType::Blob) return a == b && std::get<QByteArray>(m_data) == std::get<QByteArray>(o.m_data);
    if (a == VarType::String || b == VarType::String) {
        // text against a number or a date: equal when the text reads as the same value
        const Value &s = a == VarType::String ? *this : o;
        const Value &v = a == VarType::String ? o : *this;
        if (v.type() == VarType::DateTime) {
            DateTime d;
            return tryStrToDateTime(*s.stringPtr(), d) && d == std::get<DateTime>(v.m_data);
        }
        double d;
        // The text must parse to the same number: "1.50" equals 1.5, and text that does not parse
        // is never equal.
        return tryStrToFloat(*s.stringPtr(), d) && d == v.toDouble();
    }
    // Only numbers and dates remain here, and they are compared by value.
    return compareValues(*this, o) == 0;
}

int compareValues(const Value &a, const Value &b, bool caseInsensitive)
{
    auto category = [](VarType t) {
        switch (t) {
        case VarType::Unassigned:
        case VarType::Null: return 0;
        case VarType::String: return 2;
        case VarType::Boolean: return 3;
        case VarType::Blob: return 4;
        default: return 1;
        }
    };
    const VarType ta = a.type(), tb = b.type();
    const int ca = category(ta), cb = category(tb);
    // Across categories the order is blanks, then numbers and dates, then strings, then booleans,
    // then blobs.
    if (ca != cb) return ca < cb ? -1 : 1;
    switch (ca) {
    case 0: return 0;
    case 1: {
        // Two integers compare as qint64 and two Currency values by their scaled count, keeping
        // both exact; any other mix is compared as doubles.
        if (isIntegerKind(ta) && isIntegerKind(tb)) {
            qint64 x = a.toInt64(), y = b.toInt64();
            return x < y ? -1 : (x > y ? 1 : 0);
        }
        if (ta == VarType::Currency && tb == VarType::Currency) {
            auto x = a.toCurrency(), y = b.toCurrency();
            return x < y ? -1 : (x > y ? 1 : 0);
        }
        double x = a.toDouble(), y = b.toDouble();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    case 2: {
        int c = QString::compare(*a.stringPtr(), *b.stringPtr(), caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive);
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    case 3: return int(a.toBool()) - int(b.toBool());
    default: {
        QByteArray x = a.toBlob(), y = b.toBlob();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    }
}

namespace {
enum class Op { Add, Sub, Mul };

Value arith(const Value &a, const Value &b, Op op)
{
    // Null or Unassigned on either side gives Null.
    if (a.isBlank() || b.isBlank()) return Value::null();
    const VarType ta = a.type(), tb = b.type();
    if (op == Op::Add && ta == VarType::String && tb == VarType::String) return Value(*a.stringPtr() + *b.stringPtr());
    if (ta == VarType::DateTime || tb == VarType::DateTime) {
        // Date minus date gives a Float day count, and date plus or minus a number stays a date. A
        // product involving a date falls through to plain numbers.
        if (op == Op::Sub && ta == VarType::DateTime && tb == VarType::DateTime) return Value(a.toDouble() - b.toDouble());
        if (op != Op::Mul) return Value(DateTime(op == Op::Add ? a.toDouble() + b.toDouble() : a.toDouble() - b.toDouble()));
    }
    // Booleans count as integers here, so true + 1 gives 2.
    const bool ia = isIntegerKind(ta) || ta == VarType::Boolean, ib = isIntegerKind(tb) || tb == VarType::Boolean;
    if (ia && ib) {
        qint64 x = a.toInt64(), y = b.toInt64(), r;
        bool overflow = op == Op::Add ? __builtin_add_overflow(x, y, &r)
                      : op == Op::Sub ? __builtin_sub_overflow(x, y, &r)
                                      : __builtin_mul_overflow(x, y, &r);
        // On overflow the computation falls through to doubles.
        if (!overflow) return integerResult(r);
    }
    double x = a.toDouble(), y = b.toDouble();
    double r = op == Op::Add ? x + y : op == Op::Sub ? x - y : x * y;
    // Currency mixed with integers or booleans stays Currency, e.g. Currency 1.5 * Integer 3 gives
    // Currency 4.5. Currency with a Float gives a checked Float.
    if ((ta == VarType::Currency || ia) && (tb == VarType::Currency || ib) && (ta == VarType::Currency || tb == VarType::Currency))
        return Value(Currency::fromDouble(r));
    return Value(checkedMoney(r));
}
} // namespace

Value Value::operator+(const Value &o) const { return arith(*this, o, Op::Add); }
Value Value::operator-(const Value &o) const { return arith(*this, o, Op::Sub); }
Value Value::operator*(const Value &o) const { return arith(*this, o, Op::Mul); }

Value Value::operator/(const Value &o) const
{
    // Division always yields a Float, even between integers: 7 / 2 gives 3.5.
    if (isBlank() || o.isBlank()) return null();
    return Value(moneyDivide(toDouble(), o.toDouble()));
}

} // namespace rt
