/*
 * Gives every row source a case-insensitive field lookup and implements TableRows, in-memory rows
 * of QVariant cells read at a cursor position through typed accessors.
 */
#include "report/RowSource.h"

#include "core/Format.h"

namespace report {

int RowSource::indexOf(const QString &name) const
{
    // Linear scan; when names repeat, the lowest index wins.
    for (int i = 0, n = fieldCount(); i < n; ++i)
        if (fieldName(i).compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

void TableRows::addColumn(const QString &name, FieldKind kind, const QString &displayName)
{
    m_columns.push_back({name, kind, displayName});
}

void TableRows::addRow(std::vector<QVariant> values)
{
    // Pads short rows with invalid variants, which read as null, and cuts long ones, so each row
    // matches the column count at the time it is added.
    values.resize(m_columns.size());
    m_rows.push_back(std::move(values));
}

QString TableRows::displayName(int index) const
{
    const Column &c = m_columns.at(size_t(index));
    return c.displayName.isEmpty() ? c.name : c.displayName;
}

QVariant TableRows::cell(int index) const
{
    // Past the last row, every field reads as null.
    if (eof()) return {};
    return m_rows.at(size_t(m_pos)).at(size_t(index));
}

bool TableRows::isNull(int index) const
{
    const QVariant v = cell(index);
    return !v.isValid() || v.isNull();
}

QString TableRows::text(int index) const
{
    if (isNull(index)) return {};
    switch (fieldKind(index)) {
    case FieldKind::Float: return rt::floatToStr(number(index));
    case FieldKind::Date: return rt::dateToStr(rt::DateTime::fromQDateTime(dateTime(index)));
    case FieldKind::DateTime: return rt::dateTimeToStr(rt::DateTime::fromQDateTime(dateTime(index)));
    case FieldKind::Boolean: return cell(index).toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default: return cell(index).toString();
    }
}

double TableRows::number(int index) const
{
    bool ok = false;
    // A text such as "abc" fails conversion and gives 0.
    const double d = cell(index).toDouble(&ok);
    return ok ? d : 0.0;
}

QDateTime TableRows::dateTime(int index) const
{
    const QVariant v = cell(index);
    // A plain date becomes midnight of that day.
    if (v.typeId() == QMetaType::QDate) return v.toDate().startOfDay();
    return v.toDateTime();
}

} // namespace report
