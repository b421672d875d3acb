// Files the system writes: XLSX from a data set (read back from the package), merged PDFs, and the
// serial reader's packets over a pseudo-terminal.
#include "core/Exception.h"
#include "os/PdfMerge.h"
#include "os/SerialPort.h"
#include "os/Spreadsheet.h"
#include "report/Output.h"
#include "report/Report.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <pty.h>
#include <pugixml.hpp>
#include <unistd.h>

namespace {

// Runs unzip -p to print one entry of the archive. Returns empty if unzip fails to start, fails,
// or takes over 30 s, and callers treat empty as "unzip not installed".
QByteArray unzipEntry(const QString &zip, const QString &entry)
{
    QProcess p;
    p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), zip, entry});
    if (!p.waitForFinished(30000) || p.exitCode() != 0) return {};
    return p.readAllStandardOutput();
}

// Cells of the first sheet by reference ("A1"): the shared string, or the number as written.
struct SheetCell {
    // type is the cell's t attribute, value its v text (or the shared string when type is "s"),
    // style its s attribute.
    QString type, value, style;
};
std::map<QString, SheetCell> readSheet(const QString &xlsx)
{
    pugi::xml_document strings, sheet;
    const QByteArray ss = unzipEntry(xlsx, QStringLiteral("xl/sharedStrings.xml"));
    const QByteArray sh = unzipEntry(xlsx, QStringLiteral("xl/worksheets/sheet1.xml"));
    strings.load_buffer(ss.constData(), size_t(ss.size()));
    sheet.load_buffer(sh.constData(), size_t(sh.size()));
    std::vector<QString> shared;
    // Shared strings are kept in document order. A cell with t="s" holds an index into this list,
    // so value "0" becomes shared[0]; at() throws on an index out of range.
    for (pugi::xml_node si : strings.child("sst").children("si")) shared.push_back(QString::fromUtf8(si.child("t").text().get()));
    std::map<QString, SheetCell> cells;
    for (pugi::xml_node row : sheet.child("worksheet").child("sheetData").children("row"))
        for (pugi::xml_node c : row.children("c")) {
            SheetCell cell{QString::fromUtf8(c.attribute("t").value()), QString::fromUtf8(c.child("v").text().get()),
                           QString::fromUtf8(c.attribute("s").value())};
            if (cell.type == u"s") cell.value = shared.at(size_t(cell.value.toInt()));
            // Cells are keyed by their r reference. A cell not written at all never appears, so
            // count() == 0 tests for a null.
            cells[QString::fromUtf8(c.attribute("r").value())] = cell;
        }
    return cells;
}

int pdfPages(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdf});
    p.waitForFinished(30000);
    for (const QString &line : QString::fromUtf8(p.readAllStandardOutput()).split(u'\n'))
        if (line.startsWith(QLatin1String("Pages:"))) return line.mid(6).trimmed().toInt();
    return -1;
}

// A PDF of `pages` pages, each saying its name and page number.
void writePdf(const QString &path, const QString &name, int pages)
{
    report::TableRows rows; // two 500 px rows fill a page
    rows.addColumn(QStringLiteral("N"), report::FieldKind::Integer);
    // pages*2-1 rows put a single row on the last page: 2 pages take 3 rows, 1 page takes 1 row.
    for (int i = 0; i < pages * 2 - 1; ++i) rows.addRow({i});
    report::Report r;
    r.setData(&rows);
    r.addBand(report::BandKind::Detail, 500);
    // The header prints the name on each page and the footer the page number, so pdftotext can
    // show the page order.
    r.addBand(report::BandKind::PageHeader, 20)->add<report::Label>(name)->setBounds(0, 0, 300, 16);
    auto *n = r.addBand(report::BandKind::PageFooter, 20)->add<report::SystemData>(report::SystemData::PageNumber);
    n->setBounds(0, 0, 100, 16);
    report::exportPdf(r, path);
}

} // namespace

