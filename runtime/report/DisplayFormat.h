#pragma once
// Display formats of report fields, in the pattern language the reports are written in:
// numbers "#,##0.00", "00000", "#,0.00;(#,0.00)" (positive;negative;zero sections, "," for thousands,
// literal text kept), dates and times "dd/mm/yyyy hh:nn:ss". Separators are the Brazilian ones.
#include <QDateTime>
#include <QString>

namespace report {

// An empty pattern gives the shortest text of the value with the decimal comma.
QString formatNumber(const QString &pattern, double value);
QString formatDateTime(const QString &pattern, const QDateTime &value);

} // namespace report
