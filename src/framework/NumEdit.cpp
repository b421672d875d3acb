/*
 * Implements a one-line numeric edit whose value lives only in its text. Each typed key passes
 * through four steps in order (filter, sign toggle, decimal separator, decimal-place limit), and
 * any step can swallow the key before QLineEdit sees it. A key the filter remaps is passed on as a
 * new event. While the edit is unfocused, paintEvent draws a reformatted DisplayText over the
 * frame instead of the raw text. Entering the edit rewrites the text in fixed notation and selects
 * it, and leaving it can be refused by the range check.
 */
#include "framework/NumEdit.h"

#include "core/Exception.h"
#include "core/Format.h"
#include "ui/Application.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

namespace framework {

TNumEdit::TNumEdit(rt::Component *owner, QWidget *parent) : ui::ControlOf<QLineEdit>(owner, parent)
{
    // Matches the RightJustify default of m_alignment, so the edit and its unfocused painting
    // start out aligned alike.
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

QChar TNumEdit::decimalSeparator() const { return rt::formatSettings().decimalSeparator; }

QString TNumEdit::fixedText(double v) const
{
    return rt::floatToStrF(v, rt::FloatFormat::Fixed, 18, m_decimals);
}

// The buffer starts as "0", so an empty or digitless text reads as 0. Only ASCII digits and the
// first separator are kept. With ',' as the separator, "1.234,56" builds "01234.56" and "1,2,3"
// builds "01.23".
double TNumEdit::TextoParaNumero(const QString &text, QChar decimalSeparator)
{
    QString n = QStringLiteral("0");
    bool separator = false;
    for (QChar c : text) {
        if (c.isDigit() && c.unicode() < 128) {
            n += c;
        } else if (c == decimalSeparator && !separator) {
            n += QLatin1Char('.');
            separator = true;
        }
    }
    double v = n.toDouble();
    // Only a leading "-" counts. The negation is skipped when nothing was collected.
    if (n != QLatin1String("0") && text.startsWith(QLatin1Char('-'))) v = -v;
    return v;
}

double TNumEdit::Value() const { return TextoParaNumero(text(), decimalSeparator()); }

void TNumEdit::SetValue(double v)
{
    setText(fixedText(v));
    // Selecting everything while focused lets the next key replace the whole value.
    if (hasFocus()) selectAll();
    update();
}

void TNumEdit::SetDecimals(int d)
{
    // Reading the value does not depend on the number of places, so it is taken first and then
    // rewritten with the new count. A negative count is clamped to 0.
    const double v = Value();
    m_decimals = std::max(0, d);
    SetValue(v);
}

void TNumEdit::SetShowSeparator(bool on)
{
    // An unchanged setting returns early and skips the repaint.
    if (on == m_showSeparator) return;
    m_showSeparator = on;
    update();
}

void TNumEdit::SetAlignment(ui::Alignment a)
{
    if (a == m_alignment) return;
    m_alignment = a;
    // Any value other than LeftJustify or Center maps to right alignment.
    Qt::Alignment h = a == ui::Alignment::LeftJustify ? Qt::AlignLeft
                      : a == ui::Alignment::Center    ? Qt::AlignHCenter
                                                      : Qt::AlignRight;
    setAlignment(h | Qt::AlignVCenter);
    if (hasFocus()) selectAll();
    update();
}

QString TNumEdit::DisplayText() const
{
    return rt::floatToStrF(Value(), m_showSeparator ? rt::FloatFormat::Number : rt::FloatFormat::Fixed, 18,
                           m_decimals);
}

// Empty text never counts as fully selected, so the sign and separator steps act on it.
bool TNumEdit::allSelected() const { return !text().isEmpty() && selectedText().size() == text().size(); }

void TNumEdit::beep()
{
    ++m_beeps;
    ui::App().Beep();
}

void TNumEdit::DoEnter()
{
    // Normalises whatever SetText put in the edit before the user starts typing.
    setText(fixedText(Value()));
    Control::DoEnter();
    selectAll();
}

bool TNumEdit::ConfereFaixa()
{
    if (m_minValue == 0 && m_maxValue == 0) return true;
    const double v = Value();
    // The bounds are inclusive, so with MinValue 1 and MaxValue 10 both 1 and 10 pass.
    return m_minValue <= v && v <= m_maxValue;
}

void TNumEdit::DoExit()
{
    // Update and Control::DoExit are reached only when the value is in range.
    if (!ConfereFaixa()) {
        if (OnOutOfRange) OnOutOfRange(this);
        else beep();
        selectAll();
        // the focus engine keeps the focus here when the exit raises
        throw rt::Abort();
    }
    update();
    Control::DoExit();
}

void TNumEdit::mousePressEvent(QMouseEvent *e)
{
    // Focus is sampled before the base handler, which gives the focus. Only the click that brings
    // the focus in selects all; later clicks just place the caret.
    const bool had = hasFocus();
    QLineEdit::mousePressEvent(e);
    if (!had && e->button() == Qt::LeftButton && hasFocus()) selectAll();
}

bool TNumEdit::FiltraTecla(QChar &key)
{
    // The key is passed by reference, so the caller sees ',' or '.' already replaced by the
    // locale's separator.
    if (key == QLatin1Char(',') || key == QLatin1Char('.')) key = decimalSeparator();
    const bool allowed = (key >= QLatin1Char('0') && key <= QLatin1Char('9')) || key == QLatin1Char('-') ||
                         key == decimalSeparator() || key == QLatin1Char('\b');
    // With a negative value, the caret at 0 and no selection, only '-' is allowed, so no digit can
    // land in front of the sign.
    const bool beforeSign = Value() < 0 && cursorPosition() == 0 && !hasSelectedText() && key != QLatin1Char('-');
    const bool noDecimals = key == decimalSeparator() && m_decimals == 0;
    if (!allowed || beforeSign || noDecimals) {
        beep();
        return true;
    }
    return false;
}

bool TNumEdit::InverteSinal(QChar key)
{
    // With everything selected the '-' is not treated as a toggle and goes on to replace the
    // selection. For example, "12,5" with the caret at 2 becomes "-12,5" with the caret at 3,
    // keeping it beside the same digit. At zero the key is swallowed and nothing changes.
    if (key != QLatin1Char('-') || allSelected()) return false;
    const double v = Value();
    int pos = cursorPosition();
    QString t = text();
    if (v > 0) {
        t.prepend(QLatin1Char('-'));
        ++pos;
    } else if (v < 0) {
        t.remove(0, 1);
        pos = std::max(0, pos - 1);
    } else {
        return true;
    }
    setText(t);
    setCursorPosition(pos);
    return true;
}

bool TNumEdit::TrataSeparadorDecimal(QChar key)
{
    if (key != decimalSeparator()) return false;
    const QString t = text();
    const int at = t.indexOf(decimalSeparator());
    // A second separator only moves the caret past the existing one.
    if (at >= 0 && !allSelected()) {
        setCursorPosition(at + 1);
        return true;
    }
    const int pos = cursorPosition();
    // Keeps at most m_decimals characters after the caret before the separator is inserted. For
    // example, "12345" with 2 decimals and the caret at 1 becomes "123", and then ',' gives
    // "1,23".
    if (!allSelected() && t.size() - pos > m_decimals) {
        setText(t.left(pos + m_decimals));
        setCursorPosition(pos);
    }
    return false;
}

bool TNumEdit::LimitaCasasDecimais(QChar key)
{
    const QString t = text();
    const int at = t.indexOf(decimalSeparator());
    const int pos = cursorPosition();
    // Acts only when the caret is inside or after a decimal part that is already full and nothing
    // is selected.
    if (at < 0 || pos <= at || t.size() - at - 1 < m_decimals || hasSelectedText()) return false;
    if (pos < t.size()) {
        // a Backspace shortens the decimal part by itself: cutting the last digit too would lose it
        if (key == QLatin1Char('\b')) return false;
        // Dropping the last digit keeps the count: "1,23" with the caret after ',' and the key 9
        // becomes "1,2" and then "1,92".
        setText(t.left(t.size() - 1));
        setCursorPosition(pos);
        return false;
    }
    if (key != QLatin1Char('\b')) {
        beep();
        return true;
    }
    return false;
}

void TNumEdit::keyPressEvent(QKeyEvent *e)
{
    // Clipboard shortcuts bypass the key steps, so pasted text reaches the edit unfiltered.
    if (e->matches(QKeySequence::Copy) || e->matches(QKeySequence::Paste) || e->matches(QKeySequence::Cut)) {
        QLineEdit::keyPressEvent(e);
        return;
    }
    QChar key;
    if (e->key() == Qt::Key_Backspace) key = QLatin1Char('\b');
    else if (!e->text().isEmpty() && (e->text()[0].isPrint() || (e->modifiers() & Qt::ControlModifier)))
        key = e->text()[0];
    else if ((e->modifiers() & Qt::ControlModifier) && e->key() >= Qt::Key_A && e->key() <= Qt::Key_Z)
        key = QChar(char16_t(e->key() - Qt::Key_A + 1)); // a control character: refused below
    if (key.isNull()) {
        // keys that type nothing (arrows, Home, Delete) are the edit's own
        QLineEdit::keyPressEvent(e);
        return;
    }
    if (isReadOnly()) {
        // A read-only QLineEdit does not change its text, so no filtering or beep is needed.
        QLineEdit::keyPressEvent(e);
        return;
    }
    const QChar typed = key;
    // The short-circuit order matters: the later steps see the key as FiltraTecla remapped it.
    if (FiltraTecla(key) || InverteSinal(key) || TrataSeparadorDecimal(key) || LimitaCasasDecimais(key)) return;
    if (key == typed) {
        QLineEdit::keyPressEvent(e);
    } else {
        // The remapped separator is sent as the event's text so the base inserts that character
        // rather than the one typed.
        QKeyEvent replaced(QEvent::KeyPress, e->key(), e->modifiers(), QString(key), e->isAutoRepeat());
        QLineEdit::keyPressEvent(&replaced);
    }
}

void TNumEdit::paintEvent(QPaintEvent *e)
{
    if (hasFocus()) {
        QLineEdit::paintEvent(e);
        return;
    }
    // Draws the frame first, then the formatted text inside the content rectangle less the text
    // margins and a 2-pixel inset, using the disabled colour when disabled.
    QPainter p(this);
    QStyleOptionFrame frame;
    initStyleOption(&frame);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &frame, &p, this);
    QRect r = style()->subElementRect(QStyle::SE_LineEditContents, &frame, this);
    const QMargins m = textMargins();
    r = r.marginsRemoved(m).adjusted(2, 0, -2, 0);
    p.setFont(font());
    p.setPen(isEnabled() ? palette().color(QPalette::Text) : palette().color(QPalette::Disabled, QPalette::Text));
    const Qt::Alignment h = m_alignment == ui::Alignment::LeftJustify ? Qt::AlignLeft
                            : m_alignment == ui::Alignment::Center    ? Qt::AlignHCenter
                                                                      : Qt::AlignRight;
    p.setClipRect(r);
    p.drawText(r, int(h | Qt::AlignVCenter), DisplayText());
}

} // namespace framework
