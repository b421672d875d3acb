#pragma once
// Value: the variant every field, parameter and lookup result travels in.
// Kinds: Unassigned (never set), Null, Boolean, Integer (32-bit), Int64, Float, Currency (fixed four
// decimals), String, DateTime, Blob. Null is distinct from "" and from 0:
//   - Null equals only Null (Null == 0 and Null == "" are false), Unassigned equals only Unassigned;
//   - arithmetic with Null gives Null; a division by zero raises rt::ZeroDivide;
//   - toString() of Null and Unassigned is "".
// toString() is the display text (uses FormatSettings); toDbText() is the database text and never depends
// on the workstation's settings ("1234.5", "2024-03-01 10:20:30", "true").
// The to*() conversions raise rt::ConvertError when the value cannot be converted (Null included);
// fields offer the forgiving As* readers that read Null as 0 or "".
#include "core/DateTime.h"
#include "core/Format.h"

#include <QByteArray>
#include <QString>
#include <concepts>
#include <variant>

namespace rt {

enum class VarType { Unassigned, Null, Boolean, Integer, Int64, Float, Currency, String, DateTime, Blob };

// Fixed-point money with four decimals, as the original's currency type.
struct Currency {
    qint64 scaled = 0; // value x 10000
    static Currency fromDouble(double v);
    double toDouble() const { return double(scaled) / 10000.0; }
    bool operator==(const Currency &) const = default;
    auto operator<=>(const Currency &) const = default;
};

class Value {
public:
    Value() = default; // Unassigned
    static Value null() { Value v; v.m_data = NullTag{}; return v; }
    static Value blob(QByteArray bytes) { Value v; v.m_data = std::move(bytes); return v; }

    Value(bool b) : m_data(b) {}
    template <std::integral T>
        requires(!std::same_as<T, bool>)
    Value(T i)
    {
        if constexpr (sizeof(T) < 4 || (sizeof(T) == 4 && std::is_signed_v<T>)) m_data = qint32(i);
        else m_data = qint64(i);
    }
    Value(double d) : m_data(d) {}
    Value(float d) : m_data(double(d)) {}
    Value(Currency c) : m_data(c) {}
    Value(const QString &s) : m_data(s) {}
    Value(QString &&s) : m_data(std::move(s)) {}
    Value(const char *s) : m_data(QString::fromUtf8(s)) {}
    Value(QLatin1StringView s) : m_data(QString(s)) {}
    Value(QStringView s) : m_data(s.toString()) {}
    Value(DateTime d) : m_data(d) {}

    VarType type() const { return VarType(m_data.index()); }
    bool isNull() const { return type() == VarType::Null; }
    bool isUnassigned() const { return type() == VarType::Unassigned; }
    // Null or Unassigned: nothing to read.
    bool isBlank() const { return m_data.index() <= 1; }
    bool isNumeric() const;  // Integer, Int64, Float, Currency
    bool isString() const { return type() == VarType::String; }
    // Type name as the original reports it in conversion errors ("Null", "String", "Double" ...).
    QString typeName() const;

    bool toBool() const;
    int toInt() const;         // floats round half to even, as the original's conversion
    qint64 toInt64() const;
    double toDouble() const;
    Currency toCurrency() const;
    DateTime toDateTime() const;
    QByteArray toBlob() const;
    // Display text; Null and Unassigned give "".
    QString toString(const FormatSettings &fs = formatSettings()) const;
    // Database text in a fixed notation; Null and Unassigned give "" (check isBlank() first).
    QString toDbText() const;

    // Direct access when the kind is known.
    const QString *stringPtr() const { return std::get_if<QString>(&m_data); }

    bool operator==(const Value &o) const;
    bool operator!=(const Value &o) const { return !(*this == o); }

    Value operator+(const Value &o) const;
    Value operator-(const Value &o) const;
    Value operator*(const Value &o) const;
    Value operator/(const Value &o) const;

private:
    struct NullTag {
        bool operator==(const NullTag &) const = default;
    };
    [[noreturn]] void castError(const char *to) const;
    std::variant<std::monostate, NullTag, bool, qint32, qint64, double, Currency, QString, DateTime, QByteArray> m_data;
};

// Total order for sorting and indexes: Null and Unassigned first, then numbers and dates by value,
// then strings (binary order, or ignoring case), then booleans, then blobs.
int compareValues(const Value &a, const Value &b, bool caseInsensitive = false);

} // namespace rt
