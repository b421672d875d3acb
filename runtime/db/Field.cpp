/*
 * Maps field data types to class names and type families, and implements the reading, writing,
 * converting and text presentation of a Field. A field holds no value of its own: value(),
 * setValue(), oldValue() and focusControl() forward to the owning DataSet, using the field's index
 * or the field itself. convert() turns an incoming value into what the field's type stores,
 * raising on out-of-range integers, non-finite floats or unmatched boolean texts. The As* readers
 * give a zero-like default for Null and parse string values directly, while text() and
 * displayText() prefer OnGetText, then a format, then asString().
 */
#include "db/Field.h"

#include "core/Exception.h"
#include "db/DataSet.h"

#include <cmath>

namespace db {

using rt::Value;

QString fieldClassName(FieldType type)
{
    // Every enumerator has a case, so the return after the switch is reached only for a value
    // outside the listed enumerators, such as one cast from an integer.
    switch (type) {
    case FieldType::Unknown: return QStringLiteral("TField");
    case FieldType::String:
    case FieldType::FixedChar: return QStringLiteral("TStringField");
    case FieldType::WideString: return QStringLiteral("TWideStringField");
    case FieldType::Smallint: return QStringLiteral("TSmallintField");
    case FieldType::Integer: return QStringLiteral("TIntegerField");
    case FieldType::Word: return QStringLiteral("TWordField");
    case FieldType::AutoInc: return QStringLiteral("TAutoIncField");
    case FieldType::Largeint: return QStringLiteral("TLargeintField");
    case FieldType::Boolean: return QStringLiteral("TBooleanField");
    case FieldType::Float: return QStringLiteral("TFloatField");
    case FieldType::Currency: return QStringLiteral("TCurrencyField");
    case FieldType::BCD: return QStringLiteral("TBCDField");
    case FieldType::FMTBcd: return QStringLiteral("TFMTBCDField");
    case FieldType::Date: return QStringLiteral("TDateField");
    case FieldType::Time: return QStringLiteral("TTimeField");
    case FieldType::DateTime: return QStringLiteral("TDateTimeField");
    case FieldType::Blob: return QStringLiteral("TBlobField");
    case FieldType::Memo: return QStringLiteral("TMemoField");
    case FieldType::Graphic: return QStringLiteral("TGraphicField");
    case FieldType::Bytes: return QStringLiteral("TBytesField");
    }
    return QStringLiteral("TField");
}

bool isNumericType(FieldType t)
{
    switch (t) {
    case FieldType::Smallint: case FieldType::Integer: case FieldType::Word: case FieldType::AutoInc:
    case FieldType::Largeint: case FieldType::Float: case FieldType::Currency: case FieldType::BCD:
    case FieldType::FMTBcd: return true;
    default: return false;
    }
}

bool isStringType(FieldType t)
{
    return t == FieldType::String || t == FieldType::FixedChar || t == FieldType::WideString || t == FieldType::Memo;
}

bool isDateTimeType(FieldType t) { return t == FieldType::Date || t == FieldType::Time || t == FieldType::DateTime; }

bool isBlobType(FieldType t)
{
    return t == FieldType::Blob || t == FieldType::Memo || t == FieldType::Graphic || t == FieldType::Bytes;
}

namespace {
// The original class chain of a data type, most derived first.
QStringList classChain(FieldType t)
{
    // The chain always ends with "TField"; for example Currency gives TCurrencyField, TFloatField,
    // TNumericField, TField.
    QStringList chain{fieldClassName(t)};
    switch (t) {
    case FieldType::WideString: chain << QStringLiteral("TStringField"); break;
    case FieldType::Smallint: case FieldType::Word: case FieldType::AutoInc:
        chain << QStringLiteral("TIntegerField") << QStringLiteral("TNumericField"); break;
    case FieldType::Integer: case FieldType::Largeint: case FieldType::Float: case FieldType::BCD:
    case FieldType::FMTBcd: chain << QStringLiteral("TNumericField"); break;
    case FieldType::Currency: chain << QStringLiteral("TFloatField") << QStringLiteral("TNumericField"); break;
    case FieldType::Date: case FieldType::Time: chain << QStringLiteral("TDateTimeField"); break;
    case FieldType::Memo: case FieldType::Graphic: chain << QStringLiteral("TBlobField"); break;
    case FieldType::Bytes: chain << QStringLiteral("TBinaryField"); break;
    default: break;
    }
    chain << QStringLiteral("TField");
    return chain;
}
} // namespace

Field::Field(DataSet *dataSet, const QString &fieldName, FieldType type, int size)
    : m_dataSet(dataSet), m_fieldName(fieldName), m_type(type), m_size(size)
{
}

Field::~Field() = default;

bool Field::inheritsFrom(const QString &cls) const
{
    // Names are compared without case, so a Smallint field answers true to "tnumericfield"; names
    // outside the field chain get the base class's answer.
    for (const QString &c : classChain(m_type))
        if (c.compare(cls, Qt::CaseInsensitive) == 0) return true;
    return rt::Component::inheritsFrom(cls);
}

// m_index is assigned by DataSet, a friend class, and stays -1 until then.
const Value &Field::value() const { return m_dataSet->activeValue(m_index); }

void Field::setValue(const Value &v) { m_dataSet->setActiveValue(*this, v); }

void Field::focusControl() { m_dataSet->dataEvent(DataEvent::FocusControl, this); }

rt::Value Field::oldValue() const { return m_dataSet->activeOldValue(m_index); }

Value Field::convert(const Value &v) const
{
    // Blank values and empty strings both become Null before the type is looked at, so even a
    // String field never stores "".
    if (v.isBlank()) return Value::null();
    const QString *text = v.stringPtr();
    if (text && text->isEmpty()) return Value::null(); // "" is Null, as the server sees it
    switch (m_type) {
    case FieldType::String: case FieldType::FixedChar: case FieldType::WideString: case FieldType::Memo:
        return text ? v : Value(v.toString());
    case FieldType::Smallint: case FieldType::Integer: case FieldType::Word: case FieldType::AutoInc: {
        // Text is parsed and other values converted to 64 bits, and the range is checked before
        // narrowing to int, so 40000 written to a Smallint raises instead of wrapping.
        qint64 i = text ? rt::strToInt64(*text) : v.toInt64();
        qint64 lo = -2147483648LL, hi = 2147483647LL;
        // Integer and AutoInc keep the full 32-bit range; only Smallint and Word narrow it.
        if (m_type == FieldType::Smallint) { lo = -32768; hi = 32767; }
        if (m_type == FieldType::Word) { lo = 0; hi = 65535; }
        if (i < lo || i > hi)
            throw rt::DatabaseError(QStringLiteral("%1 is not a valid value for field '%2'. The allowed range is %3 to %4")
                                        .arg(i).arg(displayName()).arg(lo).arg(hi));
        return Value(int(i));
    }
    case FieldType::Largeint:
        // Largeint has no range check beyond what the conversion itself does.
        return Value(text ? rt::strToInt64(*text) : v.toInt64());
    case FieldType::Float: case FieldType::Currency: case FieldType::BCD: case FieldType::FMTBcd: {
        // All four decimal types are stored as double; NaN or infinity from parsing or conversion
        // is refused.
        double d = text ? rt::strToFloat(*text) : v.toDouble();
        if (!std::isfinite(d)) throw rt::ConvertError(QStringLiteral("Invalid floating point operation"));
        return Value(d);
    }
    case FieldType::Date:
        // Date keeps only the date part and Time only the time part of whatever was given.
        return Value((text ? rt::strToDate(*text) : v.toDateTime()).datePart());
    case FieldType::Time:
        return Value((text ? rt::strToTime(*text) : v.toDateTime()).timePart());
    case FieldType::DateTime:
        return Value(text ? rt::strToDateTime(*text) : v.toDateTime());
    case FieldType::Boolean: {
        if (!text) return Value(v.toBool());
        const QStringList values = m_displayValues.split(QLatin1Char(';'));
        const QString t = text->trimmed();
        // Index 0 of DisplayValues means true and index 1 false, and the trimmed input only has to
        // be a case-insensitive prefix: with "True;False", "t" gives true, "FA" gives false and
        // "yes" raises; empty entries never match.
        for (int b = 0; b < 2 && b < values.size(); ++b)
            if (!values[b].isEmpty() && values[b].startsWith(t, Qt::CaseInsensitive)) return Value(b == 0);
        throw rt::ConvertError(QStringLiteral("'%1' is not a valid boolean value for field '%2'").arg(*text, displayName()));
    }
    // Memo is handled with the strings above, so only these three types become blobs.
    case FieldType::Blob: case FieldType::Graphic: case FieldType::Bytes:
        return Value::blob(v.toBlob());
    case FieldType::Unknown:
        break;
    }
    // Unknown fields store the value unchanged.
    return v;
}

QString Field::asString() const
{
    const Value &v = value();
    if (v.isBlank()) return {};
    switch (m_type) {
    case FieldType::Date: return rt::dateToStr(v.toDateTime());
    case FieldType::Time: return rt::timeToStr(v.toDateTime());
    case FieldType::Boolean: {
        const QStringList values = m_displayValues.split(QLatin1Char(';'));
        // values.value() yields an empty string when DisplayValues has no second entry, so false
        // then reads as "".
        return values.value(v.toBool() ? 0 : 1);
    }
    default: return v.toString();
    }
}

double Field::asFloat() const
{
    const Value &v = value();
    if (v.isBlank()) return 0;
    // A string value, as in a String field, is parsed rather than converted.
    if (const QString *s = v.stringPtr()) return rt::strToFloat(*s);
    return v.toDouble();
}

int Field::asInteger() const
{
    const Value &v = value();
    if (v.isBlank()) return 0;
    if (const QString *s = v.stringPtr()) return rt::strToInt(*s);
    return v.toInt();
}

qint64 Field::asLargeInt() const
{
    const Value &v = value();
    if (v.isBlank()) return 0;
    if (const QString *s = v.stringPtr()) return rt::strToInt64(*s);
    return v.toInt64();
}

rt::DateTime Field::asDateTime() const
{
    const Value &v = value();
    if (v.isBlank()) return rt::DateTime();
    if (const QString *s = v.stringPtr()) return rt::strToDateTime(*s);
    return v.toDateTime();
}

bool Field::asBoolean() const
{
    const Value &v = value();
    // Unlike convert(), no DisplayValues matching happens here; a stored value is converted with
    // toBool.
    return v.isBlank() ? false : v.toBool();
}

QByteArray Field::asBytes() const
{
    const Value &v = value();
    return v.isBlank() ? QByteArray() : v.toBlob();
}

QString Field::text() const
{
    if (OnGetText) {
        QString t;
        // The event takes a non-const Field, so the const is cast away; false tells the handler
        // the text is for editing.
        const_cast<Field *>(this)->OnGetText(*const_cast<Field *>(this), t, false);
        return t;
    }
    // EditFormat applies only to non-null numeric fields; everything else goes through asString().
    if (!isNull() && isNumericType(m_type) && !m_editFormat.isEmpty()) return rt::formatFloat(m_editFormat, asFloat());
    return asString();
}

void Field::setText(const QString &s)
{
    // An assigned OnSetText replaces setAsString() entirely, so the handler must store the value
    // itself.
    if (OnSetText) OnSetText(*this, s);
    else setAsString(s);
}

QString Field::displayText() const
{
    if (OnGetText) {
        QString t;
        const_cast<Field *>(this)->OnGetText(*const_cast<Field *>(this), t, true);
        return t;
    }
    if (isNull()) return {};
    if (isNumericType(m_type)) {
        if (!m_displayFormat.isEmpty()) return rt::formatFloat(m_displayFormat, asFloat());
        // Without a DisplayFormat, Currency is shown in currency format with precision 15 and the
        // decimals of the current format settings.
        if (m_type == FieldType::Currency)
            return rt::floatToStrF(asFloat(), rt::FloatFormat::Currency, 15, rt::formatSettings().currencyDecimals);
    }
    // Date and time fields without a DisplayFormat fall through to asString(), which uses
    // dateToStr/timeToStr for Date and Time.
    if (isDateTimeType(m_type) && !m_displayFormat.isEmpty()) return rt::formatDateTime(m_displayFormat, asDateTime());
    return asString();
}

} // namespace db
