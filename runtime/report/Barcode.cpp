// Barcode items drawn from libzint's vector output, so bars stay sharp on paper and in PDF.
#include "report/Report.h"

#include <zint.h>

#include <memory>

namespace report {

void Barcode::print(const PrintContext &ctx, const QPointF &o, double, Page &page) const
{
    const QRectF box = bounds.translated(o);
    const QString value = text(ctx);
    // An empty value draws nothing, not even the error text below.
    if (value.isEmpty()) return;

    // The deleter frees the symbol on every return, the error path included.
    std::unique_ptr<zint_symbol, void (*)(zint_symbol *)> sym(ZBarcode_Create(), ZBarcode_Delete);
    sym->symbology = symbology;
    sym->input_mode = UNICODE_MODE;
    sym->show_hrt = showText ? 1 : 0;
    const QByteArray utf8 = value.toUtf8();
    // UNICODE_MODE makes zint read the bytes as UTF-8. Codes below ZINT_ERROR are only warnings,
    // so such a symbol is still drawn.
    const int err = ZBarcode_Encode(sym.get(), reinterpret_cast<const unsigned char *>(utf8.constData()), int(utf8.size()));
    if (err >= ZINT_ERROR || ZBarcode_Buffer_Vector(sym.get(), 0) >= ZINT_ERROR || !sym->vector) {
        // A value the symbology cannot carry: show why instead of failing the whole report.
        PageOp op;
        op.kind = PageOp::Text;
        op.rect = box;
        op.text = QString::fromUtf8(sym->errtxt);
        op.font = layoutFont(font);
        op.color = Qt::red;
        op.flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap;
        page.add(std::move(op));
        return;
    }
    const zint_vector *v = sym->vector;
    // zint's vector units are stretched to fill the box on each axis, so linear barcodes take the
    // item's full width and height.
    double sx = box.width() / v->width;
    double sy = box.height() / v->height;
    QPointF origin = box.topLeft();
    // Example: a 200×100 box and a 50×50 symbol give sx 4 and sy 2. Both become 2, so the symbol
    // is 100×100 and the origin moves 50 right.
    if (symbology == QrCode) { // square modules
        sx = sy = std::min(sx, sy);
        origin += QPointF((box.width() - v->width * sx) / 2, (box.height() - v->height * sy) / 2);
    }
    PageOp bars;
    bars.kind = PageOp::Bars;
    bars.rect = box;
    bars.color = color;
    for (const zint_vector_rect *r = v->rectangles; r; r = r->next)
        bars.bars.emplace_back(origin.x() + r->x * sx, origin.y() + r->y * sy, r->width * sx, r->height * sy);
    page.add(std::move(bars));
    for (const zint_vector_string *s = v->strings; s; s = s->next) {
        PageOp op;
        op.kind = PageOp::Text;
        // The text rect rises h above zint's baseline and reaches a tenth of h below it. It is at
        // least as wide as the box, so centred text is not cut.
        const double h = s->fsize * sy * 1.2;
        const double w = std::max<double>(s->width * sx, box.width());
        const double baseline = origin.y() + s->y * sy;
        const double cx = origin.x() + s->x * sx;
        op.rect = QRectF(cx - w / 2, baseline - h, w, h * 1.1);
        op.text = QString::fromUtf8(reinterpret_cast<const char *>(s->text), s->length);
        op.font = layoutFont(font);
        op.font.setPixelSize(std::max(1, int(s->fsize * sy)));
        // layoutFont is applied again after the pixel size is set from zint's font size scaled by
        // sy, with 1 as the floor.
        op.font = layoutFont(op.font);
        op.color = color;
        op.flags = Qt::AlignHCenter | Qt::AlignBottom;
        page.add(std::move(op));
    }
}

} // namespace report
