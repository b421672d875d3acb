// Band reports: layout, groups, sums, page numbering, sub-reports, barcodes, PDF and image output.
#include "ReportTestSupport.h"
#include "report/Output.h"
#include "report/Report.h"
#include "db/MemTable.h"
#include "ui/Application.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <gtest/gtest.h>
#include <map>

using namespace report;
using namespace reporttest;

namespace {

// Draws a 120×40 logo on white with a filled disc from (2,2) to (38,38), centred at (20,20), which
// the page image test samples for the disc colour.
QImage sampleLogo()
{
    QImage logo(120, 40, QImage::Format_ARGB32);
    logo.fill(Qt::white);
    QPainter p(&logo);
    p.setBrush(QColor(0, 70, 140));
    p.setPen(Qt::NoPen);
    p.drawEllipse(2, 2, 36, 36);
    p.setPen(QColor(0, 70, 140));
    // If this font is missing Qt uses another; the tests only sample the disc, never the text.
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(18);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRect(42, 0, 78, 40), Qt::AlignVCenter, QStringLiteral("MORVO"));
    return logo;
}

// A listing as the list forms print it: logo and title, silver column header, detail rows grouped by
// region with the region's total, grand total, footer with issue date and "Página n de m".
struct Listing {
    Report report;
    // Pointers to the bands and totals are kept so tests can hook or extend them after the listing
    // is built.
    Band *header, *columns, *detail, *summary, *footer;
    Group *region;
    Calc *regionTotal, *grandTotal;

    // rows may be null; the PDF test passes nullptr and sets the MemTable afterwards with setData.
    explicit Listing(RowSource *rows)
    {
        report.title = QStringLiteral("Relatório de Vendas");
        // The issue stamp is fixed, so the footer text is the same on every run and can be
        // compared.
        report.fixedPrintDateTime = QDateTime(QDate(2024, 5, 17), QTime(14, 30, 5));
        report.setData(rows);
        // Printable width in layout pixels, 718 in portrait, so the title at w - 400 with width
        // 400 ends at the right edge.
        const double w = report.printableWidthPx();

        header = report.addBand(BandKind::PageHeader, 56);
        auto *logo = header->add<Image>();
        logo->setBounds(0, 0, 120, 40);
        logo->picture = sampleLogo();
        logo->stretch = true;
        auto *title = header->add<Label>(QStringLiteral("Relatório de Vendas"));
        title->setBounds(w - 400, 8, 400, 24);
        title->alignment = Align::Right;
        title->font.setPointSize(14);
        auto *rule = header->add<Shape>(Shape::HorizontalLine);
        // The rule at y 48 sits below the title (8 + 24 = 32) and the logo (40) within the 56 px
        // header.
        rule->setBounds(0, 48, w, 4);

        columns = report.addBand(BandKind::ColumnHeader, 20);
        // The light grey background is the colour the page image test samples under the column
        // header.
        columns->color = Qt::lightGray;
        auto *c1 = columns->add<Label>(QStringLiteral("Cliente"));
        c1->setBounds(0, 2, 200, 16);
        c1->font.setBold(true);
        auto *c2 = columns->add<Label>(QStringLiteral("Valor"));
        // rightmostEdge() is 200 after the first label, so "Valor" starts at 210, the x of the
        // detail values and of both totals, and the columns line up.
        c2->setBounds(columns->rightmostEdge() + 10, 2, 120, 16);
        c2->alignment = Align::Right;
        c2->font.setBold(true);

        region = report.addGroup(QStringLiteral("regiao"));
        region->header()->height = 20;
        auto *rh = region->header()->add<DataField>(QStringLiteral("REGIAO"));
        rh->setBounds(0, 2, 300, 16);
        rh->font.setBold(true);
        region->footer()->height = 22;
        auto *rf = region->footer()->add<Label>(QStringLiteral("Total da região"));
        rf->setBounds(0, 3, 200, 16);
        regionTotal = region->footer()->add<Calc>(QStringLiteral("VALOR"));
        // Tying this Calc to the group restarts it at each region; the grand total has no group
        // and adds every row.
        regionTotal->group = region;
        regionTotal->displayFormat = QStringLiteral("#,##0.00");
        regionTotal->setBounds(210, 3, 120, 16);
        regionTotal->alignment = Align::Right;

        detail = report.addBand(BandKind::Detail, 17);
        auto *f1 = detail->add<DataField>(QStringLiteral("CLIENTE"));
        f1->setBounds(0, 1, 200, 15);
        auto *f2 = detail->add<DataField>(QStringLiteral("VALOR"));
        f2->setBounds(210, 1, 120, 15);
        f2->displayFormat = QStringLiteral("#,##0.00");
        f2->alignment = Align::Right;

        summary = report.addBand(BandKind::Summary, 24);
        auto *sl = summary->add<Label>(QStringLiteral("Total geral"));
        sl->setBounds(0, 4, 200, 16);
        grandTotal = summary->add<Calc>(QStringLiteral("VALOR"));
        grandTotal->displayFormat = QStringLiteral("#,##0.00");
        grandTotal->setBounds(210, 4, 120, 16);
        grandTotal->alignment = Align::Right;

        footer = report.addBand(BandKind::PageFooter, 30);
        footer->lineOnTop = true;
        auto *product = footer->add<Label>(QStringLiteral("MORVO - Sistemas Corporativos"));
        product->setBounds(0, 6, 250, 16);
        auto *issued = footer->add<SystemData>(SystemData::DateTime);
        issued->prefix = QStringLiteral("Emissão: ");
        issued->setBounds(260, 6, 200, 16);
        auto *pages = footer->add<SystemData>(SystemData::PageNofM);
        // The page number item fills the last 150 px of the printable width, right-aligned, so in
        // the PDF it sits right of the product label on the same footer line.
        pages->setBounds(w - 150, 6, 150, 16);
        pages->alignment = Align::Right;
    }
};

