/*
 * Replays a page's recorded drawing operations on a painter and extracts its texts in reading
 * order. paint() walks the operations in the order they were added, on a painter already scaled to
 * layout pixels. Each text's font passes through layoutFont(), which turns a pixel size into
 * points at 96 dpi, and then fontForDevice(), which resizes it so that, seen through the painter's
 * scale, it keeps its layout size.
 */
#include "report/Page.h"

#include <QPaintDevice>
#include <QPainter>
#include <algorithm>

namespace report {

QFont layoutFont(const QFont &font)
{
    QFont f = font;
    // pixelSize() is -1 for a font set in points, so only pixel-sized fonts change; 16 px becomes
    // 12 pt.
    if (font.pixelSize() > 0) f.setPointSizeF(font.pixelSize() * 72.0 / 96.0);
    return f;
}

QFont fontForDevice(const QFont &font, double deviceDpi)
{
    QFont f = layoutFont(font);
    // A 12 pt font for a 600 dpi device becomes 1.92 pt, and the painter's 6.25 scale (scaleFor)
    // brings it back to 12 pt on paper; at 96 dpi the size is unchanged.
    f.setPointSizeF(f.pointSizeF() * 96.0 / deviceDpi);
    return f;
}

QString Page::plainText() const
{
    std::vector<const PageOp *> texts;
    for (const PageOp &op : m_ops)
        if (op.kind == PageOp::Text && !op.text.isEmpty()) texts.push_back(&op);
    // Tops within half a pixel count as one line and sort left to right; stable_sort keeps the
    // order of addition for exact ties.
    std::stable_sort(texts.begin(), texts.end(), [](const PageOp *a, const PageOp *b) {
        if (std::abs(a->rect.top() - b->rect.top()) > 0.5) return a->rect.top() < b->rect.top();
        return a->rect.left() < b->rect.left();
    });
    QStringList lines;
    for (const PageOp *op : texts) lines << op->text;
    return lines.join(u'\n');
}

void Page::paint(QPainter &painter) const
{
    const double dpi = painter.device() ? painter.device()->logicalDpiY() : 96.0;
    // The painter is scaled to layout pixels: the device resolution seen through the scale.
    const double deviceDpi = dpi;
    // Leaves the caller's pen, brush and font as they were after the page is drawn.
    painter.save();
    for (const PageOp &op : m_ops) {
        switch (op.kind) {
        case PageOp::Text:
            if (op.fill.isValid()) painter.fillRect(op.rect, op.fill);
            painter.setFont(fontForDevice(op.font, deviceDpi));
            painter.setPen(op.color.isValid() ? op.color : QColor(Qt::black));
            // A text wider than its item is cut at the item's edges, not drawn over its neighbour.
            painter.save();
            // The clip is widened 2 px above and below so glyphs touching the rect's top or bottom
            // are not cut; IntersectClip keeps any clip the caller already set.
            painter.setClipRect(op.rect.adjusted(0, -2, 0, 2), Qt::IntersectClip);
            painter.drawText(op.rect, op.flags, op.text);
            painter.restore();
            break;
        case PageOp::Rect: {
            // A width of 0 or less draws no outline rather than a one-pixel pen.
            painter.setPen(op.penWidth > 0 ? QPen(op.color, op.penWidth) : QPen(Qt::NoPen));
            painter.setBrush(op.fill.isValid() ? QBrush(op.fill) : QBrush(Qt::NoBrush));
            painter.drawRect(op.rect);
            break;
        }
        case PageOp::Line:
            painter.setPen(QPen(op.color, op.penWidth));
            painter.drawLine(op.line);
            break;
        case PageOp::Picture:
            painter.drawImage(op.rect, op.image);
            break;
        case PageOp::Bars:
            painter.setPen(Qt::NoPen);
            painter.setBrush(op.color.isValid() ? op.color : QColor(Qt::black));
            // Bars are filled with no outline so each keeps exactly the width of its rectangle.
            for (const QRectF &r : op.bars) painter.drawRect(r);
            break;
        }
    }
    painter.restore();
}

} // namespace report
