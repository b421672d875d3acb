/*
 * Sends prepared report pages to a PDF file, a printer or an image. Each entry prepares the report
 * when needed, then replays the stored Page objects. Pages are drawn on a device with zero
 * margins, since the margins are already inside each page's layout. Page::scaleFor turns layout
 * pixels into the device's resolution. paintPages serves the PDF and printer outputs, and
 * renderPage draws one page straight onto an image.
 */
#include "report/Output.h"

#include "core/Exception.h"
#include "report/Report.h"
#include "ui/Dialogs.h"

#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

namespace report {

namespace {

void ensurePrepared(Report &report)
{
    // A prepared report is reused as it stands, so its pages are laid out once for all outputs.
    if (!report.prepared()) report.prepare();
}

// Paints pages [from, to] (1-based) on a device already set to the report's paper, from its corner.
void paintPages(Report &report, QPagedPaintDevice &device, int from, int to, const QString &what)
{
    QPainter painter;
    // The Portuguese message is raised as rt::Exception when the painter cannot start on the
    // device.
    if (!painter.begin(&device)) throw rt::Exception(QStringLiteral("Não foi possível gerar %1").arg(what));
    const double scale = Page::scaleFor(device.logicalDpiY());
    for (int n = from; n <= to; ++n) {
        // A new device page starts between pages, never before the first.
        if (n > from) device.newPage();
        // save and restore stop the scale from compounding from one page to the next.
        painter.save();
        painter.scale(scale, scale);
        report.pages().at(size_t(n - 1)).paint(painter);
        painter.restore();
    }
    painter.end();
}

QPageLayout fullPageLayout(const Report &report)
{
    return QPageLayout(report.pageSize, report.orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

} // namespace

void exportPdf(Report &report, const QString &path)
{
    ensurePrepared(report);
    // Opening the path for writing first, which creates or truncates the file, makes an unwritable
    // path raise rt::Exception here.
    QFile probe(path);
    if (!probe.open(QIODevice::WriteOnly)) throw rt::Exception(QStringLiteral("Não foi possível gravar o arquivo %1").arg(path));
    probe.close();
    QPdfWriter pdf(path);
    // A 1200 dpi resolution gives fine coordinates. paintPages scales the layout pixels up to it.
    pdf.setResolution(1200);
    pdf.setTitle(report.title);
    pdf.setCreator(QStringLiteral("MORVO"));
    pdf.setPageLayout(fullPageLayout(report));
    if (report.pageCount() == 0) {
        // The painter opens and closes with no drawing, which leaves one blank page.
        QPainter p(&pdf); // an empty report still gives a valid file of one blank page
        return;
    }
    paintPages(report, pdf, 1, report.pageCount(), path);
}

void printPages(Report &report, QPrinter &printer)
{
    ensurePrepared(report);
    if (report.pageCount() == 0) return;
    printer.setFullPage(true);
    printer.setPageLayout(fullPageLayout(report));
    // The printer's range of 0 means all pages. The end is clamped to the page count: with 5
    // pages, 3–9 prints 3–5, and 7–9 prints nothing.
    int from = printer.fromPage() > 0 ? printer.fromPage() : 1;
    int to = printer.toPage() > 0 ? std::min(printer.toPage(), report.pageCount()) : report.pageCount();
    if (from > to) return;
    paintPages(report, printer, from, to, printer.printerName());
}

bool print(Report &report, const PrintOptions &options)
{
    ensurePrepared(report);
    const int count = report.pageCount();
    if (count == 0) return false;
    QString printerName = options.printerName;
    int copies = options.copies;
    // 0 in both means all pages. toPage counts only when fromPage is set, and then 0 means the
    // last page.
    int from = options.fromPage > 0 ? options.fromPage : 0;
    int to = options.fromPage > 0 ? (options.toPage > 0 ? options.toPage : count) : 0;
    if (options.showDialog) {
        // The runtime's print dialog: the real one on screen, the scripted answer in tests.
        ui::PrintDialog dialog(nullptr);
        dialog.MinPage = 1;
        dialog.MaxPage = count;
        dialog.FromPage = from > 0 ? from : 1;
        dialog.ToPage = to > 0 ? to : count;
        dialog.Copies = copies;
        dialog.PrinterName = printerName;
        if (!dialog.Execute()) return false;
        printerName = dialog.PrinterName;
        copies = dialog.Copies;
        // Choosing all pages turns back to 0, so no range is set on the printer.
        from = dialog.AllPages ? 0 : dialog.FromPage;
        to = dialog.AllPages ? 0 : dialog.ToPage;
    }
    QPrinter printer(QPrinter::HighResolution);
    if (!printerName.isEmpty()) printer.setPrinterName(printerName);
    if (!options.outputFile.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(options.outputFile);
    }
    printer.setDocName(report.title);
    printer.setCopyCount(copies);
    // printPages reads this range back from the printer.
    if (from > 0) printer.setFromTo(from, to);
    printPages(report, printer);
    return true;
}

QStringList printerNames() { return QPrinterInfo::availablePrinterNames(); }
QString defaultPrinterName() { return QPrinterInfo::defaultPrinterName(); }

QImage renderPage(Report &report, int page, double dpi)
{
    ensurePrepared(report);
    // A page outside 1..pageCount gives a null image.
    if (page < 1 || page > report.pageCount()) return QImage();
    const Page &p = report.pages().at(size_t(page - 1));
    const double scale = Page::scaleFor(dpi);
    QImage image((p.size() * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
    // An inch is 0.0254 m, so 96 dpi gives qRound(3779.5) = 3780 dots per meter.
    const int dpm = qRound(dpi / 0.0254);
    image.setDotsPerMeterX(dpm);
    image.setDotsPerMeterY(dpm);
    // A new QImage holds uninitialised pixels, so the page starts on white.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.scale(scale, scale);
    p.paint(painter);
    return image;
}

} // namespace report