// Builds 60 rows, 30 per region, with client names zero-padded to two digits and VALOR 1000.25 + i
// + 100 per region index; Norte's first row is 1001.25 and Sul's is 1101.25.
std::unique_ptr<TableRows> twoRegions()
{
    auto rows = std::make_unique<TableRows>();
    rows->addColumn(QStringLiteral("REGIAO"), FieldKind::Text);
    rows->addColumn(QStringLiteral("CLIENTE"), FieldKind::Text);
    rows->addColumn(QStringLiteral("VALOR"), FieldKind::Float);
    const QStringList regions{QStringLiteral("Norte"), QStringLiteral("Sul")};
    for (int r = 0; r < 2; ++r)
        for (int i = 1; i <= 30; ++i)
            rows->addRow({regions[r], QStringLiteral("Cliente %1-%2").arg(regions[r]).arg(i, 2, 10, QChar(u'0')),
                          1000.25 + i + r * 100});
    return rows;
}

// The same rows in a data set.
void twoRegions(db::MemTable &t)
{
    t.addField(QStringLiteral("REGIAO"), db::FieldType::String, 10);
    t.addField(QStringLiteral("CLIENTE"), db::FieldType::String, 40);
    t.addField(QStringLiteral("VALOR"), db::FieldType::Float);
    t.open();
    // The rows are copied from the TableRows version through its cursor (first, eof, next) and
    // column indexes 0, 1 and 2, so both sources hold the same data.
    auto rows = twoRegions();
    for (rows->first(); !rows->eof(); rows->next()) {
        t.append();
        t[QStringLiteral("REGIAO")].setAsString(rows->text(0));
        t[QStringLiteral("CLIENTE")].setAsString(rows->text(1));
        t[QStringLiteral("VALOR")].setAsFloat(rows->number(2));
        t.post();
    }
}

// Norte: sum(1000.25 + i) for i = 1..30 = 30472.50; Sul: 33472.50; both: 63945.00.

} // namespace

// The default page is portrait with 718 layout pixels of printable width; in landscape the width
// grows by about 328.
TEST(ReportLayout, PageGeometryInLayoutPixels)
{
    Report r;
    EXPECT_NEAR(r.printableWidthPx(), 718, 0.5);
    r.orientation = QPageLayout::Landscape;
    EXPECT_NEAR(r.printableWidthPx() - 718, 328, 1.0);
}

