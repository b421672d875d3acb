#pragma once
// PreviewWidget: the pages of a report on screen, one at a time in a scroll area with 30 px of dead
// space around the page. Zoom to the page width, the whole page or a percentage; first, prior, next,
// last and numbered page; scrolling by steps; the status text ("Página 2 de 5"); printing. The pages are
// generated on the first call that needs them (generate()), once per report.
// The preview form of the framework is built on it.
#include "core/Event.h"

#include <QString>
#include <QWidget>

class QScrollArea;

namespace report {

class Report;
class PageCanvas;

class PreviewWidget : public QWidget {
    Q_OBJECT
public:
    enum ZoomMode { PageWidth, WholePage, Percentage };

    explicit PreviewWidget(QWidget *parent = nullptr);
    ~PreviewWidget() override;

    // The report shown (not owned); a new report is generated again on first use.
    void setReport(Report *report);
    Report *report() const { return m_report; }
    // Runs the report through to all its pages once; later calls do nothing until setReport().
    void generate();
    bool generated() const { return m_generated; }

    int pageCount();
    int currentPage() const { return m_page; }
    void setCurrentPage(int page); // clamped to 1..pageCount
    void firstPage() { setCurrentPage(1); }
    void priorPage() { setCurrentPage(m_page - 1); }
    void nextPage() { setCurrentPage(m_page + 1); }
    void lastPage() { setCurrentPage(pageCount()); }

    ZoomMode zoomMode() const { return m_zoomMode; }
    void setZoomMode(ZoomMode mode);
    void setZoomPercent(int percent); // switches to Percentage
    // The zoom in effect, in percent of the page's real size.
    double zoom() const;

    QString statusText() const { return m_status; }

    // Scrolling (positions in screen pixels of the scroll bars).
    int verticalPosition() const;
    int verticalMaximum() const;
    int horizontalPosition() const;
    void scrollVertical(int steps);   // by single steps; negative goes up
    void scrollHorizontal(int steps);
    void scrollToTop();
    void scrollToBottom();
    QScrollArea *scrollArea() const { return m_scroll; }

    // Prints the report (with the print dialog when asked); false when cancelled.
    bool print(bool withDialog = true);

    // Slots of the original viewer events, for forms that keep a handler slot rather than a signal.
    rt::Event<void(int)> onPageChange;
    rt::Event<void(const QString &)> onStatusChange;

signals:
    void pageChanged(int page);
    void statusChanged(const QString &text);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void setStatus(const QString &text);
    void relayout();

    Report *m_report = nullptr;
    QScrollArea *m_scroll;
    PageCanvas *m_canvas;
    bool m_generated = false;
    int m_page = 0;
    ZoomMode m_zoomMode = PageWidth;
    int m_percent = 100;
    QString m_status;
};

} // namespace report
