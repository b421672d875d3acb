#pragma once
// Params: the parameters of a statement, one per distinct name in order of first appearance (so "by
// position" means that order). Each has a name, a data type (Unknown until set), a direction (for stored
// routines) and a value. Re-reading the names of a changed text keeps the type and value of every
// parameter whose name survives.
// Binding: text format in a fixed notation (decimal point, ISO dates) whatever the workstation's
// settings; an empty string binds as NULL (as on Oracle); dates always go with the timestamp type, blobs
// as bytea; other values go untyped (the server takes the type from the context) unless a data type was
// set, by setDataType or an As... setter.
#include "core/Value.h"
#include "db/Database.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace db {

enum class ParamType { Unknown, String, Integer, LargeInt, Float, Currency, Boolean, Date, DateTime, Blob, Memo };
enum class ParamDirection { Input, Output, InputOutput, Result };

class Param {
  public:
    Param() = default;
    explicit Param(QString name, ParamType type = ParamType::Unknown, ParamDirection dir = ParamDirection::Input)
        : m_name(std::move(name)), m_type(type), m_direction(dir)
    {
    }

    const QString &name() const { return m_name; }
    ParamType dataType() const { return m_type; }
    void setDataType(ParamType t) { m_type = t; }
    ParamDirection paramType() const { return m_direction; }
    void setParamType(ParamDirection d) { m_direction = d; }

    const rt::Value &value() const { return m_value; }
    void setValue(const rt::Value &v) { m_value = v; }
    bool isNull() const { return m_value.isBlank(); }
    void clear() { m_value = rt::Value::null(); }
    // Whether a value was ever set (Null counts).
    bool bound() const { return !m_value.isUnassigned(); }

    void setAsString(const QString &s) { setTyped(ParamType::String, s); }
    void setAsInteger(int i) { setTyped(ParamType::Integer, i); }
    void setAsLargeInt(qint64 i) { setTyped(ParamType::LargeInt, i); }
    void setAsFloat(double d) { setTyped(ParamType::Float, d); }
    void setAsCurrency(double d) { setTyped(ParamType::Currency, rt::Currency::fromDouble(d)); }
    void setAsBoolean(bool b) { setTyped(ParamType::Boolean, b); }
    void setAsDate(rt::DateTime d) { setTyped(ParamType::Date, d.datePart()); }
    void setAsDateTime(rt::DateTime d) { setTyped(ParamType::DateTime, d); }
    void setAsBlob(const QByteArray &b) { setTyped(ParamType::Blob, rt::Value::blob(b)); }
    void setAsMemo(const QString &s) { setTyped(ParamType::Memo, s); }

    // Forgiving readers: Null reads as "" or 0.
    QString asString() const { return m_value.toString(); }
    int asInteger() const { return m_value.isBlank() ? 0 : m_value.toInt(); }
    double asFloat() const { return m_value.isBlank() ? 0.0 : m_value.toDouble(); }
    rt::DateTime asDateTime() const { return m_value.isBlank() ? rt::DateTime() : m_value.toDateTime(); }

    // Copies type and value (not the name).
    void assign(const Param &other)
    {
        m_type = other.m_type;
        m_value = other.m_value;
    }

    // The value as it goes on the wire.
    WireParam wire() const;

  private:
    void setTyped(ParamType t, const rt::Value &v)
    {
        m_type = t;
        m_value = v;
    }

    QString m_name;
    ParamType m_type = ParamType::Unknown;
    ParamDirection m_direction = ParamDirection::Input;
    rt::Value m_value;
};

class Params {
  public:
    int count() const { return int(m_items.size()); }
    bool isEmpty() const { return m_items.empty(); }
    Param &operator[](int i) { return m_items.at(size_t(i)); }
    const Param &operator[](int i) const { return m_items.at(size_t(i)); }
    Param &items(int i) { return m_items.at(size_t(i)); }

    // Parameter by name (any case); throws rt::DatabaseError "Parameter 'X' not found" when absent.
    Param &paramByName(const QString &name);
    Param *findParam(const QString &name);
    const Param *findParam(const QString &name) const;

    Param &add(const QString &name, ParamType type = ParamType::Unknown, ParamDirection dir = ParamDirection::Input);
    void clear() { m_items.clear(); }

    // Takes a new list of names, keeping type, direction and value of every name that survives.
    void setNames(const QStringList &names);
    // Copies type and value of every parameter of other whose name is here.
    void assignValues(const Params &other);

    // Wire values of the named parameters, in the order given (a statement's own parameter list).
    // An input parameter never given a value (not even Null) raises "No value for parameter 'X'".
    std::vector<WireParam> wire(const QStringList &names);

  private:
    std::vector<Param> m_items;
};

// Value of a column as PostgreSQL sent it (text format) for its type: numbers to Integer/Int64/Float,
// timestamps and dates to DateTime, bytea to Blob, bool to Boolean, the rest to String; an empty
// string reads as Null.
rt::Value decodeValue(const char *data, int length, Oid type);
// Column of a result row (Null when the server sent NULL).
rt::Value resultValue(const Result &r, int row, int col);

// Well-known type OIDs.
namespace oid {
constexpr Oid Bool = 16, Bytea = 17, Int8 = 20, Int2 = 21, Int4 = 23, Text = 25, Oid_ = 26, Float4 = 700, Float8 = 701,
              Money = 790, BpChar = 1042, Varchar = 1043, Date = 1082, Time = 1083, Timestamp = 1114, TimestampTz = 1184,
              Numeric = 1700;
}

} // namespace db
