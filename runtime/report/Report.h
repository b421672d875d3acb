#pragma once
// The band report: a page set-up, bands stacked down the page and items placed on the bands, laid out
// in 96-dpi pixels (A4 portrait with 10 mm margins leaves 718 px of width). prepare() runs the report
// into pages: title once, page header and column header on every page, group headers and footers around
// the detail band printed once per row of the report's data, summary at the end, page footer at the
// bottom of every page. Before-print events of the report and of each band run as the bands print; a
// band may be hidden, resized or have its items changed there. Reports that show the page count run
// twice, the first pass only counting pages.
// Widget-free: pages are drawn by report/Page.h on any QPainter (PDF, printer, preview, image).
#include "core/Component.h"
#include "core/Event.h"
#include "report/Page.h"
#include "report/RowSource.h"

#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QImage>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QSizeF>
#include <memory>
#include <vector>

namespace db {
class DataSet;
}

namespace report {

class Report;
class Band;
class Group;
class Engine;

enum class Align { Left, Right, Center };

// Pixels of the layout (96 per inch) from millimetres and back.
double mmToPx(double mm);
double pxToMm(double px);

// What an item reads while it prints: the report's values of the row being printed.
class PrintContext {
public:
    virtual ~PrintContext() = default;
    // Field of the row being printed by the item's report (the last printed row in footers and summary).
    virtual bool fieldValue(const Report *report, const QString &field, FieldKind &kind, QString &text,
                            double &number, QDateTime &dateTime) const = 0;
    virtual int pageNumber() const = 0;
    virtual int pageCount() const = 0;    // 0 in the counting pass
    virtual QDateTime printDateTime() const = 0;
    virtual double calcValue(const class Calc *calc) const = 0;
};

// An item on a band: bounds in pixels relative to the band, font, colours, alignment.
class Item : public rt::Component {
public:
    explicit Item(Band *band);
    Band *band() const;
    Report *report() const;

    QRectF bounds;             // left, top, width, height in pixels inside the band
    bool visible = true;
    QFont font;                // point size; a pixel size is taken at 96 dpi
    QColor color = Qt::black;  // text or pen colour
    QColor background;         // invalid: transparent
    Align alignment = Align::Left;

    void setBounds(double left, double top, double width, double height) { bounds = QRectF(left, top, width, height); }

    // Height the item needs when printed (stretching items grow; others keep their height).
    virtual double printHeight(const PrintContext &) const { return bounds.height(); }
    // Adds the item's drawing at the band's position to the page.
    virtual void print(const PrintContext &ctx, const QPointF &bandOrigin, double bandHeight, Page &page) const = 0;

protected:
    void printText(const QString &text, const QRectF &rect, bool wrap, Page &page) const;
};

class Label : public Item {
public:
    Label(Band *band, const QString &caption = {}) : Item(band), caption(caption) {}
    QString caption;
    bool wordWrap = false;
    void print(const PrintContext &, const QPointF &, double, Page &) const override;
};

// A field of the report's data (of another report when `source` names one), shown with a display format.
class DataField : public Item {
public:
    DataField(Band *band, const QString &field = {}) : Item(band), fieldName(field) {}
    QString fieldName;
    QString displayFormat;     // "#,##0.00", "dd/mm/yyyy"; empty: the field's own text
    Report *source = nullptr;  // null: this item's report
    bool wordWrap = false;
    QString text(const PrintContext &ctx) const;
    void print(const PrintContext &, const QPointF &, double, Page &) const override;
};

// Wrapped text that stretches its band downwards: fixed lines or a field.
class Memo : public Item {
public:
    explicit Memo(Band *band) : Item(band) {}
    QString lines;
    QString fieldName;         // when set, the field's text replaces `lines`
    bool stretch = true;
    QString text(const PrintContext &ctx) const;
    double printHeight(const PrintContext &ctx) const override;
    void print(const PrintContext &, const QPointF &, double, Page &) const override;
};

class Image : public Item {
public:
    explicit Image(Band *band) : Item(band) {}
    QImage picture;
    // Replaces the picture with the image in `bytes` (JPEG, PNG, BMP); on failure the picture stays.
    bool loadFromData(const QByteArray &bytes);
    bool stretch = false;      // fill the bounds (keeping the aspect when keepAspect)
    bool keepAspect = true;
    bool center = false;
    void print(const PrintContext &, const QPointF &, double, Page &) const override;
};

class Shape : public Item {
public:
    enum Kind { Rectangle, HorizontalLine, VerticalLine, TopLine, BottomLine };
    Shape(Band *band, Kind kind = Rectangle) : Item(band), kind(kind) {}
    Kind kind;
    double penWidth = 1;
    QColor fill;               // invalid: not filled
    void print(const PrintContext &, const QPointF &, double, Page &) const override;
};

// A barcode through libzint: fixed data or a field; symbology as libzint numbers it
// (Interleaved 2 of 5, Code 128, QR code below).
class Barcode : public Item {
public:
    enum Symbology { Interleaved2of5 = 3, Code128 = 20, QrCode = 58 };
    Barcode(Band *band, int symbology = Code128) : Item(band), symbology(symbology) {}
    int symbology;
    QString data;
    QString fieldName;
    bool showText = false;
    QString text(const PrintContext &ctx) const;
    void print(const PrintContext &, const QPointF &, double, Page &) const override;
};

// Print-time data: date and time, page number, page count, "Página 1 de 2".
class SystemData : public Item {
public:
    enum Kind { DateTime, Date, Time, PageNumber, PageCount, PageNofM };
    SystemData(Band *band, Kind kind = DateTime) : Item(band), kind(kind) {}
    Kind kind;
    QString prefix;            // text in front of the value
    QString format;            // DateTime/Date/Time: date pattern; PageNofM: "%1" page, "%2" count
    QString text(const PrintContext &ctx) const;
    void print(const PrintContext &, const QPointF &, double, Page &) const override;
};

// A running calculation over the detail rows of its report: reset when its group starts (the whole
// report when `group` is null), shown with a display format.
class Calc : public Item {
public:
    enum Function { Sum, Count, Average, Min, Max };
    Calc(Band *band, const QString &field = {}, Function fn = Sum) : Item(band), fieldName(field), function(fn) {}
    QString fieldName;
    Function function;
    Group *group = nullptr;
    QString displayFormat;
    void print(const PrintContext &, const QPointF &, double, Page &) const override;
};

// A child report printed inline after its band: its title, one detail per row of its own data, its
// group bands and its summary, in the flow of the parent's pages (its page bands are not used).
class SubReport : public Item {
public:
    explicit SubReport(Band *band);
    Report *child() const { return m_child; }
    void print(const PrintContext &, const QPointF &, double, Page &) const override {}

private:
    Report *m_child;
};

enum class BandKind { Title, PageHeader, ColumnHeader, Detail, GroupHeader, GroupFooter, Summary, PageFooter };

class Band : public rt::Component {
public:
    Band(Report *report, BandKind kind, double height);
    Report *report() const { return m_report; }
    BandKind kind() const { return m_kind; }
    Group *group() const { return m_group; }

