/*
 * Shows one prepared page of a Report at a time inside a scroll area. PreviewWidget keeps the
 * report, the 1-based current page and the zoom setting. PageCanvas, the scroll area's widget,
 * keeps the same report, the 0-based page index and the scale, and paints the page on a grey
 * field. Every change of report, page, zoom mode or widget size goes through relayout(), which
 * computes the scale and resizes the canvas through fit(). Pages are made on demand: pageCount(),
 * setCurrentPage() and print() call generate(), which prepares the report once per setReport().
 */
#include "report/PreviewWidget.h"

#include "report/Output.h"
#include "report/Report.h"

#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

namespace report {

namespace {
// Grey margin in screen pixels on each side of the page; fitting zooms subtract it twice from the
// view.
constexpr int DeadSpace = 30;
}

// The page at the zoom in effect, inside the dead space.
class PageCanvas : public QWidget {
public:
    explicit PageCanvas(QWidget *parent) : QWidget(parent) {}
    // The page is looked up at each use: the report may have been run again meanwhile.
    Report *report = nullptr;
    int index = -1;
    double scale = 1; // screen pixels per layout pixel

    const Page *currentPage() const
    {
        // Null with no report, with no page chosen (index -1) or with an index past the last page;
        // the canvas then paints only grey.
        if (!report || index < 0 || index >= report->pageCount()) return nullptr;
        return &report->pages().at(size_t(index));
    }

    QSize pageSizeOnScreen() const
    {
        const Page *page = currentPage();
        // A4 width of 793.7 layout pixels at scale 1.5 becomes about 1190 screen pixels.
        return page ? (page->size() * scale).toSize() : QSize();
    }
    void fit()
    {
        const QSize s = pageSizeOnScreen();
        // The canvas takes a fixed size because the scroll area does not resize it; the bars
        // appear when this size exceeds the view.
        setFixedSize(s.width() + 2 * DeadSpace, s.height() + 2 * DeadSpace);
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), palette().color(QPalette::Mid));
        const Page *page = currentPage();
        if (!page) return;
        const QRect paper(QPoint(DeadSpace, DeadSpace), pageSizeOnScreen());
        // A dark copy 3 px right and down shows as a shadow behind the white paper.
        p.fillRect(paper.translated(3, 3), Qt::darkGray);
        p.fillRect(paper, Qt::white);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        // Translate before scale, so page coordinates start at the paper's corner and are in
        // layout pixels, as Page::paint expects.
        p.translate(paper.topLeft());
        p.scale(scale, scale);
        page->paint(p);
    }
};

PreviewWidget::PreviewWidget(QWidget *parent)
    : QWidget(parent), m_scroll(new QScrollArea(this)), m_canvas(new PageCanvas(m_scroll))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_scroll);
    m_scroll->setBackgroundRole(QPalette::Mid);
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_scroll->setWidget(m_canvas);
    m_scroll->setWidgetResizable(false);
    m_scroll->verticalScrollBar()->setSingleStep(20);
    m_scroll->horizontalScrollBar()->setSingleStep(20);
}

PreviewWidget::~PreviewWidget() = default;

void PreviewWidget::setReport(Report *report)
{
    m_report = report;
    // The new report is not prepared yet; page 0 and index -1 keep the canvas blank until
    // generate().
    m_generated = false;
    m_page = 0;
    m_canvas->report = report;
    m_canvas->index = -1;
    relayout();
}

void PreviewWidget::generate()
{
    // Returns at once after the first run until setReport() clears the flag.
    if (m_generated || !m_report) return;
    setStatus(QStringLiteral("Gerando páginas..."));
    m_report->prepare();
    // Set before setCurrentPage(1), whose call to pageCount() comes back here and must return
    // without preparing again.
    m_generated = true;
    if (m_report->pageCount() == 0) {
        setStatus(QStringLiteral("Nenhuma página"));
        return;
    }
    // Reset so setCurrentPage(1) is not taken as no change and still lays out, sets the status and
    // fires the events.
    m_page = 0;
    setCurrentPage(1);
}

// Not const because it may first run the report.
int PreviewWidget::pageCount()
{
    generate();
    return m_report ? m_report->pageCount() : 0;
}

