#include "report/DataSetRows.h"

#include "core/Exception.h"
#include "report/Report.h"

namespace report {

// A field whose text is no number or date reads as 0 or no date, as the row contract says.
double DataSetRows::number(int index) const
{
    const db::Field *f = m_ds.field(index);
    try {
        return f->isNull() ? 0.0 : f->asFloat();
    } catch (const rt::ConvertError &) {
        return 0.0;
    }
}

QDateTime DataSetRows::dateTime(int index) const
{
    const db::Field *f = m_ds.field(index);
    try {
        return f->isNull() ? QDateTime() : f->asDateTime().toQDateTime();
    } catch (const rt::ConvertError &) {
        return QDateTime();
    }
}

void DataSetRows::beginRead()
{
    if (m_depth++ > 0) return;
    m_ds.disableControls();
    m_mark = m_ds.active() ? m_ds.bookmark() : db::Bookmark();
}

void DataSetRows::endRead()
{
    if (m_depth == 0 || --m_depth > 0) return;
    if (!m_mark.isNull() && m_ds.active() && m_ds.bookmarkValid(m_mark)) m_ds.gotoBookmark(m_mark);
    m_ds.enableControls();
}

FieldKind DataSetRows::kindOf(db::FieldType type)
{
    using T = db::FieldType;
    switch (type) {
    case T::String:
    case T::FixedChar:
    case T::WideString:
    case T::Memo: return FieldKind::Text;
    case T::Smallint:
    case T::Integer:
    case T::Word:
    case T::AutoInc:
    case T::Largeint: return FieldKind::Integer;
    case T::Float:
    case T::Currency:
    case T::BCD:
    case T::FMTBcd: return FieldKind::Float;
    case T::Date: return FieldKind::Date;
    case T::DateTime: return FieldKind::DateTime;
    case T::Boolean: return FieldKind::Boolean;
    default: return FieldKind::Other;
    }
}

// A report over a data set: defined here, so the report model itself needs no data-set header.
void Report::setData(db::DataSet *dataSet)
{
    m_ownedData = dataSet ? std::make_unique<DataSetRows>(*dataSet) : nullptr;
    m_data = m_ownedData.get();
}

} // namespace report
