#pragma once
// DataSetRows: a data set seen as report rows. The walk moves the data set itself (first, next), so
// a report over a query shows the rows the query holds, with each field's display text (its display
// format and OnGetText) and its value for numbers and dates. While a whole reading runs, the data set's
// controls are disabled, and it returns to its row afterwards.
#include "db/DataSet.h"
#include "report/RowSource.h"

namespace report {

class DataSetRows : public RowSource {
public:
    explicit DataSetRows(db::DataSet &dataSet) : m_ds(dataSet) {}
    db::DataSet &dataSet() const { return m_ds; }

    void first() override { m_ds.first(); }
    void next() override { m_ds.next(); }
    bool eof() const override { return m_ds.eof(); }
    int fieldCount() const override { return m_ds.fieldCount(); }
    QString fieldName(int index) const override { return m_ds.field(index)->fieldName(); }
    QString displayName(int index) const override { return m_ds.field(index)->displayName(); }
    FieldKind fieldKind(int index) const override { return kindOf(m_ds.field(index)->dataType()); }
    bool isNull(int index) const override { return m_ds.field(index)->isNull(); }
    QString text(int index) const override { return m_ds.field(index)->displayText(); }
    double number(int index) const override;
    QDateTime dateTime(int index) const override;

    void beginRead() override;
    void endRead() override;

    static FieldKind kindOf(db::FieldType type);

private:
    db::DataSet &m_ds;
    db::Bookmark m_mark;
    int m_depth = 0;
};

} // namespace report