// The 60 rows with their group bands need two pages, and the page header and column header must be
// repeated on the second.
TEST(ReportLayout, TwoPageListingWithGroupsAndPageCount)
{
    auto rows = twoRegions();
    Listing l(rows.get());
    l.report.prepare();
    ASSERT_EQ(l.report.pageCount(), 2);

    const QString p1 = l.report.pages()[0].plainText();
    const QString p2 = l.report.pages()[1].plainText();
    EXPECT_TRUE(p1.contains(QStringLiteral("Página 1 de 2"))) << p1.toStdString();
    EXPECT_TRUE(p2.contains(QStringLiteral("Página 2 de 2")));
    EXPECT_TRUE(p1.contains(QStringLiteral("Relatório de Vendas")));
    EXPECT_TRUE(p2.contains(QStringLiteral("Relatório de Vendas"))) << "page header on every page";
    // The logo and the rule add no text, so each page starts with the title label and the two
    // column labels; on page 1 the Norte group header follows.
    EXPECT_TRUE(p1.startsWith(QStringLiteral("Relatório de Vendas\nCliente\nValor\nNorte\n")));
    EXPECT_TRUE(p2.startsWith(QStringLiteral("Relatório de Vendas\nCliente\nValor\n"))) << "column header on every page";
    EXPECT_TRUE(p1.contains(QStringLiteral("Emissão: 17/05/2024 14:30:05")));

    // The pages are joined so the order of totals and headers can be checked across the page
    // break.
    const QString all = p1 + u'\n' + p2;
    // The region total follows the region's last row and comes before the next region's header.
    const qsizetype lastNorte = all.indexOf(QStringLiteral("Cliente Norte-30"));
    const qsizetype norteTotal = all.indexOf(QStringLiteral("30.472,50"));
    // The newlines on both sides match only the Sul group header line, not client names such as
    // "Cliente Sul-01".
    const qsizetype sulHeader = all.indexOf(QStringLiteral("\nSul\n"));
    EXPECT_LT(lastNorte, norteTotal);
    EXPECT_LT(norteTotal, sulHeader);
    EXPECT_GT(all.indexOf(QStringLiteral("33.472,50")), sulHeader);
    EXPECT_TRUE(all.contains(QStringLiteral("Total geral\n63.945,00")));
    // The first Norte row, 1001.25, in the detail's "#,##0.00" format.
    EXPECT_TRUE(all.contains(QStringLiteral("1.001,25")));
}

// Same listing over a MemTable, exported to PDF and read back with pdfinfo and the text helpers.
TEST(ReportPdf, TwoPagesWithPageNumbersAndSumsInPlace)
{
    db::MemTable table;
    twoRegions(table);
    Listing l(nullptr);
    l.report.setData(&table);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("vendas.pdf"));
    exportPdf(l.report, pdf);
    // An empty pdfinfo result means the tool is missing, so the test is skipped rather than
    // failed.
    if (run(QStringLiteral("pdfinfo"), {pdf}).isEmpty()) GTEST_SKIP() << "poppler-utils not installed";
    EXPECT_EQ(pdfPages(pdf), 2);
    // The PDF metadata carries report.title, which pdfinfo prints.
    EXPECT_TRUE(run(QStringLiteral("pdfinfo"), {pdf}).contains(QStringLiteral("Relatório de Vendas")));

    const QString t1 = pdfText(pdf, 1), t2 = pdfText(pdf, 2);
    EXPECT_TRUE(t1.contains(QStringLiteral("Página 1 de 2"))) << t1.toStdString();
    EXPECT_TRUE(t2.contains(QStringLiteral("Página 2 de 2"))) << t2.toStdString();
    // Numbers in place: each total on the line of its caption, right of it.
    auto lineWith = [](const QString &text, const QString &what) {
        for (const QString &line : text.split(u'\n'))
            if (line.contains(what)) return line;
        return QString();
    };
    const QString both = t1 + u'\n' + t2;
    EXPECT_TRUE(lineWith(both, QStringLiteral("Total geral")).contains(QStringLiteral("63.945,00"))) << both.toStdString();
    // The Norte total is found by its value, and its caption must be on the same line.
    const QString norte = lineWith(both, QStringLiteral("30.472,50"));
    EXPECT_TRUE(norte.contains(QStringLiteral("Total da região"))) << norte.toStdString();
    EXPECT_TRUE(lineWith(t1, QStringLiteral("Cliente Norte-01")).contains(QStringLiteral("1.001,25")));
    // The page number sits at the right edge, the product line at the left, on the same line.
    const QString foot = lineWith(t1, QStringLiteral("Página 1 de 2"));
    EXPECT_TRUE(foot.contains(QStringLiteral("MORVO - Sistemas Corporativos")));
    EXPECT_LT(foot.indexOf(QStringLiteral("MORVO")), foot.indexOf(QStringLiteral("Página")));
}