TEST(OsSpreadsheet, DataSetToXlsxWithNativeCellTypes)
{
    report::TableRows rows;
    rows.addColumn(QStringLiteral("NUMERO_NOTA"), report::FieldKind::Integer, QStringLiteral("Número"));
    rows.addColumn(QStringLiteral("VALOR"), report::FieldKind::Float, QStringLiteral("Valor"));
    rows.addColumn(QStringLiteral("EMISSAO"), report::FieldKind::Date, QStringLiteral("Emissão"));
    rows.addColumn(QStringLiteral("ENTRADA"), report::FieldKind::DateTime, QStringLiteral("Entrada"));
    rows.addColumn(QStringLiteral("FORNECEDOR"), report::FieldKind::Text, QStringLiteral("Fornecedor"));
    rows.addColumn(QStringLiteral("IMPORTADA"), report::FieldKind::Boolean, QStringLiteral("Importada"));
    // The first row fills every column; the second leaves all but the key and the boolean null.
    rows.addRow({4512, 1234.56, QDate(2024, 3, 9), QDateTime(QDate(2024, 3, 10), QTime(12, 0)),
                 QStringLiteral("Açúcar & Cia <Ltda>"), true});
    rows.addRow({4513, QVariant(), QVariant(), QVariant(), QVariant(), false});

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("notas.xlsx"));
    os::writeXlsx(rows, path);
    const QByteArray workbook = unzipEntry(path, QStringLiteral("xl/workbook.xml"));
    if (workbook.isEmpty()) GTEST_SKIP() << "unzip not installed";
    EXPECT_TRUE(QString::fromUtf8(workbook).contains(QStringLiteral("name=\"Relatório\"")));

    auto cells = readSheet(path);
    // The header row shows the display labels given to addColumn, not the column names.
    const std::pair<const char *, const char *> header[] = {{"A1", "Número"}, {"B1", "Valor"}, {"C1", "Emissão"},
                                                             {"D1", "Entrada"}, {"E1", "Fornecedor"}, {"F1", "Importada"}};
    for (auto [ref, text] : header) EXPECT_EQ(cells[QString::fromLatin1(ref)].value, QString::fromUtf8(text)) << ref;
    // A number is written with no t attribute.
    EXPECT_EQ(cells[QStringLiteral("A2")].type, QString()) << "a number";
    EXPECT_EQ(cells[QStringLiteral("A2")].value, QStringLiteral("4512"));
    EXPECT_EQ(cells[QStringLiteral("B2")].value.toDouble(), 1234.56);
    // Dates become serial day numbers with a format style. The date-time 10 March 12:00 is one day
    // later plus half a day: 45361.5.
    EXPECT_EQ(cells[QStringLiteral("C2")].value, QStringLiteral("45360")) << "2024-03-09 as a serial date";
    EXPECT_FALSE(cells[QStringLiteral("C2")].style.isEmpty()) << "with a date format";
    EXPECT_EQ(cells[QStringLiteral("D2")].value.toDouble(), 45361.5);
    // Markup characters come back as they were once the XML is parsed.
    EXPECT_EQ(cells[QStringLiteral("E2")].value, QStringLiteral("Açúcar & Cia <Ltda>"));
    EXPECT_EQ(cells[QStringLiteral("F2")].type, QStringLiteral("s"));
    EXPECT_EQ(cells[QStringLiteral("F2")].value, QStringLiteral("True")) << "a boolean as its display text";
    EXPECT_EQ(cells[QStringLiteral("A3")].value, QStringLiteral("4513"));
    // Null values leave no cell element at all.
    EXPECT_EQ(cells.count(QStringLiteral("B3")), 0u) << "null leaves the cell empty";
    EXPECT_EQ(cells.count(QStringLiteral("E3")), 0u);
}

TEST(OsSpreadsheet, UnwritablePathRaises)
{
    report::TableRows rows;
    rows.addColumn(QStringLiteral("A"), report::FieldKind::Text);
    EXPECT_THROW(os::writeXlsx(rows, QStringLiteral("/nao/existe/pasta/x.xlsx")), rt::Exception);
}

TEST(OsPdfMerge, JoinsPagesInOrderIntoTheTemporaryFolder)
{
    QTemporaryDir dir;
    const QString a = dir.filePath(QStringLiteral("boleto.pdf")), b = dir.filePath(QStringLiteral("nota.pdf"));
    writePdf(a, QStringLiteral("BOLETO"), 1);
    writePdf(b, QStringLiteral("NOTA"), 2);
    if (pdfPages(a) < 0) GTEST_SKIP() << "poppler-utils not installed";
    ASSERT_EQ(pdfPages(b), 2);

    // The pid keeps the name unique in the shared temp folder. joinPdfs takes a bare name, writes
    // into the system temp folder and returns the full path.
    const QString name = QStringLiteral("juntos-%1.pdf").arg(QCoreApplication::applicationPid());
    const QString out = os::joinPdfs({a, b}, name);
    EXPECT_EQ(out, QDir(QDir::tempPath()).filePath(name));
    // 1 + 2 pages, with BOLETO's page before NOTA's. The output is removed because it sits outside
    // the QTemporaryDir.
    EXPECT_EQ(pdfPages(out), 3);
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {out, QStringLiteral("-")});
    text.waitForFinished(30000);
    const QString all = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_LT(all.indexOf(QStringLiteral("BOLETO")), all.indexOf(QStringLiteral("NOTA")));
    QFile::remove(out);

    // One file goes through alone; the joined form of the merge operation gives the same result.
    const QString single = dir.filePath(QStringLiteral("um.pdf"));
    // mergePdfs takes the inputs joined by '|' and an explicit output path. NOTA then BOLETO still
    // gives 3 pages.
    os::mergePdfs(b + u'|' + a, single);
    EXPECT_EQ(pdfPages(single), 3);
}

