#pragma once
// The spreadsheet writer: rows of a data set to an XLSX file with native cell types. Row 1 holds the
// fields' display names; then one row per record from the first: integer and float fields as numbers,
// date fields as dates, date-time fields as date-times, everything else as the field's display text;
// null values leave the cell empty. The file is created or replaced.
#include "report/RowSource.h"

#include <QString>

namespace db {
class DataSet;
}

namespace os {

// Raises rt::Exception with the writer's reason when the file cannot be written.
void writeXlsx(report::RowSource &rows, const QString &path, const QString &sheetName = QStringLiteral("Relatório"));
// The rows of a data set, from its first; the data set comes back to its row.
void writeXlsx(db::DataSet &dataSet, const QString &path, const QString &sheetName = QStringLiteral("Relatório"));

} // namespace os
