/*
 * Writes a RowSource to an XLSX file with libxlsxwriter: a header row of display names, then one
 * row per record with typed cells. Every failure goes through check or fail and raises
 * rt::Exception naming the path. Column widths are tracked while writing and set once at the end.
 * The Closer ensures the workbook is closed on every exit.
 */
#include "os/Spreadsheet.h"

#include "core/Exception.h"
#include "report/DataSetRows.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <vector>

namespace os {

namespace {

[[noreturn]] void fail(const QString &path, const QString &why)
{
    throw rt::Exception(QStringLiteral("Não foi possível gravar a planilha %1: %2").arg(path, why));
}

void check(lxw_error err, const QString &path)
{
    // Only LXW_NO_ERROR passes; every other code raises, carrying the library's text.
    if (err != LXW_NO_ERROR) fail(path, QString::fromUtf8(lxw_strerror(err)));
}

lxw_datetime toLxw(const QDateTime &dt)
{
    const QDate d = dt.date();
    const QTime t = dt.time();
    // Milliseconds are folded into fractional seconds: 12 s and 250 ms become 12.25.
    return lxw_datetime{d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second() + t.msec() / 1000.0};
}

} // namespace

void writeXlsx(report::RowSource &rows, const QString &path, const QString &sheetName)
{
    using report::FieldKind;
    const QByteArray file = path.toLocal8Bit();
    lxw_workbook *book = workbook_new(file.constData());
    // A null workbook means the file could not be created.
    if (!book) fail(path, QStringLiteral("arquivo não pode ser criado"));
    // The book is closed (and freed) on every road out.
    struct Closer {
        lxw_workbook *book;
        bool closed = false;
        // Closing also frees the workbook, so a throw after this point does not leak it.
        ~Closer() { if (!closed) workbook_close(book); }
    } closer{book};

    // Cut to 31 characters, the longest sheet name Excel allows. A null sheet is reported as an
    // invalid name.
    lxw_worksheet *sheet = workbook_add_worksheet(book, sheetName.left(31).toUtf8().constData());
    if (!sheet) fail(path, QStringLiteral("nome de planilha inválido"));
    lxw_format *dateFormat = workbook_add_format(book);
    format_set_num_format(dateFormat, "dd/mm/yyyy");
    lxw_format *dateTimeFormat = workbook_add_format(book);
    format_set_num_format(dateTimeFormat, "dd/mm/yyyy hh:mm:ss");

    report::ReadScope reading(&rows);
    const int columns = rows.fieldCount();
    // Columns start 8 wide and grow to fit the header name plus 2.
    std::vector<int> widths(size_t(columns), 8);
    for (int c = 0; c < columns; ++c) {
        const QString name = rows.displayName(c);
        check(worksheet_write_string(sheet, 0, lxw_col_t(c), name.toUtf8().constData(), nullptr), path);
        widths[size_t(c)] = std::max(widths[size_t(c)], int(name.size()) + 2);
    }
    lxw_row_t row = 1;
    // Row 0 holds the header, so records start at row 1.
    for (rows.first(); !rows.eof(); rows.next(), ++row) {
        for (int c = 0; c < columns; ++c) {
            // Null values leave the cell empty and do not widen the column.
            if (rows.isNull(c)) continue;
            const auto col = lxw_col_t(c);
            switch (rows.fieldKind(c)) {
            case FieldKind::Integer:
            case FieldKind::Float:
                check(worksheet_write_number(sheet, row, col, rows.number(c), nullptr), path);
                widths[size_t(c)] = std::max(widths[size_t(c)], 12);
                break;
            case FieldKind::Date:
            case FieldKind::DateTime: {
                const QDateTime dt = rows.dateTime(c);
                // An invalid date-time leaves the cell empty.
                if (!dt.isValid()) break;
                lxw_datetime v = toLxw(dt);
                const bool dateOnly = rows.fieldKind(c) == FieldKind::Date;
                check(worksheet_write_datetime(sheet, row, col, &v, dateOnly ? dateFormat : dateTimeFormat), path);
                // Dates need at least 11 columns of width, date-times at least 19.
                widths[size_t(c)] = std::max(widths[size_t(c)], dateOnly ? 11 : 19);
                break;
            }
            default: {
                const QString text = rows.text(c);
                check(worksheet_write_string(sheet, row, col, text.toUtf8().constData(), nullptr), path);
                // Text widens its column to its length plus 1, capped at 60: a 100-character text
                // gives width 60.
                widths[size_t(c)] = std::max(widths[size_t(c)], std::min(int(text.size()) + 1, 60));
            }
            }
        }
    }
    for (int c = 0; c < columns; ++c) worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), widths[size_t(c)], nullptr);
    // Set before the final close, so a throw from check cannot make the Closer close the book a
    // second time.
    closer.closed = true;
    check(workbook_close(book), path);
}

void writeXlsx(db::DataSet &dataSet, const QString &path, const QString &sheetName)
{
    // Adapts the data set to a RowSource and writes it the same way.
    report::DataSetRows rows(dataSet);
    writeXlsx(rows, path, sheetName);
}

} // namespace os