TEST(ReportPdf, PageRenderedToImageHasTheBandsDrawn)
{
    auto rows = twoRegions();
    Listing l(rows.get());
    // Renders page 1 at 96 dpi; at that resolution the image is exactly the page size in layout
    // pixels.
    const QImage page = renderPage(l.report, 1, 96);
    ASSERT_FALSE(page.isNull());
    EXPECT_EQ(page.width(), qRound(l.report.pageSizePx().width()));
    // The silver column header is drawn below the page header.
    const int y = qRound(mmToPx(10) + 56 + 10);
    EXPECT_EQ(page.pixelColor(qRound(mmToPx(10) + 400), y), QColor(Qt::lightGray));
    // The logo's blue disc is at the top left.
    EXPECT_EQ(page.pixelColor(qRound(mmToPx(10) + 20), qRound(mmToPx(10) + 20)), QColor(0, 70, 140));
    // Only when the variable is set is a 110 dpi copy of the page saved as a PNG; otherwise the
    // test writes nothing.
    if (const QByteArray out = qgetenv("NE_SCREENSHOT_DIR"); !out.isEmpty()) {
        QDir().mkpath(QString::fromLocal8Bit(out));
        renderPage(l.report, 1, 110).save(QString::fromLocal8Bit(out) + QStringLiteral("/report_page.png"));
    }
}

TEST(ReportPrint, PrintsStraightToAFileWithoutDialog)
{
    auto rows = twoRegions();
    Listing l(rows.get());
    QTemporaryDir dir;
    PrintOptions o;
    o.showDialog = false;
    o.outputFile = dir.filePath(QStringLiteral("impresso.pdf"));
    // Printing pages 2 to 2 gives a one-page file that still reads "Página 2 de 2", because
    // numbering counts the whole report.
    o.fromPage = 2;
    o.toPage = 2;
    ASSERT_TRUE(print(l.report, o));
    if (run(QStringLiteral("pdfinfo"), {o.outputFile}).isEmpty()) GTEST_SKIP() << "poppler-utils not installed";
    EXPECT_EQ(pdfPages(o.outputFile), 1);
    EXPECT_TRUE(pdfText(o.outputFile).contains(QStringLiteral("Página 2 de 2")));
}

TEST(ReportPrint, PrintDialogChoosesThePagesOrCancels)
{
    ui::Application &app = ui::Application::instance();
    app.SetScripted(true);
    // Any dialog the script does not expect fails the test instead of waiting for input.
    app.SetUnexpectedHandler([](const QString &text) { ADD_FAILURE() << "unexpected: " << text.toStdString(); });
    auto rows = twoRegions();
    Listing l(rows.get());
    QTemporaryDir dir;
    PrintOptions o;
    o.outputFile = dir.filePath(QStringLiteral("escolhido.pdf"));

    app.AnswerCancel();
    EXPECT_FALSE(print(l.report, o));
    EXPECT_FALSE(QFile::exists(o.outputFile));
    // The text answer is taken as the page range, so the file again has only page 2.
    app.AnswerText(QStringLiteral("2-2"));
    EXPECT_TRUE(print(l.report, o));
    ASSERT_EQ(app.Dialogs().size(), 2u);
    EXPECT_EQ(app.Dialogs()[1].kind, QStringLiteral("Print"));
    // The script is reset before the possible skip, since GTEST_SKIP returns from the test and
    // would leave the shared application scripted.
    app.ResetScript();
    app.SetScripted(false);
    if (run(QStringLiteral("pdfinfo"), {o.outputFile}).isEmpty()) GTEST_SKIP() << "poppler-utils not installed";
    EXPECT_EQ(pdfPages(o.outputFile), 1);
    EXPECT_TRUE(pdfText(o.outputFile).contains(QStringLiteral("Página 2 de 2")));
}