void PreviewWidget::setCurrentPage(int page)
{
    const int count = pageCount();
    if (count == 0) return;
    // With 5 pages, 0 becomes 1 and 9 becomes 5; priorPage() on the first page and nextPage() on
    // the last then stop at the equality check below.
    page = std::clamp(page, 1, count);
    if (page == m_page) return;
    m_page = page;
    m_canvas->index = page - 1;
    relayout();
    setStatus(QStringLiteral("Página %1 de %2").arg(page).arg(count));
    onPageChange(page);
    emit pageChanged(page);
}

void PreviewWidget::setZoomMode(ZoomMode mode)
{
    m_zoomMode = mode;
    relayout();
}

void PreviewWidget::setZoomPercent(int percent)
{
    m_percent = std::max(1, percent);
    m_zoomMode = Percentage;
    relayout();
}

// Inverts the screen factor of relayout(): at 120 dpi a scale of 1.25 reads as 100.
double PreviewWidget::zoom() const { return m_canvas->scale * 100.0 * 96.0 / logicalDpiY(); }

void PreviewWidget::relayout()
{
    const Page *page = m_canvas->currentPage();
    // 1.0 on a 96 dpi screen, 1.5 at 144 dpi; Percentage mode keeps this scale times the percent.
    const double screen = logicalDpiY() / 96.0; // layout pixels to screen pixels at 100 %
    double scale = m_percent / 100.0 * screen;
    // Page width scrolls only vertically; the other modes show bars only when the page overflows.
    m_scroll->setVerticalScrollBarPolicy(m_zoomMode == PageWidth ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
    m_scroll->setHorizontalScrollBarPolicy(m_zoomMode == PageWidth ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    if (page && m_zoomMode != Percentage) {
        QSize view = m_scroll->contentsRect().size();
        // The vertical bar is always shown in PageWidth, so its width is taken off the view before
        // fitting.
        if (m_zoomMode == PageWidth) view.rwidth() -= m_scroll->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_scroll);
        const double byWidth = (view.width() - 2 * DeadSpace) / page->size().width();
        const double byHeight = (view.height() - 2 * DeadSpace) / page->size().height();
        // View 860 by 600 and A4 793.7 by 1122.5: by width 800/793.7 ≈ 1.008, by height 540/1122.5
        // ≈ 0.481; WholePage takes 0.481.
        scale = m_zoomMode == PageWidth ? byWidth : std::min(byWidth, byHeight);
        // A view smaller than the dead space would give a zero or negative scale; 0.05 keeps the
        // page drawable.
        scale = std::max(scale, 0.05);
    }
    m_canvas->scale = scale;
    m_canvas->fit();
}

void PreviewWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A percentage zoom does not depend on the view's size.
    if (m_zoomMode != Percentage) relayout();
}

void PreviewWidget::setStatus(const QString &text)
{
    // Handlers and the signal fire only when the text actually changes.
    if (text == m_status) return;
    m_status = text;
    onStatusChange(text);
    emit statusChanged(text);
}

int PreviewWidget::verticalPosition() const { return m_scroll->verticalScrollBar()->value(); }
int PreviewWidget::verticalMaximum() const { return m_scroll->verticalScrollBar()->maximum(); }
int PreviewWidget::horizontalPosition() const { return m_scroll->horizontalScrollBar()->value(); }

void PreviewWidget::scrollVertical(int steps)
{
    QScrollBar *bar = m_scroll->verticalScrollBar();
    // Each step moves 20 screen pixels; QScrollBar keeps the value within its range.
    bar->setValue(bar->value() + steps * bar->singleStep());
}

void PreviewWidget::scrollHorizontal(int steps)
{
    QScrollBar *bar = m_scroll->horizontalScrollBar();
    bar->setValue(bar->value() + steps * bar->singleStep());
}

void PreviewWidget::scrollToTop() { m_scroll->verticalScrollBar()->setValue(0); }
void PreviewWidget::scrollToBottom() { m_scroll->verticalScrollBar()->setValue(verticalMaximum()); }

bool PreviewWidget::print(bool withDialog)
{
    if (!m_report) return false;
    // Pages are prepared before printing so the print call receives a generated report.
    generate();
    PrintOptions options;
    options.showDialog = withDialog;
    return report::print(*m_report, options);
}

} // namespace report
