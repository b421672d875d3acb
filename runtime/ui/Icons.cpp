/*
 * Draws each icon kind as vector shapes on a transparent square pixmap at run time, with every
 * coordinate a fraction of the side s, so one drawing serves any size. draw() picks the shapes for
 * a kind and shares three helpers: a page outline, a navigation arrow, and a round or triangular
 * badge holding a glyph. icon() wraps the pixmaps in a QIcon, and the by-name overload lower-cases
 * the name and maps it onto a kind.
 */
#include "ui/Icons.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace ui {

namespace {

// Fixed colours shared by every drawing, built once when the program loads.
const QColor kNavy(0x0A, 0x24, 0x6A);
const QColor kGreen(0x2E, 0x8B, 0x3E);
const QColor kRed(0xC6, 0x28, 0x28);
const QColor kAmber(0xF2, 0xB1, 0x1B);
const QColor kBlue(0x1E, 0x6F, 0xC8);
const QColor kPaper(0xFA, 0xFA, 0xF5);

// Page outline with a cut top-right corner: the edge runs to (0.62, 0.1) and then slants to (0.8,
// 0.28). At s = 24 the cut runs from x 14.88 to y 6.72, and the pen is s/16 = 1.5 px wide.
void paper(QPainter &p, double s)
{
    QPainterPath path;
    path.moveTo(0.22 * s, 0.1 * s);
    path.lineTo(0.62 * s, 0.1 * s);
    path.lineTo(0.8 * s, 0.28 * s);
    path.lineTo(0.8 * s, 0.9 * s);
    path.lineTo(0.22 * s, 0.9 * s);
    path.closeSubpath();
    p.setBrush(kPaper);
    p.setPen(QPen(kNavy, s / 16));
    p.drawPath(path);
}

// Triangle pointing right (tip at 0.7) or left (tip at 0.3). With bar set, a bar 0.1·s wide is
// drawn just past the tip, at 0.72 or 0.18. First and Last use the bar; Prior and Next do not.
void arrow(QPainter &p, double s, bool right, bool bar)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kNavy);
    QPolygonF tri;
    if (right) tri << QPointF(0.3 * s, 0.2 * s) << QPointF(0.7 * s, 0.5 * s) << QPointF(0.3 * s, 0.8 * s);
    else tri << QPointF(0.7 * s, 0.2 * s) << QPointF(0.3 * s, 0.5 * s) << QPointF(0.7 * s, 0.8 * s);
    p.drawPolygon(tri);
    if (bar) p.drawRect(QRectF(right ? 0.72 * s : 0.18 * s, 0.2 * s, 0.1 * s, 0.6 * s));
}

// Badge: the shape is filled with the colour and outlined in that colour made darker by factor
// 130, with a pen s/24 wide. The glyph is then drawn centred on top, bold, in white on the circle
// and black on the triangle.
void badge(QPainter &p, double s, const QColor &fill, const QString &glyph, bool triangle = false)
{
    p.setPen(QPen(fill.darker(130), s / 24));
    p.setBrush(fill);
    if (triangle) {
        QPolygonF t;
        t << QPointF(0.5 * s, 0.08 * s) << QPointF(0.94 * s, 0.88 * s) << QPointF(0.06 * s, 0.88 * s);
        p.drawPolygon(t);
    } else {
        p.drawEllipse(QRectF(0.06 * s, 0.06 * s, 0.88 * s, 0.88 * s));
    }
    QFont f;
    f.setBold(true);
    // The glyph height is 55% of the side, truncated: s = 24 gives 13 px.
    f.setPixelSize(int(s * 0.55));
    p.setFont(f);
    p.setPen(triangle ? Qt::black : Qt::white);
    // For the triangle the text box is moved down by 0.12·s, so the glyph sits in the wider lower
    // part of the shape rather than near the apex.
    p.drawText(QRectF(0, triangle ? 0.12 * s : 0, s, s), Qt::AlignCenter, glyph);
}

