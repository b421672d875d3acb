// The preview widget driven offscreen: generation once, paging, status text, zoom modes, scrolling.
#include "ReportTestSupport.h"
#include "report/PreviewWidget.h"
#include "ui/Application.h"

#include <QApplication>
#include <QScrollArea>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace report;

namespace {

// A report of `rows` detail lines with a page header, so that it runs over several pages.
struct LongReport {
    // Passes one region and 130 rows; with a 17 px detail band under a page header this gives the
    // three pages the tests assert.
    std::unique_ptr<TableRows> rows = reporttest::salesRows({QStringLiteral("Norte")}, 130);
    Report report;
    int runs = 0;
    LongReport()
    {
        report.setData(rows.get());
        // Counts the report's beforePrint calls, which is how the tests see how many times the
        // pages were generated.
        report.beforePrint.set([this](Report &) { ++runs; });
        report.addBand(BandKind::PageHeader, 40)->add<Label>(QStringLiteral("Cabeçalho"))->setBounds(0, 0, 300, 20);
        report.addBand(BandKind::Detail, 17)->add<DataField>(QStringLiteral("CLIENTE"))->setBounds(0, 0, 300, 15);
    }
};

} // namespace

// Shows and sizes the widget and lets it process events before the report is set, so the viewport
// has real sizes when the zoom tests read them.
class PreviewWidgetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        preview.resize(800, 600);
        preview.show();
        QApplication::processEvents();
        preview.setReport(&lr.report);
    }
    // Declared before the widget, so the widget, which is given a pointer to this report, is
    // destroyed first.
    LongReport lr;
    PreviewWidget preview;
};

TEST_F(PreviewWidgetTest, GeneratesOnceAndPagesWithStatusAndEvents)
{
    QSignalSpy pages(&preview, &PreviewWidget::pageChanged);
    std::vector<int> seen;
    // The callback and the Qt signal are both checked, so each page change has to reach both.
    preview.onPageChange.set([&](int p) { seen.push_back(p); });

    preview.generate();
    // A second generate() must not run the report again while the pages are still there.
    preview.generate();
    EXPECT_EQ(lr.runs, 1) << "pages are generated once";
    ASSERT_EQ(preview.pageCount(), 3);
    EXPECT_EQ(preview.currentPage(), 1);
    EXPECT_EQ(preview.statusText(), QStringLiteral("Página 1 de 3"));

    preview.nextPage();
    EXPECT_EQ(preview.currentPage(), 2);
    EXPECT_EQ(preview.statusText(), QStringLiteral("Página 2 de 3"));
    preview.lastPage();
    preview.nextPage(); // past the end: stays
    EXPECT_EQ(preview.currentPage(), 3);
    preview.priorPage();
    preview.firstPage();
    preview.priorPage(); // before the start: stays
    // Out-of-range pages are clamped to the last page; with the moves above the events are 1, 2,
    // 3, 2, 1, 3, and the two moves that stay put add none.
    preview.setCurrentPage(99);
    EXPECT_EQ(preview.currentPage(), 3);
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 2, 1, 3}));
    // The signal count equals the callback count, so clamped or refused moves emit nothing on
    // either path.
    EXPECT_EQ(pages.count(), 6);

    preview.setReport(&lr.report); // a report set again is generated again
    EXPECT_EQ(preview.pageCount(), 3);
    // Setting the report again discards the old pages, so runs goes from 1 to 2.
    EXPECT_EQ(lr.runs, 2);
}

TEST_F(PreviewWidgetTest, ZoomModes)
{
    preview.generate();
    QWidget *canvas = preview.scrollArea()->widget();
    // The viewport width is read before any zoom change, as a fixed bound for the whole-page
    // check.
    const int viewWidth = preview.scrollArea()->viewport()->width();

    preview.setZoomMode(PreviewWidget::PageWidth);
    QApplication::processEvents();
    EXPECT_LE(canvas->width(), preview.scrollArea()->viewport()->width());
    // At page width the canvas fills the viewport to within 2 px without passing it.
    EXPECT_GE(canvas->width(), preview.scrollArea()->viewport()->width() - 2);
    EXPECT_GT(preview.verticalMaximum(), 0) << "a page at page width is taller than the view";

    preview.setZoomMode(PreviewWidget::WholePage);
    QApplication::processEvents();
    // At whole page the canvas fits the height it is given, and its width stays within 20 px of
    // the starting viewport.
    EXPECT_LE(canvas->height(), preview.scrollArea()->contentsRect().height());
    EXPECT_LE(canvas->width(), viewWidth + 20);

    preview.setZoomPercent(100);
    // The canvas is the page plus 60 px of dead space (30 px per side), so taking off 60 leaves
    // the page's width; a page of 800 px at 100% must be 400 px, give or take 1, at 50%.
    const int at100 = canvas->width() - 60;
    EXPECT_NEAR(preview.zoom(), 100.0, 0.01);
    preview.setZoomPercent(50);
    EXPECT_NEAR(preview.zoom(), 50.0, 0.01);
    EXPECT_NEAR(canvas->width() - 60, at100 / 2.0, 1.0);
    // Setting a percentage switches the mode to Percentage.
    EXPECT_EQ(preview.zoomMode(), PreviewWidget::Percentage);
}

TEST_F(PreviewWidgetTest, PaintsThePageAlsoAfterTheReportRanAgain)
{
    preview.generate();
    preview.setZoomMode(PreviewWidget::WholePage);
    QWidget *canvas = preview.scrollArea()->widget();
    const QImage before = canvas->grab().toImage();
    // The point (35,35) lies just inside the paper past the 30 px border, while (10,10) is in the
    // grey border.
    EXPECT_EQ(before.pixelColor(35, 35), QColor(Qt::white)) << "paper inside the 30 px dead space";
    EXPECT_NE(before.pixelColor(10, 10), QColor(Qt::white));
    lr.report.prepare(); // the pages are rebuilt behind the preview
    // The report is prepared again with the same content, so the canvas must paint the same pixels
    // as before.
    EXPECT_EQ(canvas->grab().toImage(), before);
}

TEST_F(PreviewWidgetTest, ScrollsWithinThePage)
{
    preview.generate();
    // At 150% the page is taller and wider than the 800×600 view, so both scroll bars get a range.
    preview.setZoomPercent(150);
    QApplication::processEvents();
    ASSERT_GT(preview.verticalMaximum(), 0);
    EXPECT_EQ(preview.verticalPosition(), 0);
    preview.scrollVertical(10);
    EXPECT_GT(preview.verticalPosition(), 0);
    preview.scrollToBottom();
    EXPECT_EQ(preview.verticalPosition(), preview.verticalMaximum());
    preview.scrollToTop();
    EXPECT_EQ(preview.verticalPosition(), 0);
    preview.scrollHorizontal(2);
    // A step of 2 to the right moves off 0 only because at 150% the page is wider than the view.
    EXPECT_GT(preview.horizontalPosition(), 0);
}

// The scripted application answers the print dialog with Cancel: print() returns false and the
// dialog is recorded once, with kind "Print".
TEST_F(PreviewWidgetTest, PrintGoesThroughThePrintDialog)
{
    ui::Application &app = ui::Application::instance();
    app.SetScripted(true);
    app.AnswerCancel();
    EXPECT_FALSE(preview.print());
    ASSERT_EQ(app.Dialogs().size(), 1u);
    EXPECT_EQ(app.Dialogs()[0].kind, QStringLiteral("Print"));
    // The application is one shared instance, so the script is cleared and scripting turned off
    // for the tests that follow.
    app.ResetScript();
    app.SetScripted(false);
}