TEST(ReportBands, BeforePrintHidesBandsAndAddsItemsAtRunTime)
{
    auto rows = twoRegions();
    Listing l(rows.get());
    int detailCalls = 0;
    // Hiding the detail band still counts each row into the totals, so the Norte total 30.472,50
    // prints even though no Norte row does.
    l.detail->beforePrint.set([&](Band &b) {
        ++detailCalls;
        // Only the Sul rows print; the region totals still count every row.
        b.visible = l.report.data()->text(0) == QStringLiteral("Sul");
    });
    l.report.beforePrint.set([&](Report &r) {
        if (r.tag() == 1) return; // added once: the report runs twice for the page count
        r.setTag(1);
        auto *note = l.summary->add<Label>(QStringLiteral("Fim da listagem"));
        note->setBounds(400, 4, 200, 16);
    });
    l.report.prepare();
    // The page count needs a second full pass, so the detail hook runs for every row twice: 2 × 60
    // = 120.
    EXPECT_EQ(detailCalls, 120) << "two passes of sixty rows";
    const QString all = l.report.pages()[0].plainText();
    EXPECT_FALSE(all.contains(QStringLiteral("Cliente Norte-01")));
    EXPECT_TRUE(all.contains(QStringLiteral("Cliente Sul-01")));
    EXPECT_TRUE(all.contains(QStringLiteral("30.472,50")));
    EXPECT_TRUE(all.contains(QStringLiteral("Fim da listagem")));
    // Hidden rows take no space, so the 30 Sul rows with the headers and totals fit on one page.
    EXPECT_EQ(l.report.pageCount(), 1);
    EXPECT_TRUE(all.contains(QStringLiteral("Página 1 de 1")));
}

// A source with one column and no rows: with printIfEmpty the report gives one page showing the
// grand total 0,00, without it no page at all.
TEST(ReportBands, EmptyDataFollowsPrintIfEmpty)
{
    struct Case {
        bool printIfEmpty;
        int pages;
    };
    for (const Case &c : {Case{true, 1}, Case{false, 0}}) {
        TableRows rows;
        rows.addColumn(QStringLiteral("VALOR"), FieldKind::Float);
        Listing l(&rows);
        l.report.printIfEmpty = c.printIfEmpty;
        l.report.prepare();
        ASSERT_EQ(l.report.pageCount(), c.pages) << c.printIfEmpty;
        if (c.pages) {
            EXPECT_TRUE(l.report.pages()[0].plainText().contains(QStringLiteral("Total geral\n0,00")));
        }
    }
}

// The memo is 150 px wide, so the long text wraps onto several lines; the title band grows to hold
// it, and the summary label is pushed down below the memo.
TEST(ReportBands, StretchingMemoGrowsItsBandAndPushesTheNextOne)
{
    Report r;
    Band *title = r.addBand(BandKind::Title, 20);
    auto *memo = title->add<Memo>();
    memo->setBounds(0, 0, 150, 16);
    memo->lines = QStringLiteral("uma observação longa que não cabe numa linha só e precisa quebrar em várias linhas");
    Band *summary = r.addBand(BandKind::Summary, 20);
    summary->add<Label>(QStringLiteral("depois"))->setBounds(0, 0, 100, 16);
    r.prepare();
    double memoBottom = 0, afterTop = 0;
    for (const PageOp &op : r.pages()[0].ops()) {
        if (op.text.startsWith(QStringLiteral("uma"))) memoBottom = op.rect.bottom();
        if (op.text == QStringLiteral("depois")) afterTop = op.rect.top();
    }
    // Page ops are in page pixels including the 10 mm margin, which is taken off before comparing
    // with a single 16 px line.
    EXPECT_GT(memoBottom - mmToPx(10), 40) << "several lines";
    EXPECT_GE(afterTop, memoBottom);
}

