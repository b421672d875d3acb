#pragma once
// A prepared page: what the report put on it, in layout pixels (96 per inch) from the paper's corner.
// paint() draws it on any painter whose coordinates have been scaled to layout pixels; fonts are
// adjusted to the device so text keeps its size on a printer, a PDF or an image.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QLineF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <vector>

class QPainter;

namespace report {

struct PageOp {
    enum Kind { Text, Rect, Line, Picture, Bars };
    Kind kind = Text;
    QRectF rect;
    QLineF line;
    QString text;
    QFont font;
    int flags = 0;             // Qt::AlignmentFlag | Qt::TextWordWrap for text
    QColor color;              // text or pen colour
    QColor fill;               // background or fill; invalid: none
    double penWidth = 1;
    QImage image;
    std::vector<QRectF> bars;  // filled rectangles of a barcode, in page pixels
};

class Page {
public:
    explicit Page(QSizeF sizePx = {}) : m_size(sizePx) {}
    QSizeF size() const { return m_size; }
    const std::vector<PageOp> &ops() const { return m_ops; }
    void add(PageOp op) { m_ops.push_back(std::move(op)); }

    // Every text on the page, top to bottom and left to right, one per line (for checks and search).
    QString plainText() const;
    // Draws the page. The painter maps layout pixels to the device (see scaleFor()).
    void paint(QPainter &painter) const;
    // Scale from layout pixels to a device of this resolution.
    static double scaleFor(double deviceDpi) { return deviceDpi / 96.0; }

private:
    QSizeF m_size;
    std::vector<PageOp> m_ops;
};

// The font as laid out at 96 dpi, resized for a painter on a device of `deviceDpi` scaled to layout pixels.
QFont fontForDevice(const QFont &font, double deviceDpi);
// The font with a pixel size turned into points at 96 dpi (layout fonts are kept in points).
QFont layoutFont(const QFont &font);

} // namespace report
