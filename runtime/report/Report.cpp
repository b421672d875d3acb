/*
 * Implements the report model: layout units, the items' print() methods and the lookup of bands
 * and groups. The engine calls each item's print() with its band's origin on the page; the item
 * shifts its bounds by it and adds PageOps to the Page. Label, DataField, Memo, SystemData and
 * Calc draw through printText(), which fixes font, colours and Qt alignment flags. Field values
 * come from the PrintContext and are formatted by the framework's number and date formatters.
 * Bands, groups and items are components of their report or band and are found again by scanning
 * the owner's components with dynamic_cast.
 */
#include "report/Report.h"

#include "core/Format.h"

#include <QFontMetricsF>
#include <limits>

namespace report {

// 96 layout pixels per 25.4 mm: 10 mm ≈ 37.8 px and 210 mm ≈ 793.7 px.
double mmToPx(double mm) { return mm * 96.0 / 25.4; }
double pxToMm(double px) { return px * 25.4 / 96.0; }

namespace {

// Text is measured as it is laid out: at 96 dpi, whatever screen the program runs on.
const QPaintDevice *measureDevice()
{
    // 3780 dots per metre is 96 dpi (3780 × 0.0254 ≈ 96.0), so text measures the same on any
    // screen; the image is made once on first use.
    static QImage image = [] {
        QImage i(1, 1, QImage::Format_ARGB32);
        i.setDotsPerMeterX(3780);
        i.setDotsPerMeterY(3780);
        return i;
    }();
    return &image;
}

int qtAlign(Align a)
{
    switch (a) {
    case Align::Right: return Qt::AlignRight;
    case Align::Center: return Qt::AlignHCenter;
    // Left and any other value map to AlignLeft.
    default: return Qt::AlignLeft;
    }
}

QString fieldText(const PrintContext &ctx, const Report *report, const QString &field, const QString &format)
{
    FieldKind kind = FieldKind::Text;
    QString text;
    double number = 0;
    QDateTime dt;
    // An empty field name or a field the context cannot supply prints as empty text.
    if (field.isEmpty() || !ctx.fieldValue(report, field, kind, text, number, dt)) return QString();
    // With no format or an empty value the field's own text is kept; only numeric and date kinds
    // are reformatted, other kinds keep their text even with a format.
    if (format.isEmpty() || text.isEmpty()) return text;
    switch (kind) {
    case FieldKind::Integer:
    case FieldKind::Float: return rt::formatFloat(format, number);
    case FieldKind::Date:
    case FieldKind::DateTime: return rt::formatDateTime(format, rt::DateTime::fromQDateTime(dt));
    default: return text;
    }
}

} // namespace

// ---- items ---------------------------------------------------------------------------------------

Item::Item(Band *band) : rt::Component(band)
{
    // Each new item starts with Arial at 8 pt.
    font = QFont(QStringLiteral("Arial"));
    font.setPointSizeF(8);
}

// The owner is the band passed to the constructor, so the cast holds for items created on a band.
Band *Item::band() const { return static_cast<Band *>(owner()); }
Report *Item::report() const { return band()->report(); }

void Item::printText(const QString &text, const QRectF &rect, bool wrap, Page &page) const
{
    PageOp op;
    op.kind = PageOp::Text;
    op.rect = rect;
    op.text = text;
    // Stored in points at 96 dpi; Page::paint adapts the size to the device.
    op.font = layoutFont(font);
    op.color = color;
    op.fill = background;
    // Wrapped text starts at the top and breaks at words; a single line is centred vertically.
    // Right aligned and wrapped gives AlignRight | AlignTop | TextWordWrap.
    op.flags = qtAlign(alignment) | (wrap ? int(Qt::AlignTop | Qt::TextWordWrap) : int(Qt::AlignVCenter));
    page.add(std::move(op));
}

void Label::print(const PrintContext &, const QPointF &o, double, Page &page) const
{
    printText(caption, bounds.translated(o), wordWrap, page);
}

QString DataField::text(const PrintContext &ctx) const
{
    // source reads the field from another report's row; null reads this item's report.
    return fieldText(ctx, source ? source : report(), fieldName, displayFormat);
}

void DataField::print(const PrintContext &ctx, const QPointF &o, double, Page &page) const
{
    printText(text(ctx), bounds.translated(o), wordWrap, page);
}

QString Memo::text(const PrintContext &ctx) const
{
    // A set field name replaces the fixed lines, with no display format.
    return fieldName.isEmpty() ? lines : fieldText(ctx, report(), fieldName, QString());
}

double Memo::printHeight(const PrintContext &ctx) const
{
    if (!stretch) return bounds.height();
    QFontMetricsF fm(layoutFont(font), const_cast<QPaintDevice *>(measureDevice()));
    // Measured at 96 dpi in a box of the item's width and practically unlimited height, so only
    // the width breaks lines; a 40 px memo whose text needs 62.3 px prints 63 px high and never
    // less than 40.
    const QRectF r = fm.boundingRect(QRectF(0, 0, bounds.width(), 1e6), Qt::TextWordWrap | qtAlign(alignment), text(ctx));
    return std::max(bounds.height(), std::ceil(r.height()));
}

void Memo::print(const PrintContext &ctx, const QPointF &o, double, Page &page) const
{
    QRectF r = bounds.translated(o);
    // The rect takes the stretched height so the whole wrapped text is drawn.
    r.setHeight(printHeight(ctx));
    printText(text(ctx), r, true, page);
}

bool Image::loadFromData(const QByteArray &bytes)
{
    QImage loaded;
    // Empty or unreadable bytes return false and leave the current picture.
    if (bytes.isEmpty() || !loaded.loadFromData(bytes)) return false;
    picture = loaded;
    return true;
}

void Image::print(const PrintContext &, const QPointF &o, double, Page &page) const
{
    if (picture.isNull()) return;
    const QRectF box = bounds.translated(o);
    QSizeF size = picture.size();
    // A 400 by 200 picture in a 100 by 100 box: stretched keeping aspect 100 by 50, stretched
    // without it 100 by 100, unstretched bounded to 100 by 100.
    if (stretch) size = keepAspect ? size.scaled(box.size(), Qt::KeepAspectRatio) : box.size();
    else size = size.boundedTo(box.size());
    QRectF r(box.topLeft(), size);
    if (center) r.moveCenter(box.center());
    PageOp op;
    op.kind = PageOp::Picture;
    op.rect = r;
    // Unstretched pictures larger than the box are cropped from their top-left corner, not scaled;
    // stretched ones keep the whole image and are scaled when painted.
    op.image = stretch || size == QSizeF(picture.size()) ? picture : picture.copy(0, 0, int(size.width()), int(size.height()));
    page.add(std::move(op));
}

void Shape::print(const PrintContext &, const QPointF &o, double, Page &page) const
{
    const QRectF r = bounds.translated(o);
    PageOp op;
    op.color = color;
    op.penWidth = penWidth;
    switch (kind) {
    case Rectangle:
        op.kind = PageOp::Rect;
        op.rect = r;
        op.fill = fill;
        break;
    // Horizontal and vertical lines run through the middle of the bounds, top and bottom lines
    // along its edges; only Rectangle uses the fill.
    case HorizontalLine: op.kind = PageOp::Line; op.line = QLineF(r.left(), r.center().y(), r.right(), r.center().y()); break;
    case VerticalLine: op.kind = PageOp::Line; op.line = QLineF(r.center().x(), r.top(), r.center().x(), r.bottom()); break;
    case TopLine: op.kind = PageOp::Line; op.line = QLineF(r.topLeft(), r.topRight()); break;
    case BottomLine: op.kind = PageOp::Line; op.line = QLineF(r.bottomLeft(), r.bottomRight()); break;
    }
    page.add(std::move(op));
}

QString Barcode::text(const PrintContext &ctx) const
{
    return fieldName.isEmpty() ? data : fieldText(ctx, report(), fieldName, QString());
}

QString SystemData::text(const PrintContext &ctx) const
{
    QString value;
    const rt::DateTime when = rt::DateTime::fromQDateTime(ctx.printDateTime());
    switch (kind) {
    case DateTime:
        // An empty format falls back to a built-in pattern for each of the three date and time
        // kinds.
        value = rt::formatDateTime(format.isEmpty() ? QStringLiteral("dd/mm/yyyy hh:nn:ss") : format, when);
        break;
    case Date: value = rt::formatDateTime(format.isEmpty() ? QStringLiteral("dd/mm/yyyy") : format, when); break;
    case Time: value = rt::formatDateTime(format.isEmpty() ? QStringLiteral("hh:nn:ss") : format, when); break;
    case PageNumber: value = QString::number(ctx.pageNumber()); break;
    // The page count is 0 in the counting pass of a two-pass report.
    case PageCount: value = QString::number(ctx.pageCount()); break;
    case PageNofM:
        // %1 takes the page number and %2 the count; QString::arg fills the lowest-numbered
        // markers first.
        value = (format.isEmpty() ? QStringLiteral("Página %1 de %2") : format)
                    .arg(ctx.pageNumber())
                    .arg(ctx.pageCount());
        break;
    }
    // The prefix goes before the value of every kind.
    return prefix + value;
}

void SystemData::print(const PrintContext &ctx, const QPointF &o, double, Page &page) const
{
    printText(text(ctx), bounds.translated(o), false, page);
}

void Calc::print(const PrintContext &ctx, const QPointF &o, double, Page &page) const
{
    const double v = ctx.calcValue(this);
    // A Count with no format prints a whole number; every other case uses the display format, or
    // "0.##" when none is set.
    const QString t = function == Count && displayFormat.isEmpty() ? QString::number(qint64(v)) : rt::formatFloat(displayFormat.isEmpty() ? QStringLiteral("0.##") : displayFormat, v);
    printText(t, bounds.translated(o), false, page);
}

SubReport::SubReport(Band *band) : Item(band), m_child(new Report(this))
{
    // The child report is created with this item as its owner and linked to the band's report as
    // its parent.
    m_child->m_parent = band->report();
}

// ---- bands, groups, report ------------------------------------------------------------------------

Band::Band(Report *report, BandKind kind, double height)
    : rt::Component(report), height(height), m_report(report), m_kind(kind)
{
}

std::vector<Item *> Band::items() const
{
    std::vector<Item *> out;
    for (rt::Component *c : components())
        if (auto *i = dynamic_cast<Item *>(c)) out.push_back(i);
    return out;
}

double Band::rightmostEdge() const
{
    double edge = 0;
    // 0 for a band with no items.
    for (Item *i : items()) edge = std::max(edge, i->bounds.right());
    return edge;
}

// Each group creates its own header and footer bands of height 0 on the report and links both back
// to itself.
Group::Group(Report *report, const QString &fieldName)
    : rt::Component(report), fieldName(fieldName),
      m_header(report->addBand(BandKind::GroupHeader, 0)), m_footer(report->addBand(BandKind::GroupFooter, 0))
{
    m_header->m_group = this;
    m_footer->m_group = this;
}

Report::Report(rt::Component *owner) : rt::Component(owner) {}
Report::~Report() { destroyComponents(); }

Band *Report::addBand(BandKind kind, double height) { return new Band(this, kind, height); }

// The first matching band in components order.
Band *Report::band(BandKind kind) const
{
    for (Band *b : bands())
        if (b->kind() == kind) return b;
    return nullptr;
}

std::vector<Band *> Report::bands() const
{
    std::vector<Band *> out;
    for (rt::Component *c : components())
        if (auto *b = dynamic_cast<Band *>(c)) out.push_back(b);
    return out;
}

Group *Report::addGroup(const QString &fieldName) { return new Group(this, fieldName); }

std::vector<Group *> Report::groups() const
{
    std::vector<Group *> out;
    for (rt::Component *c : components())
        if (auto *g = dynamic_cast<Group *>(c)) out.push_back(g);
    return out;
}

QPageLayout Report::pageLayout() const
{
    return QPageLayout(pageSize, orientation, marginsMm, QPageLayout::Millimeter);
}

QSizeF Report::pageSizePx() const
{
    const QSizeF mm = pageSize.size(QPageSize::Millimeter);
    const QSizeF px(mmToPx(mm.width()), mmToPx(mm.height()));
    // Sizes come in portrait; landscape swaps them, so A4 becomes 1122.5 by 793.7.
    return orientation == QPageLayout::Landscape ? px.transposed() : px;
}

double Report::printableWidthPx() const
{
    // A4 portrait with 10 mm margins: 793.7 − 37.8 − 37.8 ≈ 718.1 px.
    return pageSizePx().width() - mmToPx(marginsMm.left()) - mmToPx(marginsMm.right());
}

} // namespace report
