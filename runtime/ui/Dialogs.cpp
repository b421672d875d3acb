/*
 * Shows the file open/save and print dialogs, or, when the application runs scripted, takes a
 * queued answer and shows nothing. Results go back into the dialog object's public fields
 * (FileName, FilterIndex, the page range, PrinterName, Copies), and Execute returns whether the
 * user accepted. Filters arrive as pipe-separated description and pattern pairs and are turned
 * into Qt's filter form.
 */
#include "ui/Dialogs.h"

#include "ui/Application.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>

namespace ui {

QString OpenDialog::toQtFilter(const QString &filter)
{
    // "Text|*.txt;*.log|All|*.*" gives "Text (*.txt *.log);;All (*.*)"; a last description without
    // patterns is dropped.
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        out << QStringLiteral("%1 (%2)").arg(parts[i], patterns);
    }
    return out.join(QStringLiteral(";;"));
}

QString OpenDialog::withDefaultExt(const QString &name, const QString &ext)
{
    QString e = ext;
    if (e.startsWith(QLatin1Char('.'))) e.remove(0, 1);
    // The extension is added only when the name has none: "report" with ".pdf" becomes
    // "report.pdf", while "report.txt" stays as it is.
    if (name.isEmpty() || e.isEmpty() || !QFileInfo(name).suffix().isEmpty()) return name;
    return name + QLatin1Char('.') + e;
}

bool OpenDialog::Execute() { return execute(false); }

bool OpenDialog::execute(bool save)
{
    Application &app = App();
    if (app.Scripted()) {
        const ScriptedAnswer a = app.TakeAnswer(save ? QStringLiteral("Save") : QStringLiteral("Open"), Title,
                                                Title.isEmpty() ? Filter : Title, mrCancel);
        // An empty scripted answer counts as a cancel.
        if (a.result != mrOk || a.text.isEmpty()) return false;
        FileName = withDefaultExt(a.text, DefaultExt);
        return true;
    }
    QWidget *prev = QApplication::activeWindow();
    QFileDialog d(prev, Title);
    d.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    d.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    const QStringList filters = toQtFilter(Filter).split(QStringLiteral(";;"), Qt::SkipEmptyParts);
    if (!filters.isEmpty()) {
        d.setNameFilters(filters);
        // FilterIndex counts from 1; an index outside the list falls back to the first filter.
        d.selectNameFilter(filters.value(FilterIndex - 1, filters.first()));
    }
    if (!DefaultExt.isEmpty()) d.setDefaultSuffix(DefaultExt.startsWith(QLatin1Char('.')) ? DefaultExt.mid(1) : DefaultExt);
    if (!InitialDir.isEmpty()) d.setDirectory(InitialDir);
    if (!FileName.isEmpty()) d.selectFile(FileName);
    const bool ok = d.exec() == QDialog::Accepted && !d.selectedFiles().isEmpty();
    // The window that was active before the dialog is made active again, whether or not the dialog
    // was accepted.
    app.Reactivate(prev);
    if (!ok) return false;
    FileName = d.selectedFiles().first();
    // Stored back counting from 1; the result is 0 when the chosen filter is not in the list,
    // since indexOf gives -1.
    FilterIndex = int(filters.indexOf(d.selectedNameFilter())) + 1;
    return true;
}

bool PrintDialog::Execute()
{
    Application &app = App();
    if (app.Scripted()) {
        const ScriptedAnswer a = app.TakeAnswer(QStringLiteral("Print"), QString(), QStringLiteral("Imprimir"), mrCancel);
        if (a.result != mrOk) return false;
        // A scripted answer of "3-7" selects pages 3 to 7; any text that does not split into two
        // parts means all pages.
        const QStringList range = a.text.split(QLatin1Char('-'));
        AllPages = range.size() != 2;
        if (!AllPages) {
            FromPage = range[0].toInt();
            ToPage = range[1].toInt();
        }
        return true;
    }
    QPrinter printer;
    if (!PrinterName.isEmpty()) printer.setPrinterName(PrinterName);
    printer.setCopyCount(Copies);
    QWidget *prev = QApplication::activeWindow();
    QPrintDialog d(&printer, prev);
    d.setMinMax(MinPage, MaxPage);
    d.setFromTo(FromPage, ToPage);
    // The page-range choice is offered only when MaxPage is above MinPage.
    d.setOption(QAbstractPrintDialog::PrintPageRange, MaxPage > MinPage);
    const bool ok = d.exec() == QDialog::Accepted;
    app.Reactivate(prev);
    if (!ok) return false;
    PrinterName = printer.printerName();
    Copies = printer.copyCount();
    // Anything but an explicit page range counts as all pages, and FromPage and ToPage then keep
    // their old values.
    AllPages = d.printRange() != QAbstractPrintDialog::PageRange;
    if (!AllPages) {
        FromPage = d.fromPage();
        ToPage = d.toPage();
    }
    return true;
}

} // namespace ui