    double height;
    bool visible = true;
    QColor color;              // background; invalid: none
    bool lineOnTop = false;    // a rule along the band's top edge
    rt::Event<void(Band &)> beforePrint;
    rt::Event<void(Band &)> afterPrint;

    // Items in creation order (items may be added at run time, also from a before-print event).
    std::vector<Item *> items() const;
    template <typename T, typename... A>
    T *add(A &&...args) { return new T(this, std::forward<A>(args)...); }
    // Right edge of the rightmost item (0 when empty), for placing items side by side.
    double rightmostEdge() const;

private:
    friend class Group;
    Report *m_report;
    BandKind m_kind;
    Group *m_group = nullptr;
};

// A group over the report's data: a header before the first row of each run of equal keys and a
// footer after its last row.
class Group : public rt::Component {
public:
    Group(Report *report, const QString &fieldName);
    QString fieldName;
    Band *header() const { return m_header; }
    Band *footer() const { return m_footer; }

private:
    Band *m_header;
    Band *m_footer;
};

class Report : public rt::Component {
public:
    explicit Report(rt::Component *owner = nullptr);
    ~Report() override;

    QString title;
    QPageSize pageSize{QPageSize::A4};
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF marginsMm{10, 10, 10, 10};
    bool printIfEmpty = true;  // with data and no rows: one page of the fixed bands (else no page)
    bool headerOnFirstPage = true; // page header bands on the first page too
    bool footerOnLastPage = true;  // page footer bands on the last page too
    bool twoPass = false;      // run twice (also switched on by any page-count item)
    QDateTime fixedPrintDateTime; // when valid, the date and time printed (else the time of prepare)

    rt::Event<void(Report &)> beforePrint;
    rt::Event<void(Report &)> afterPrint;

    // The rows of the detail band (not owned; may be null: the detail band then prints once).
    void setData(RowSource *rows) { m_ownedData.reset(); m_data = rows; }
    // A data set (not owned) as the rows of the detail band.
    void setData(db::DataSet *dataSet);
    RowSource *data() const { return m_data; }

    Band *addBand(BandKind kind, double height);
    // First band of the kind (null when absent).
    Band *band(BandKind kind) const;
    std::vector<Band *> bands() const;
    Group *addGroup(const QString &fieldName);
    std::vector<Group *> groups() const;

    // Page size in pixels (with the orientation) and the printable width inside the margins.
    QSizeF pageSizePx() const;
    double printableWidthPx() const;
    QPageLayout pageLayout() const;

    // Runs the report into pages. Errors of events rise to the caller.
    void prepare();
    bool prepared() const { return m_prepared; }
    void invalidate() { m_prepared = false; }
    const std::vector<Page> &pages() const { return m_pages; }
    int pageCount() const { return int(m_pages.size()); }
    // During prepare: the page being filled (1-based) and the page count (0 in the counting pass).
    int currentPage() const { return m_currentPage; }
    int totalPages() const { return m_totalPages; }

    // Sub-report plumbing: a child report lives inside a SubReport item of its parent.
    Report *parentReport() const { return m_parent; }

private:
    friend class Engine;
    friend class SubReport;
    RowSource *m_data = nullptr;
    std::unique_ptr<RowSource> m_ownedData;
    std::vector<Page> m_pages;
    bool m_prepared = false;
    int m_currentPage = 0;
    int m_totalPages = 0;
    Report *m_parent = nullptr;
};

} // namespace report