TEST(OsPdfMerge, RefusesATraversalNameAndReportsAMissingInput)
{
    QTemporaryDir dir;
    const QString a = dir.filePath(QStringLiteral("a.pdf"));
    writePdf(a, QStringLiteral("A"), 1);
    // A parent step, a subfolder or an absolute path is refused with a message ending in the given
    // name, and no file appears outside the temp folder.
    for (const QString &bad : {QStringLiteral("../fora.pdf"), QStringLiteral("sub/fora.pdf"), QStringLiteral("/tmp/fora.pdf")}) {
        try {
            os::joinPdfs({a}, bad);
            ADD_FAILURE() << "accepted " << bad.toStdString();
        } catch (const rt::Exception &e) {
            EXPECT_EQ(e.message(), QStringLiteral("Nome de arquivo inválido: ") + bad);
        }
    }
    EXPECT_FALSE(QFile::exists(QDir(QDir::tempPath()).filePath(QStringLiteral("../fora.pdf"))));
    try {
        // A missing input makes the merge throw, with a message that names the missing file.
        os::mergePdfs(a + QStringLiteral("|") + dir.filePath(QStringLiteral("sumiu.pdf")), dir.filePath(QStringLiteral("x.pdf")));
        ADD_FAILURE() << "merged a missing file";
    } catch (const rt::Exception &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("sumiu.pdf"))) << e.message().toStdString();
    }
}

TEST(OsSerial, FramerCutsPacketsOnTheStopString)
{
    struct Case {
        QByteArray stop;
        std::vector<QByteArray> chunks;
        QStringList packets;
    };
    // A stop split across chunks is still found, and back-to-back stops give empty packets. A lone
    // \n is not a \r\n match, and data with no stop after it is held back, so case three yields
    // nothing. With an empty stop, the fed data comes out as one packet.
    const Case cases[] = {
        {"\r\n", {"123", "45\r", "\n678\r\n"}, {QStringLiteral("12345"), QStringLiteral("678")}},
        {"\r\n", {"\r\n\r\n"}, {QString(), QString()}},
        {"\r\n", {"12\n34\r", "5"}, {}},
        {"", {"abc"}, {QStringLiteral("abc")}},
    };
    for (const Case &c : cases) {
        os::LineFramer f(c.stop);
        QStringList got;
        for (const QByteArray &chunk : c.chunks) got += f.feed(chunk);
        EXPECT_EQ(got, c.packets);
    }
}

TEST(OsSerial, ReadsScannedLinesFromAPort)
{
    int master = -1, slave = -1;
    char name[256] = {};
    // openpty gives a pseudo-terminal pair. The port opens the slave by name while the test writes
    // to the master as a device would.
    ASSERT_EQ(openpty(&master, &slave, name, nullptr, nullptr), 0);
    os::SerialPort port;
    port.portName = QString::fromLocal8Bit(name);
    port.baudRate = 9600;
    std::vector<bool> states;
    QStringList packets;
    port.onConnectionChange.set([&](bool on) { states.push_back(on); });
    port.onPacket.set([&](const QString &p) { packets << p; });
    port.open();
    EXPECT_TRUE(port.connected());

    // The trailing "0019" has no stop after it, so only the first line becomes a packet.
    const QByteArray scan = "23793381286000000001234567890123456789012345\r\n0019";
    ASSERT_EQ(::write(master, scan.constData(), size_t(scan.size())), scan.size());
    QDeadlineTimer deadline(5000);
    while (packets.isEmpty() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(packets, QStringList{QStringLiteral("23793381286000000001234567890123456789012345")});
    port.close();
    EXPECT_FALSE(port.connected());
    // The connection callback fired exactly twice: true on open, false on close.
    EXPECT_EQ(states, (std::vector<bool>{true, false}));
    ::close(master);
    ::close(slave);

    os::SerialPort missing;
    missing.portName = QStringLiteral("/dev/nao-existe-ttyX");
    // A missing device throws on open and leaves the port disconnected.
    EXPECT_THROW(missing.open(), rt::Exception);
    EXPECT_FALSE(missing.connected());
}
