#pragma once
// RowSource: what a report's detail band and the spreadsheet writer read a data set through. A forward
// walk (first, next, eof) over rows whose fields are found by name (without case) and read as display
// text, number or date-time according to their kind.
// TableRows: rows held in memory, for callers that build their data in code.
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <vector>

namespace report {

enum class FieldKind { Text, Integer, Float, Date, DateTime, Boolean, Other };

class RowSource {
public:
    virtual ~RowSource() = default;

    virtual void first() = 0;
    virtual void next() = 0;
    virtual bool eof() const = 0;

    virtual int fieldCount() const = 0;
    virtual QString fieldName(int index) const = 0;
    // The caption a user sees for the field (defaults to its name).
    virtual QString displayName(int index) const { return fieldName(index); }
    virtual FieldKind fieldKind(int index) const = 0;

    // Values of the current row.
    virtual bool isNull(int index) const = 0;
    // The text the field shows (empty for null).
    virtual QString text(int index) const = 0;
    // Numeric value (0 for null or a text that is no number).
    virtual double number(int index) const = 0;
    // Date-time value (invalid for null or a text that is no date).
    virtual QDateTime dateTime(int index) const = 0;

    // Index of the field with this name compared without case, -1 when absent.
    int indexOf(const QString &name) const;

    // Around a whole reading (a report run, a spreadsheet): a data set keeps its controls still and
    // comes back to the row it was on.
    virtual void beginRead() {}
    virtual void endRead() {}
};

// Calls beginRead() now and endRead() when leaving the scope (also on error).
class ReadScope {
public:
    explicit ReadScope(RowSource *rows) : m_rows(rows) { if (m_rows) m_rows->beginRead(); }
    ~ReadScope() { if (m_rows) m_rows->endRead(); }
    ReadScope(const ReadScope &) = delete;
    ReadScope &operator=(const ReadScope &) = delete;

private:
    RowSource *m_rows;
};

class TableRows : public RowSource {
public:
    struct Column {
        QString name;
        FieldKind kind = FieldKind::Text;
        QString displayName;
    };
    TableRows() = default;
    explicit TableRows(std::vector<Column> columns) : m_columns(std::move(columns)) {}

    void addColumn(const QString &name, FieldKind kind, const QString &displayName = {});
    // Appends a row; a missing or null QVariant is a null value.
    void addRow(std::vector<QVariant> values);
    int rowCount() const { return int(m_rows.size()); }

    void first() override { m_pos = 0; }
    void next() override { if (m_pos < rowCount()) ++m_pos; }
    bool eof() const override { return m_pos >= rowCount(); }
    int fieldCount() const override { return int(m_columns.size()); }
    QString fieldName(int index) const override { return m_columns.at(size_t(index)).name; }
    QString displayName(int index) const override;
    FieldKind fieldKind(int index) const override { return m_columns.at(size_t(index)).kind; }
    bool isNull(int index) const override;
    QString text(int index) const override;
    double number(int index) const override;
    QDateTime dateTime(int index) const override;

private:
    QVariant cell(int index) const;

    std::vector<Column> m_columns;
    std::vector<std::vector<QVariant>> m_rows;
    int m_pos = 0;
};

} // namespace report