// Two detail bands print in the order they were added for each master row, and the sub-report in
// the second band runs its child once per master, printing both items and the QTD sum 3 + 4 = 7.
TEST(ReportBands, DetailBandsPrintInOrderPerRowAndSubReportRunsPerMaster)
{
    TableRows masters;
    masters.addColumn(QStringLiteral("NOTA"), FieldKind::Integer);
    masters.addRow({101});
    masters.addRow({102});
    TableRows items;
    items.addColumn(QStringLiteral("ITEM"), FieldKind::Text);
    items.addColumn(QStringLiteral("QTD"), FieldKind::Integer);
    items.addRow({QStringLiteral("parafuso"), 3});
    items.addRow({QStringLiteral("porca"), 4});

    Report r;
    r.setData(&masters);
    Band *first = r.addBand(BandKind::Detail, 16);
    auto *a = first->add<DataField>(QStringLiteral("NOTA"));
    a->setBounds(0, 0, 200, 16);
    // The quoted part is printed as literal text and 000000 pads the number to six digits, so 101
    // gives "1ª via 000101".
    a->displayFormat = QStringLiteral("\"1ª via \"000000");
    Band *second = r.addBand(BandKind::Detail, 16);
    auto *b = second->add<DataField>(QStringLiteral("NOTA"));
    b->setBounds(0, 0, 200, 16);
    b->displayFormat = QStringLiteral("\"2ª via \"000000");
    auto *sub = second->add<SubReport>();
    sub->child()->setData(&items);
    Band *itemBand = sub->child()->addBand(BandKind::Detail, 16);
    itemBand->add<DataField>(QStringLiteral("ITEM"))->setBounds(20, 0, 100, 16);
    Band *itemSum = sub->child()->addBand(BandKind::Summary, 16);
    auto *count = itemSum->add<Calc>(QStringLiteral("QTD"));
    count->setBounds(20, 0, 100, 16);

    r.prepare();
    EXPECT_EQ(r.pages()[0].plainText(), QStringLiteral("1ª via 000101\n2ª via 000101\nparafuso\nporca\n7\n"
                                                       "1ª via 000102\n2ª via 000102\nparafuso\nporca\n7"));
}

TEST(ReportBarcode, BarsFromLibzintAndAReadableRefusal)
{
    Report r;
    Band *t = r.addBand(BandKind::Title, 60);
    // Interleaved 2 of 5 encodes digits in pairs; the first item has an even count of digits only,
    // the second has letters and must not draw bars.
    auto *slip = t->add<Barcode>(Barcode::Interleaved2of5);
    slip->setBounds(0, 0, 400, 50);
    slip->data = QStringLiteral("34191790010104351004791020150008291070026000");
    auto *bad = t->add<Barcode>(Barcode::Interleaved2of5);
    bad->setBounds(0, 0, 400, 50);
    bad->data = QStringLiteral("12AB");
    r.prepare();
    int barOps = 0;
    size_t bars = 0;
    QString refusal;
    for (const PageOp &op : r.pages()[0].ops()) {
        if (op.kind == PageOp::Bars) { ++barOps; bars = op.bars.size(); }
        // The text op is the refusal of the invalid data, printed in place of bars.
        if (op.kind == PageOp::Text) refusal = op.text;
    }
    EXPECT_EQ(barOps, 1);
    EXPECT_GT(bars, 44u); // two bars per digit and the guards
    for (const PageOp &op : r.pages()[0].ops())
        for (const QRectF &bar : op.bars) EXPECT_TRUE(QRectF(mmToPx(10), mmToPx(10), 400, 50).adjusted(-0.01, -0.01, 0.01, 0.01).contains(bar));
    EXPECT_FALSE(refusal.isEmpty());
}

