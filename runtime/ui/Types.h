#pragma once
// Shared vocabulary of the user-interface layer: colours in the original's BGR numbering (with the
// system colours), modal results, alignment, anchors and the handler signatures.
#include "core/Component.h"
#include "core/Event.h"

#include <QChar>
#include <QColor>
#include <QFont>
#include <QString>

namespace ui {

// A colour as the forms write it: 0x00BBGGRR, or a system colour (high byte 0xFF, low byte the index).
using Color = unsigned int;
inline constexpr Color clBlack = 0x000000, clMaroon = 0x000080, clGreen = 0x008000, clOlive = 0x008080,
                       clNavy = 0x800000, clPurple = 0x800080, clTeal = 0x808000, clGray = 0x808080,
                       clSilver = 0xC0C0C0, clRed = 0x0000FF, clLime = 0x00FF00, clYellow = 0x00FFFF,
                       clBlue = 0xFF0000, clFuchsia = 0xFF00FF, clAqua = 0xFFFF00, clWhite = 0xFFFFFF,
                       clCream = 0xF0FBFF, clMoneyGreen = 0xC0DCC0, clSkyBlue = 0xF0CAA6;
inline constexpr Color clMenu = 0xFF000004, clWindow = 0xFF000005, clWindowText = 0xFF000008,
                       clHighlight = 0xFF00000D, clHighlightText = 0xFF00000E, clBtnFace = 0xFF00000F,
                       clBtnShadow = 0xFF000010, clGrayText = 0xFF000011, clBtnText = 0xFF000012,
                       clInfoBk = 0xFF000018, clDefault = 0x20000000, clNone = 0x1FFFFFFF;
// Resolves system colours to the current palette.
QColor toQColor(Color c);
Color fromQColor(const QColor &c);

enum ModalResult : int { mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5, mrYes = 6, mrNo = 7, mrAll = 8 };

enum class Align { None, Top, Bottom, Left, Right, Client };
enum Anchor : unsigned { akLeft = 1, akTop = 2, akRight = 4, akBottom = 8 };
using Anchors = unsigned;

enum FontStyle : unsigned { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using FontStyles = unsigned;

// Font as a form describes it: name, size in points, style and colour.
struct Font {
    QString name = QStringLiteral("Sans Serif");
    int size = 8;
    FontStyles style = 0;
    Color color = clWindowText;
    QFont toQFont() const;
};

using NotifyEvent = rt::Event<void(rt::Component *sender)>;
// The character typed, by reference: setting it to 0 swallows the key.
using KeyPressEvent = rt::Event<void(rt::Component *sender, QChar &key)>;
// The key (Qt::Key) by reference, 0 swallows it; the modifier keys held.
using KeyEvent = rt::Event<void(rt::Component *sender, int &key, Qt::KeyboardModifiers shift)>;

// Caption helpers for the '&' accelerator marks: "&Grava" -> 'G', "&&" is a literal ampersand.
QChar acceleratorOf(const QString &caption);
QString stripAccelerator(const QString &caption);

} // namespace ui
