#pragma once
// Field: one column of a data set. A field does not hold data: it reads and writes the data set's
// active record (the edit buffer in Edit and Insert, the current row in Browse, the row being filtered
// or applied while a filter or an apply hook runs; Null when inactive or empty).
//
// Writing: allowed only in Edit or Insert ("Dataset not in edit or insert mode") and not on a read-only
// field ("Field 'X' cannot be modified"); the value is converted to the field's type (rt::ConvertError
// when it cannot be); "" is stored as Null; OnValidate sees the new value and may raise to refuse it (the
// old value stays); then OnChange runs and the data links hear of the change.
// Reading: the As* readers treat Null as 0, "" or false; value() gives the Value itself.
//
// The data type keeps the original field class (className() "TFloatField"), so code that quotes values
// by exact class or tests "kind of" (inheritsFrom("TNumericField")) works as it did.
#include "core/Component.h"
#include "core/Event.h"
#include "core/Value.h"

#include <QString>

namespace db {

class DataSet;

enum class FieldType {
    Unknown,
    String,   // TStringField
    FixedChar,// TStringField (fixed width)
    WideString, // TWideStringField
    Smallint, // TSmallintField
    Integer,  // TIntegerField
    Word,     // TWordField
    AutoInc,  // TAutoIncField
    Largeint, // TLargeintField
    Boolean,  // TBooleanField
    Float,    // TFloatField (every database number)
    Currency, // TCurrencyField
    BCD,      // TBCDField
    FMTBcd,   // TFMTBCDField
    Date,     // TDateField
    Time,     // TTimeField
    DateTime, // TDateTimeField
    Blob,     // TBlobField
    Memo,     // TMemoField
    Graphic,  // TGraphicField
    Bytes,    // TBytesField
};

// "TStringField", "TFloatField" ... for a data type.
QString fieldClassName(FieldType type);
bool isNumericType(FieldType type);
bool isStringType(FieldType type); // String, FixedChar, WideString, Memo
bool isDateTimeType(FieldType type); // Date, Time, DateTime
bool isBlobType(FieldType type);   // Blob, Memo, Graphic, Bytes

class Field : public rt::Component {
public:
    Field(DataSet *dataSet, const QString &fieldName, FieldType type, int size = 0);
    ~Field() override;

    QString className() const override { return fieldClassName(m_type); }
    bool inheritsFrom(const QString &cls) const override;

    DataSet *dataSet() const { return m_dataSet; }
    const QString &fieldName() const { return m_fieldName; }
    FieldType dataType() const { return m_type; }
    int size() const { return m_size; }
    void setSize(int size) { m_size = size; }
    // Position in the data set's field list (0-based).
    int index() const { return m_index; }

    // Value of the active record; Null when there is none.
    const rt::Value &value() const;
    void setValue(const rt::Value &v);
    bool isNull() const { return value().isBlank(); }
    void clear() { setValue(rt::Value::null()); }

    QString asString() const;
    void setAsString(const QString &s) { setValue(rt::Value(s)); }
    double asFloat() const;
    void setAsFloat(double v) { setValue(rt::Value(v)); }
    int asInteger() const;
    void setAsInteger(int v) { setValue(rt::Value(v)); }
    qint64 asLargeInt() const;
    void setAsLargeInt(qint64 v) { setValue(rt::Value(v)); }
    rt::DateTime asDateTime() const;
    void setAsDateTime(rt::DateTime v) { setValue(rt::Value(v)); }
    bool asBoolean() const;
    void setAsBoolean(bool v) { setValue(rt::Value(v)); }
    double asCurrency() const { return asFloat(); }
    QByteArray asBytes() const;

    // Value before the current edit or, under cached updates, as fetched (Null for an inserted row).
    rt::Value oldValue() const;
    // Value being written (the edit buffer in Edit/Insert, else the current value).
    rt::Value newValue() const { return value(); }
    // Set on a write in Edit/Insert, cleared on post and cancel (blobs compare it).
    bool modified() const { return m_modified; }

    // Text for editing: OnGetText (displayText false) or asString().
    QString text() const;
    // Writes through OnSetText when assigned, else setAsString().
    void setText(const QString &s);
    // Text for display: OnGetText (displayText true), else DisplayFormat for numbers and dates, else asString().
    QString displayText() const;

    bool readOnly() const { return m_readOnly; }
    void setReadOnly(bool v) { m_readOnly = v; }
    bool required() const { return m_required; }
    void setRequired(bool v) { m_required = v; }
    bool visible() const { return m_visible; }
    void setVisible(bool v) { m_visible = v; }
    QString displayLabel() const { return m_displayLabel.isEmpty() ? m_fieldName : m_displayLabel; }
    void setDisplayLabel(const QString &s) { m_displayLabel = s; }
    QString displayName() const { return displayLabel(); }
    const QString &displayFormat() const { return m_displayFormat; }
    void setDisplayFormat(const QString &s) { m_displayFormat = s; }
    const QString &editFormat() const { return m_editFormat; }
    void setEditFormat(const QString &s) { m_editFormat = s; }
    const QString &editMask() const { return m_editMask; }
    void setEditMask(const QString &s) { m_editMask = s; }
    int displayWidth() const { return m_displayWidth ? m_displayWidth : m_size; }
    void setDisplayWidth(int w) { m_displayWidth = w; }
    // Boolean fields: "True;False" texts.
    const QString &displayValues() const { return m_displayValues; }
    void setDisplayValues(const QString &s) { m_displayValues = s; }

    // Asks the control editing this field to take the focus (through the data links).
    void focusControl();

    // Converts a value to what this field stores (raises rt::ConvertError or a range error).
    rt::Value convert(const rt::Value &v) const;

    rt::Event<void(Field &)> OnChange;
    rt::Event<void(Field &)> OnValidate;
    rt::Event<void(Field &, QString &text, bool displayText)> OnGetText;
    rt::Event<void(Field &, const QString &text)> OnSetText;

private:
    friend class DataSet;
    DataSet *m_dataSet;
    QString m_fieldName;
    FieldType m_type;
    int m_size = 0;
    int m_index = -1;
    bool m_readOnly = false, m_required = false, m_visible = true, m_modified = false, m_temporary = false;
    int m_displayWidth = 0;
    QString m_displayLabel, m_displayFormat, m_editFormat, m_editMask;
    QString m_displayValues = QStringLiteral("True;False");
};

} // namespace db