// Checks headerOnFirstPage and footerOnLastPage: with both off, page 1 loses the page header and
// page 2 loses the footer.
TEST(ReportBands, HeaderOnFirstPageAndFooterOnLastPageOptions)
{
    struct Case {
        bool headerFirst, footerLast;
        QString page1, page2;
    };
    const Case cases[] = {
        {true, true, QStringLiteral("CAB\nNorte\nRODAPÉ"), QStringLiteral("CAB\nRODAPÉ")},
        {false, false, QStringLiteral("Norte\nRODAPÉ"), QStringLiteral("CAB")},
    };
    for (const Case &c : cases) {
        auto rows = reporttest::salesRows({QStringLiteral("Norte")}, 3);
        Report r;
        r.setData(rows.get());
        r.headerOnFirstPage = c.headerFirst;
        r.footerOnLastPage = c.footerLast;
        r.addBand(BandKind::PageHeader, 20)->add<Label>(QStringLiteral("CAB"))->setBounds(0, 0, 100, 16);
        // The title sees the first row.
        r.addBand(BandKind::Title, 20)->add<DataField>(QStringLiteral("REGIAO"))->setBounds(0, 0, 100, 16);
        // Three empty 500 px detail rows print no text but force a second page.
        r.addBand(BandKind::Detail, 500);
        r.addBand(BandKind::PageFooter, 20)->add<Label>(QStringLiteral("RODAPÉ"))->setBounds(0, 0, 100, 16);
        r.prepare();
        ASSERT_EQ(r.pageCount(), 2);
        EXPECT_EQ(r.pages()[0].plainText(), c.page1);
        EXPECT_EQ(r.pages()[1].plainText(), c.page2);
    }
}

// loadFromData returns false on bytes that are no image and keeps the old picture; valid JPEG
// bytes replace it and bring their own size.
TEST(ReportItems, ImageKeepsItsPictureWhenTheDataIsNoImage)
{
    Report r;
    auto *img = r.addBand(BandKind::Title, 50)->add<Image>();
    img->picture = QImage(10, 10, QImage::Format_RGB32);
    EXPECT_FALSE(img->loadFromData(QByteArray("not a picture")));
    EXPECT_EQ(img->picture.size(), QSize(10, 10));
    QByteArray png;
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    QImage(30, 20, QImage::Format_RGB32).save(&buf, "JPEG");
    EXPECT_TRUE(img->loadFromData(png));
    EXPECT_EQ(img->picture.size(), QSize(30, 20));
}

// A label much wider than its 60 px item must leave ink inside the item and none from 2 px past
// its right edge.
TEST(ReportItems, TextIsCutAtTheItemsEdges)
{
    Report r;
    Band *t = r.addBand(BandKind::Title, 20);
    auto *l = t->add<Label>(QStringLiteral("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW"));
    l->setBounds(0, 0, 60, 16);
    const QImage page = renderPage(r, 1);
    const int left = qRound(mmToPx(10)), top = qRound(mmToPx(10));
    auto inkIn = [&](int x0, int x1) {
        for (int x = x0; x < x1; ++x)
            for (int y = top; y < top + 16; ++y)
                if (page.pixelColor(x, y).lightness() < 128) return true;
        return false;
    };
    EXPECT_TRUE(inkIn(left, left + 60));
    EXPECT_FALSE(inkIn(left + 62, left + 300));
}

// Counts text() reads per column to show that only columns used by printed items are read,
// including one added by a band hook during the run.
TEST(ReportData, ReadsOnlyThePrintedFieldsAndFieldsOfItemsAddedWhilePrinting)
{
    // Counts the reads of each field.
    struct CountingRows : TableRows {
        mutable std::map<int, int> reads;
        QString text(int index) const override
        {
            ++reads[index];
            return TableRows::text(index);
        }
    } rows;
    rows.addColumn(QStringLiteral("A"), FieldKind::Text);
    rows.addColumn(QStringLiteral("LARGO"), FieldKind::Text);
    rows.addColumn(QStringLiteral("C"), FieldKind::Text);
    rows.addRow({QStringLiteral("a1"), QStringLiteral("x"), QStringLiteral("c1")});
    rows.addRow({QStringLiteral("a2"), QStringLiteral("y"), QStringLiteral("c2")});
    Report r;
    r.setData(&rows);
    Band *d = r.addBand(BandKind::Detail, 16);
    d->add<DataField>(QStringLiteral("a"))->setBounds(0, 0, 50, 16);
    d->beforePrint.set([](Band &b) {
        // Adds the C field only on the first call, while the band still holds one item; the field
        // is printed from the first row on, giving a1 then c1.
        if (b.items().size() == 1) b.add<DataField>(QStringLiteral("C"))->setBounds(60, 0, 50, 16);
    });
    r.prepare();
    EXPECT_EQ(r.pages()[0].plainText(), QStringLiteral("a1\nc1\na2\nc2"));
    // Column 1 is LARGO, which no item prints.
    EXPECT_EQ(rows.reads[1], 0) << "a field nothing prints is never read";
}