QPixmap draw(IconKind k, int size)
{
    // A new pixmap's contents are undefined, so it is cleared to transparent and only the drawn
    // shapes show.
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const double s = size;
    // Base stroke width is a tenth of the side (2.4 px at 24). Some kinds scale it by 1.4 for bold
    // strokes or by 0.8 for thin ones.
    const double w = s / 10;
    // Every IconKind has a case. Shapes drawn later in a case paint over earlier ones.
    switch (k) {
    case IconKind::New:
        paper(p, s);
        p.setPen(QPen(kGreen, w));
        // Plus sign on the page: a vertical and a horizontal stroke crossing at (0.5, 0.57).
        p.drawLine(QPointF(0.5 * s, 0.4 * s), QPointF(0.5 * s, 0.74 * s));
        p.drawLine(QPointF(0.33 * s, 0.57 * s), QPointF(0.67 * s, 0.57 * s));
        break;
    case IconKind::Edit:
        paper(p, s);
        p.setPen(QPen(kAmber.darker(120), w, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(0.35 * s, 0.75 * s), QPointF(0.85 * s, 0.25 * s));
        break;
    case IconKind::Delete:
        p.setPen(QPen(kRed, w * 1.4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(0.22 * s, 0.22 * s), QPointF(0.78 * s, 0.78 * s));
        p.drawLine(QPointF(0.78 * s, 0.22 * s), QPointF(0.22 * s, 0.78 * s));
        break;
    case IconKind::Save:
        p.setPen(QPen(kNavy.darker(110), s / 20));
        p.setBrush(kBlue);
        p.drawRoundedRect(QRectF(0.12 * s, 0.12 * s, 0.76 * s, 0.76 * s), s / 12, s / 12);
        p.setBrush(kPaper);
        p.drawRect(QRectF(0.28 * s, 0.12 * s, 0.44 * s, 0.28 * s));
        p.setBrush(kNavy);
        p.drawRect(QRectF(0.3 * s, 0.56 * s, 0.4 * s, 0.32 * s));
        break;
    case IconKind::Cancel:
        p.setPen(QPen(kRed, w));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(0.15 * s, 0.15 * s, 0.7 * s, 0.7 * s));
        p.drawLine(QPointF(0.27 * s, 0.73 * s), QPointF(0.73 * s, 0.27 * s));
        break;
    case IconKind::Search:
        p.setPen(QPen(kNavy, w));
        p.setBrush(QColor(0xDD, 0xEE, 0xFF));
        p.drawEllipse(QRectF(0.14 * s, 0.14 * s, 0.48 * s, 0.48 * s));
        p.setPen(QPen(kNavy, w * 1.4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(0.58 * s, 0.58 * s), QPointF(0.86 * s, 0.86 * s));
        break;
    case IconKind::Print:
        p.setPen(QPen(kNavy, s / 20));
        p.setBrush(kPaper);
        p.drawRect(QRectF(0.28 * s, 0.1 * s, 0.44 * s, 0.3 * s));
        p.setBrush(QColor(0x90, 0x98, 0xA8));
        p.drawRoundedRect(QRectF(0.1 * s, 0.38 * s, 0.8 * s, 0.34 * s), s / 16, s / 16);
        p.setBrush(kPaper);
        p.drawRect(QRectF(0.28 * s, 0.6 * s, 0.44 * s, 0.3 * s));
        break;
    case IconKind::Preview:
        paper(p, s);
        p.setPen(QPen(kNavy, w * 0.8));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(0.34 * s, 0.36 * s, 0.3 * s, 0.3 * s));
        p.drawLine(QPointF(0.6 * s, 0.62 * s), QPointF(0.74 * s, 0.78 * s));
        break;
    case IconKind::Close:
        p.setPen(QPen(kNavy, s / 16));
        p.setBrush(QColor(0xC8, 0x9B, 0x5A));
        p.drawRect(QRectF(0.2 * s, 0.1 * s, 0.46 * s, 0.8 * s));
        p.setPen(QPen(kRed, w, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(0.5 * s, 0.5 * s), QPointF(0.9 * s, 0.5 * s));
        p.drawLine(QPointF(0.78 * s, 0.38 * s), QPointF(0.9 * s, 0.5 * s));
        p.drawLine(QPointF(0.78 * s, 0.62 * s), QPointF(0.9 * s, 0.5 * s));
        break;
    case IconKind::First: arrow(p, s, false, true); break;
    case IconKind::Prior: arrow(p, s, false, false); break;
    case IconKind::Next: arrow(p, s, true, false); break;
    case IconKind::Last: arrow(p, s, true, true); break;
    case IconKind::Refresh:
        p.setPen(QPen(kGreen, w, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        // Arc angles are in sixteenths of a degree. It starts at 30° and sweeps 280°, leaving an
        // 80° gap on the right side, where the filled arrowhead polygon is drawn at the top end.
        p.drawArc(QRectF(0.18 * s, 0.18 * s, 0.64 * s, 0.64 * s), 30 * 16, 280 * 16);
        p.setBrush(kGreen);
        p.setPen(Qt::NoPen);
        p.drawPolygon(QPolygonF() << QPointF(0.66 * s, 0.08 * s) << QPointF(0.9 * s, 0.32 * s) << QPointF(0.6 * s, 0.36 * s));
        break;
    case IconKind::Ok:
        p.setPen(QPen(kGreen, w * 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF() << QPointF(0.18 * s, 0.52 * s) << QPointF(0.42 * s, 0.76 * s) << QPointF(0.84 * s, 0.26 * s));
        break;
    case IconKind::Filter:
        p.setPen(QPen(kNavy, s / 20));
        p.setBrush(kBlue);
        p.drawPolygon(QPolygonF() << QPointF(0.12 * s, 0.16 * s) << QPointF(0.88 * s, 0.16 * s) << QPointF(0.58 * s, 0.5 * s)
                                  << QPointF(0.58 * s, 0.86 * s) << QPointF(0.42 * s, 0.76 * s) << QPointF(0.42 * s, 0.5 * s));
        break;
    case IconKind::Export:
        p.setPen(QPen(kGreen.darker(120), s / 20));
        p.setBrush(QColor(0xE3, 0xF4, 0xE6));
        p.drawRect(QRectF(0.12 * s, 0.12 * s, 0.6 * s, 0.76 * s));
        // Three ruled lines, for i = 1 to 3, at 0.31, 0.50 and 0.69 of the side, across the
        // sheet's width.
        for (int i = 1; i < 4; ++i) p.drawLine(QPointF(0.12 * s, (0.12 + 0.19 * i) * s), QPointF(0.72 * s, (0.12 + 0.19 * i) * s));
        p.setPen(QPen(kNavy, w, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(0.5 * s, 0.5 * s), QPointF(0.9 * s, 0.5 * s));
        p.drawLine(QPointF(0.78 * s, 0.38 * s), QPointF(0.9 * s, 0.5 * s));
        p.drawLine(QPointF(0.78 * s, 0.62 * s), QPointF(0.9 * s, 0.5 * s));
        break;
    case IconKind::Help: badge(p, s, kBlue, QStringLiteral("?")); break;
    case IconKind::Warning: badge(p, s, kAmber, QStringLiteral("!"), true); break;
    case IconKind::Error: badge(p, s, kRed, QStringLiteral("×")); break;
    case IconKind::Information: badge(p, s, kBlue, QStringLiteral("i")); break;
    case IconKind::Confirmation: badge(p, s, kNavy, QStringLiteral("?")); break;
    }
    return pm;
}

} // namespace

// Adds the pixmap at the requested size, plus a 16-pixel one unless the request already is 16.
// QIcon can then choose between the two sizes.
QIcon icon(IconKind kind, int size)
{
    QIcon i;
    i.addPixmap(draw(kind, size));
    if (size != 16) i.addPixmap(draw(kind, 16));
    return i;
}

// The table is built once on first call. The lookup lower-cases the name, so "Save" and "SAVE"
// both match. An unknown name gives a null QIcon.
QIcon icon(const QString &name, int size)
{
    static const QHash<QString, IconKind> names = {
        {QStringLiteral("new"), IconKind::New}, {QStringLiteral("edit"), IconKind::Edit},
        {QStringLiteral("delete"), IconKind::Delete}, {QStringLiteral("save"), IconKind::Save},
        {QStringLiteral("cancel"), IconKind::Cancel}, {QStringLiteral("search"), IconKind::Search},
        {QStringLiteral("print"), IconKind::Print}, {QStringLiteral("preview"), IconKind::Preview},
        {QStringLiteral("close"), IconKind::Close}, {QStringLiteral("first"), IconKind::First},
        {QStringLiteral("prior"), IconKind::Prior}, {QStringLiteral("next"), IconKind::Next},
        {QStringLiteral("last"), IconKind::Last}, {QStringLiteral("refresh"), IconKind::Refresh},
        {QStringLiteral("ok"), IconKind::Ok}, {QStringLiteral("filter"), IconKind::Filter},
        {QStringLiteral("export"), IconKind::Export}, {QStringLiteral("help"), IconKind::Help},
        {QStringLiteral("warning"), IconKind::Warning}, {QStringLiteral("error"), IconKind::Error},
        {QStringLiteral("information"), IconKind::Information},
        {QStringLiteral("confirmation"), IconKind::Confirmation}};
    auto it = names.find(name.toLower());
    return it == names.end() ? QIcon() : icon(*it, size);
}

} // namespace ui
