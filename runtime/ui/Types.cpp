/*
 * Converts between the forms' colour numbering and QColor, builds a QFont from a Font, and reads
 * or strips the '&' accelerator marks of captions.
 */
#include "ui/Types.h"

#include <QApplication>
#include <QPalette>

namespace ui {

QColor toQColor(Color c)
{
    // A high byte of 0xFF marks a system colour, and its low byte picks a role from the
    // application palette: clBtnFace (0xFF00000F) gives Button. Unknown indexes fall back to
    // Window.
    if ((c & 0xFF000000u) == 0xFF000000u) {
        const QPalette p = QApplication::palette();
        switch (c & 0xFFu) {
        case 0x04: return p.color(QPalette::Window);      // menu
        case 0x05: return p.color(QPalette::Base);        // window
        case 0x08: return p.color(QPalette::Text);
        case 0x0D: return p.color(QPalette::Highlight);
        case 0x0E: return p.color(QPalette::HighlightedText);
        case 0x0F: return p.color(QPalette::Button);
        case 0x10: return p.color(QPalette::Dark);
        case 0x11: return p.color(QPalette::Disabled, QPalette::Text);
        case 0x12: return p.color(QPalette::ButtonText);
        case 0x18: return p.color(QPalette::ToolTipBase);
        default: return p.color(QPalette::Window);
        }
    }
    // Otherwise the value is 0x00BBGGRR, so clRed (0x0000FF) gives QColor(255,0,0) and the high
    // byte is ignored.
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

Color fromQColor(const QColor &c)
{
    // Alpha is dropped, and the result is never a system colour.
    return Color(c.red()) | (Color(c.green()) << 8) | (Color(c.blue()) << 16);
}

QFont Font::toQFont() const
{
    QFont f(name);
    // A zero or negative size falls back to 8 points.
    f.setPointSize(size > 0 ? size : 8);
    f.setBold(style & fsBold);
    f.setItalic(style & fsItalic);
    f.setUnderline(style & fsUnderline);
    f.setStrikeOut(style & fsStrikeOut);
    return f;
}

QChar acceleratorOf(const QString &caption)
{
    // The loop stops one short of the end, so a trailing '&' is ignored. "&&" skips both
    // characters, so "A&&B" yields a null QChar and "&Save" yields 'S'.
    for (int i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != QLatin1Char('&')) continue;
        if (caption[i + 1] == QLatin1Char('&')) { ++i; continue; }
        return caption[i + 1].toUpper();
    }
    return {};
}

QString stripAccelerator(const QString &caption)
{
    QString out;
    out.reserve(caption.size());
    for (int i = 0; i < caption.size(); ++i) {
        // Each '&' that has a following character is dropped and the follower kept, so "&&"
        // becomes "&" and a final lone '&' stays.
        if (caption[i] == QLatin1Char('&') && i + 1 < caption.size()) ++i;
        out += caption[i];
    }
    return out;
}

} // namespace ui
