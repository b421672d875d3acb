#pragma once
// Output devices of a report: a PDF file, a printer (with or without the print dialog) and images of
// single pages. Each prepares the report first when it has not been prepared.
#include <QImage>
#include <QString>
#include <QStringList>

class QPrinter;

namespace report {

class Report;

// Writes every page to a PDF file (created or replaced). Raises rt::Exception when it cannot be written.
void exportPdf(Report &report, const QString &path);

struct PrintOptions {
    bool showDialog = true;    // the runtime's print dialog (printer, copies, page range)
    QString printerName;       // empty: the default printer
    int copies = 1;
    int fromPage = 0;          // 1-based range; 0: all pages
    int toPage = 0;
    QString outputFile;        // print to this PDF file instead of a printer
};
// Prints the report; false when the user cancels the dialog or there is nothing to print.
bool print(Report &report, const PrintOptions &options = {});
// Prints prepared pages on a printer set up by the caller (page range from the printer).
void printPages(Report &report, QPrinter &printer);

// Names of the printers the system knows, and the default one (empty when there is none).
QStringList printerNames();
QString defaultPrinterName();

// One page (1-based) as an image at the resolution given (96 dpi: one layout pixel per image pixel).
QImage renderPage(Report &report, int page, double dpi = 96);

} // namespace report
