/*
 * Implements the standard controls as subclasses of Qt widgets, each turning its Qt signals into
 * runtime events (OnChange, Click, OnDblClick) through App().Run. Setters that act from code set
 * m_inCode around their Qt calls, so the user-driven signal handlers skip them. Several of those
 * setters then call Click directly, so code changes and user changes fire the event alike. Panels
 * and bevels paint with Qt's shade helpers. MaskEdit translates its edit mask into a QLineEdit
 * input mask and strips literals and blanks when read back. DateEdit reads and writes dd/MM/yyyy
 * text and opens a calendar popup.
 */
#include "ui/StdCtrls.h"

#include "core/Exception.h"
#include "ui/Application.h"
#include "ui/Icons.h"

#include <QAction>
#include <QButtonGroup>
#include <QCalendarWidget>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QValidator>
#include <qdrawutil.h>

namespace ui {

namespace {

// Applies the control's character case to every edit of the line.
class CaseValidator : public QValidator {
public:
    CaseValidator(CharCase cc, QObject *parent) : QValidator(parent), m_cc(cc) {}
    // Rewrites the input in place to the chosen case and always returns Acceptable, so it only
    // changes case and never blocks typing.
    State validate(QString &input, int &) const override
    {
        if (m_cc == CharCase::UpperCase) input = input.toUpper();
        else if (m_cc == CharCase::LowerCase) input = input.toLower();
        return Acceptable;
    }

private:
    CharCase m_cc;
};

// Draws a one-pixel shaded rectangle, sunken for Lowered and raised otherwise, and nothing for
// None.
void drawBevel(QPainter &p, const QRect &r, const QPalette &pal, BevelCut cut)
{
    if (cut == BevelCut::None) return;
    qDrawShadeRect(&p, r, pal, cut == BevelCut::Lowered, 1);
}

// Any value other than RightJustify or Center maps to left alignment.
Qt::Alignment toQt(Alignment a)
{
    switch (a) {
    case Alignment::RightJustify: return Qt::AlignRight;
    case Alignment::Center: return Qt::AlignHCenter;
    default: return Qt::AlignLeft;
    }
}

} // namespace

// --- Panel -------------------------------------------------------------------------------------------

Panel::Panel(rt::Component *owner, QWidget *parent) : ControlOf<QFrame>(owner, parent)
{
    // Starting margins only; paintEvent resets them to match the bevels actually drawn.
    setContentsMargins(1, 1, 1, 1);
    m_mouseClick = true;
    setFocusPolicy(Qt::NoFocus);
}

void Panel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QRect r = rect();
    drawBevel(p, r, palette(), m_outer);
    // The inner bevel is drawn one pixel inside the outer one when the outer exists.
    if (m_outer != BevelCut::None) r.adjust(1, 1, -1, -1);
    drawBevel(p, r, palette(), m_inner);
    // n counts the bevels drawn, 0 to 2, and becomes the content margin so children do not cover
    // them; both bevels give 2. Margins are set only when they differ, which avoids a relayout on
    // every paint.
    const int n = (m_outer != BevelCut::None) + (m_inner != BevelCut::None);
    if (contentsMargins().left() != n) setContentsMargins(n, n, n, n);
    if (!m_caption.isEmpty()) {
        p.setPen(palette().color(QPalette::WindowText));
        // The caption is inset 2 px on each side, centred vertically, with its accelerator marker
        // removed for display.
        p.drawText(r.adjusted(2, 0, -2, 0), int(toQt(m_alignment) | Qt::AlignVCenter), stripAccelerator(m_caption));
    }
}

// --- Bevel -------------------------------------------------------------------------------------------

Bevel::Bevel(rt::Component *owner, QWidget *parent) : ControlOf<QWidget>(owner, parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void Bevel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const bool sunken = m_style == BevelStyle::Lowered;
    const QRect r = rect();
    const QPalette &pal = palette();
    switch (m_shape) {
    case BevelShape::Box: qDrawShadeRect(&p, r, pal, sunken, 1); break;
    case BevelShape::Frame:
        qDrawShadeRect(&p, r, pal, sunken, 1);
        qDrawShadeRect(&p, r.adjusted(1, 1, -1, -1), pal, !sunken, 1);
        break;
    case BevelShape::TopLine: qDrawShadeLine(&p, 0, 0, r.width(), 0, pal, sunken, 1); break;
    case BevelShape::BottomLine: qDrawShadeLine(&p, 0, r.height() - 2, r.width(), r.height() - 2, pal, sunken, 1); break;
    case BevelShape::LeftLine: qDrawShadeLine(&p, 0, 0, 0, r.height(), pal, sunken, 1); break;
    case BevelShape::RightLine: qDrawShadeLine(&p, r.width() - 2, 0, r.width() - 2, r.height(), pal, sunken, 1); break;
    case BevelShape::Spacer: break;
    }
}

// --- Label -------------------------------------------------------------------------------------------

Label::Label(rt::Component *owner, QWidget *parent) : ControlOf<QLabel>(owner, parent)
{
    // Plain text, so any markup in a caption shows literally.
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setFocusPolicy(Qt::NoFocus);
    m_mouseClick = true;
}

void Label::SetCaption(const QString &c)
{
    m_caption = c;
    // The raw caption is kept; only the shown text loses its accelerator marker.
    setText(stripAccelerator(c));
    if (m_autoSize) adjustSize();
}

void Label::SetFocusControl(Control *c) { m_focusControl = c; }

void Label::SetAutoSize(bool on)
{
    m_autoSize = on;
    if (on) adjustSize();
}

void Label::SetAlignment(Alignment a) { setAlignment(toQt(a) | Qt::AlignTop); }
// Transparent means the label fills no background.
void Label::SetTransparent(bool on) { setAutoFillBackground(!on); }

void Label::SetColor(Color c)
{
    Control::SetColor(c);
    // The background is filled only for a real colour; clDefault and clNone leave it unfilled.
    setAutoFillBackground(c != clDefault && c != clNone);
}

// --- GroupBox ----------------------------------------------------------------------------------------

GroupBox::GroupBox(rt::Component *owner, QWidget *parent) : ControlOf<QGroupBox>(owner, parent)
{
    setFocusPolicy(Qt::NoFocus);
    m_mouseClick = true;
}

// --- Edit --------------------------------------------------------------------------------------------

Edit::Edit(rt::Component *owner, QWidget *parent) : ControlOf<QLineEdit>(owner, parent)
{
    m_mouseClick = true;
    // Every text change, from code or from typing, runs OnChange.
    connect(this, &QLineEdit::textChanged, this, [this] { App().Run([this] { OnChange(this); }, this); });
}

QString Edit::applyCase(const QString &t) const
{
    if (m_charCase == CharCase::UpperCase) return t.toUpper();
    if (m_charCase == CharCase::LowerCase) return t.toLower();
    return t;
}

// QLineEdit does not validate text set through setText, so the case is applied here explicitly.
void Edit::SetText(const QString &t) { setText(applyCase(t)); }

void Edit::SetCharCase(CharCase c)
{
    m_charCase = c;
    // The old validator is deleted before it is replaced. Text already present is converted to the
    // new case.
    delete validator();
    setValidator(c == CharCase::Normal ? nullptr : new CaseValidator(c, this));
    if (c != CharCase::Normal) setText(applyCase(text()));
}

void Edit::SetPasswordChar(QChar c)
{
    m_password = c;
    // A null char gives normal echo. Any other char switches to Qt's password echo, which does not
    // use that char for display.
    setEchoMode(c.isNull() ? QLineEdit::Normal : QLineEdit::Password);
}

void Edit::SetMaxLength(int n)
{
    m_maxLength = n;
    // Zero or a negative value means no limit and maps to 32767, QLineEdit's default maximum.
    setMaxLength(n > 0 ? n : 32767);
}

// --- MaskEdit ----------------------------------------------------------------------------------------

QString MaskEdit::toQtMask(const QString &mask, std::vector<bool> *literal, bool *saveLiterals, QChar *blank)
{
    // The mask has the form "mask;save;blank". Example "!99/99/0000;1;_": '!' is skipped, each '9'
    // becomes Qt '0', each '0' becomes Qt '9', and '/' stays literal. The result is
    // "00/00/9999;_", with literal flags set only at positions 2 and 5.
    const QStringList parts = mask.split(QLatin1Char(';'));
    const QString m = parts.value(0);
    // Literals are saved unless the second part is "0"; a missing part counts as saved.
    if (saveLiterals) *saveLiterals = parts.size() < 2 || parts[1].trimmed() != QLatin1String("0");
    // The blank char defaults to '_' when the third part is absent or empty.
    const QChar b = parts.size() > 2 && !parts[2].isEmpty() ? parts[2][0] : QLatin1Char('_');
    if (blank) *blank = b;
    if (literal) literal->clear();
    // These characters are special in Qt's mask syntax, so they are escaped when they must appear
    // as literals.
    static const QString qtMeta = QStringLiteral("AaNnXx90Dd#HhBb><!\\;[]{}");
    QString out;
    for (int i = 0; i < m.size(); ++i) {
        const QChar c = m[i];
        // lit and field each add one displayed position and record one literal flag. Case markers
        // add no flag, because they take no position.
        auto lit = [&](QChar ch) {
            if (qtMeta.contains(ch)) out += QLatin1Char('\\');
            out += ch;
            if (literal) literal->push_back(true);
        };
        auto field = [&](char q) {
            out += QLatin1Char(q);
            if (literal) literal->push_back(false);
        };
        switch (c.unicode()) {
        case '\\':
            if (i + 1 < m.size()) lit(m[++i]);
            break;
        case '>':
            // ">" directly followed by "<" turns case conversion off, which is Qt's '!'.
            if (i + 1 < m.size() && m[i + 1] == QLatin1Char('<')) { out += QLatin1Char('!'); ++i; }
            else out += QLatin1Char('>');
            break;
        case '<': out += QLatin1Char('<'); break;
        case '!': break; // leading blanks: no equivalent, the default trailing blanks are kept
        // The digit codes swap: here '0' is a required digit (Qt '9') and '9' an optional one (Qt
        // '0'). Likewise L/l become A/a, A/a become N/n, and C/c become X/x.
        case '0': field('9'); break;
        case '9': field('0'); break;
        case '#': field('#'); break;
        case 'L': field('A'); break;
        case 'l': field('a'); break;
        case 'A': field('N'); break;
        case 'a': field('n'); break;
        case 'C': field('X'); break;
        case 'c': field('x'); break;
        // '_' in the mask stands for a literal space.
        case '_': lit(QLatin1Char(' ')); break;
        default: lit(c); break;
        }
    }
    // An empty mask gives an empty string, which removes any input mask.
    if (out.isEmpty()) return {};
    return out + QLatin1Char(';') + b;
}

MaskEdit::MaskEdit(rt::Component *owner, QWidget *parent) : ControlOf<QLineEdit>(owner, parent)
{
    m_mouseClick = true;
    connect(this, &QLineEdit::textChanged, this, [this] { App().Run([this] { OnChange(this); }, this); });
}

// The literal flags, save flag and blank char are kept for Text().
void MaskEdit::SetEditMask(const QString &mask)
{
    m_mask = mask;
    setInputMask(toQtMask(mask, &m_literal, &m_saveLiterals, &m_blank));
}

// Reads the shown text, drops literal positions when literals are not saved, and turns blanks in
// field positions into spaces. With "00/00/9999;_" unsaved, showing "12/0_/____" gives "120"
// followed by five spaces.
QString MaskEdit::Text() const
{
    if (m_mask.isEmpty()) return text();
    QString shown = displayText();
    QString out;
    for (int i = 0; i < shown.size(); ++i) {
        const bool lit = size_t(i) < m_literal.size() && m_literal[size_t(i)];
        if (lit && !m_saveLiterals) continue;
        out += (!lit && shown[i] == m_blank) ? QLatin1Char(' ') : shown[i];
    }
    return out;
}

void MaskEdit::SetText(const QString &t) { setText(t); }

// --- Memo --------------------------------------------------------------------------------------------

Memo::Memo(rt::Component *owner, QWidget *parent) : ControlOf<QPlainTextEdit>(owner, parent)
{
    // Tab moves focus until SetWantTabs(true).
    setTabChangesFocus(true);
    connect(this, &QPlainTextEdit::textChanged, this, [this] { App().Run([this] { OnChange(this); }, this); });
}

rt::StringList Memo::Lines() const
{
    const QString t = toPlainText();
    if (t.isEmpty()) return {};
    // An empty memo gives an empty list rather than one empty line.
    return rt::StringList(t.split(QLatin1Char('\n')));
}

void Memo::SetLines(const rt::StringList &lines) { setPlainText(lines.lines().join(QLatin1Char('\n'))); }
void Memo::AddLine(const QString &line) { appendPlainText(line); }

void Memo::SetWantTabs(bool on)
{
    m_wantTabs = on;
    setTabChangesFocus(!on);
}

void Memo::SetWordWrap(bool on) { setLineWrapMode(on ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap); }

bool Memo::WantsKey(int key) const
{
    // Return and Enter follow m_wantReturns, Tab follows m_wantTabs, and every other key gives
    // false.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) return m_wantReturns;
    if (key == Qt::Key_Tab) return m_wantTabs;
    return false;
}

void Memo::SetColor(Color c)
{
    Control::SetColor(c);
    // The text area paints on the viewport, so that is what is repainted.
    viewport()->update();
}

// --- RichEdit ----------------------------------------------------------------------------------------

RichEdit::RichEdit(rt::Component *owner, QWidget *parent) : ControlOf<QTextEdit>(owner, parent)
{
    setTabChangesFocus(true);
    // Pasted text arrives plain; coloured or bold lines come only through AddLine.
    setAcceptRichText(false);
    connect(this, &QTextEdit::textChanged, this, [this] { App().Run([this] { OnChange(this); }, this); });
}

void RichEdit::AddLine(const QString &line, Color color, bool bold)
{
    QTextCursor cur(document());
    cur.movePosition(QTextCursor::End);
    // A new block is opened only when the document already has text, so the first line does not
    // leave an empty line above it.
    if (!document()->isEmpty()) cur.insertBlock();
    QTextCharFormat fmt;
    fmt.setForeground(toQColor(color));
    fmt.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    cur.insertText(line, fmt);
}

rt::StringList RichEdit::Lines() const
{
    const QString t = toPlainText();
    if (t.isEmpty()) return {};
    return rt::StringList(t.split(QLatin1Char('\n')));
}

// Returns the format of the first fragment in block i. An empty block gives the block's char
// format, and a line number out of range gives a default format.
static QTextCharFormat lineFormat(const QTextDocument *doc, int i)
{
    const QTextBlock b = doc->findBlockByNumber(i);
    if (!b.isValid()) return {};
    const auto it = b.begin();
    return it.atEnd() ? b.charFormat() : it.fragment().charFormat();
}

Color RichEdit::LineColor(int i) const { return fromQColor(lineFormat(document(), i).foreground().color()); }
bool RichEdit::LineBold(int i) const { return lineFormat(document(), i).fontWeight() >= QFont::Bold; }
bool RichEdit::WantsKey(int key) const { return key == Qt::Key_Return || key == Qt::Key_Enter; }

// --- CheckBox, RadioButton ---------------------------------------------------------------------------

CheckBox::CheckBox(rt::Component *owner, QWidget *parent) : ControlOf<QCheckBox>(owner, parent)
{
    // stateChanged also fires for changes made from code. Those are skipped here because SetState
    // calls Click itself.
    connect(this, &QCheckBox::stateChanged, this, [this] {
        if (!m_inCode) App().Run([this] { Click(); }, this);
    });
}

void CheckBox::SetChecked(bool on) { SetState(on ? CheckState::Checked : CheckState::Unchecked); }

CheckState CheckBox::State() const
{
    switch (checkState()) {
    case Qt::Checked: return CheckState::Checked;
    case Qt::PartiallyChecked: return CheckState::Grayed;
    default: return CheckState::Unchecked;
    }
}

void CheckBox::SetState(CheckState s)
{
    // Setting the current state does nothing and fires no Click.
    if (s == State()) return;
    m_inCode = true;
    setCheckState(s == CheckState::Checked ? Qt::Checked : s == CheckState::Grayed ? Qt::PartiallyChecked : Qt::Unchecked);
    m_inCode = false;
    Click();
}

void CheckBox::SetReadOnly(bool on)
{
    m_readOnly = on;
    // Read-only ignores the mouse and takes no focus, so the box cannot be toggled by the user.
    setAttribute(Qt::WA_TransparentForMouseEvents, on);
    setFocusPolicy(on ? Qt::NoFocus : Qt::StrongFocus);
}

RadioButton::RadioButton(rt::Component *owner, QWidget *parent) : ControlOf<QRadioButton>(owner, parent)
{
    // Only a button becoming checked fires Click; losing the check to another button does not.
    connect(this, &QRadioButton::toggled, this, [this](bool checked) {
        if (checked && !m_inCode) App().Run([this] { Click(); }, this);
    });
}

void RadioButton::SetChecked(bool on)
{
    if (on == isChecked()) return;
    m_inCode = true;
    // Qt does not let setChecked(false) uncheck an auto-exclusive button, so exclusivity is turned
    // off around the call.
    if (!on) setAutoExclusive(false);
    setChecked(on);
    if (!on) setAutoExclusive(true);
    m_inCode = false;
    if (on) Click();
}

// --- RadioGroup --------------------------------------------------------------------------------------

RadioGroup::RadioGroup(rt::Component *owner, QWidget *parent)
    : ControlOf<QGroupBox>(owner, parent), m_group(new QButtonGroup(this))
{
    setFocusPolicy(Qt::NoFocus);
    // idToggled fires for the button losing its check and for the one gaining it. Only a newly
    // checked id different from m_index counts, and m_index is updated before Click runs.
    connect(m_group, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (!checked || m_inCode || id == m_index) return;
        m_index = id;
        App().Run([this] { Click(); }, this);
    });
}

void RadioGroup::SetItems(const rt::StringList &items)
{
    m_items = items;
    // A new item list re-enables every item.
    m_itemEnabled.assign(size_t(items.count()), true);
    rebuild();
}

void RadioGroup::rebuild()
{
    // Old buttons are deleted, and new ones use their position as id, so an id equals the item
    // index.
    for (QRadioButton *b : m_buttons) delete b;
    m_buttons.clear();
    for (int i = 0; i < m_items.count(); ++i) {
        auto *b = new QRadioButton(m_items[i], this);
        b->setEnabled(m_itemEnabled[size_t(i)]);
        m_group->addButton(b, i);
        m_buttons.push_back(b);
        b->show();
    }
    // An index past the new count resets to -1. The remaining selection is restored under
    // m_inCode, so no Click fires.
    if (m_index >= int(m_buttons.size())) m_index = -1;
    m_inCode = true;
    if (m_index >= 0) m_buttons[size_t(m_index)]->setChecked(true);
    m_inCode = false;
    layoutButtons();
}

// Lays out column by column: rows = ceil(n / cols), and item i goes to column i / rows. With 5
// items in 2 columns, rows = 3 and item 3 starts column 1. Each button is centred vertically in
// its row cell.
void RadioGroup::layoutButtons()
{
    if (m_buttons.empty()) return;
    const QRect area = clientArea(this).adjusted(6, 0, -2, -2);
    const int cols = std::max(1, m_columns);
    const int n = int(m_buttons.size());
    const int rows = (n + cols - 1) / cols;
    const int colW = area.width() / cols;
    // At least 1 px per row, even when the area is shorter than the row count.
    const int rowH = std::max(1, area.height() / rows);
    const int h = std::min(rowH, m_buttons[0]->sizeHint().height());
    for (int i = 0; i < n; ++i) {
        const int col = i / rows, row = i % rows;
        m_buttons[size_t(i)]->setGeometry(area.x() + col * colW, area.y() + row * rowH + (rowH - h) / 2, colW, h);
    }
}

void RadioGroup::resizeEvent(QResizeEvent *e)
{
    QGroupBox::resizeEvent(e);
    layoutButtons();
}

void RadioGroup::SetItemIndex(int i)
{
    // Values below -1, past the last button, or equal to the current index are ignored; -1 clears
    // the selection.
    if (i < -1 || i >= int(m_buttons.size()) || i == m_index) return;
    m_index = i;
    m_inCode = true;
    if (i >= 0) {
        m_buttons[size_t(i)]->setChecked(true);
    } else {
        // An exclusive group cannot have every button unchecked, so exclusivity is off while
        // clearing.
        m_group->setExclusive(false);
        for (QRadioButton *b : m_buttons) b->setChecked(false);
        m_group->setExclusive(true);
    }
    m_inCode = false;
    // Click fires for changes made from code as well.
    Click();
}

void RadioGroup::SetColumns(int n)
{
    m_columns = std::max(1, n);
    layoutButtons();
}

void RadioGroup::SetItemEnabled(int i, bool on)
{
    if (i < 0 || i >= int(m_buttons.size())) return;
    m_itemEnabled[size_t(i)] = on;
    m_buttons[size_t(i)]->setEnabled(on);
}

bool RadioGroup::ItemEnabled(int i) const
{
    return i >= 0 && size_t(i) < m_itemEnabled.size() && m_itemEnabled[size_t(i)];
}

QWidget *RadioGroup::FocusWidget() const
{
    // Focus goes to the checked button if it is enabled, else the first enabled button, else the
    // group box itself.
    if (m_index >= 0 && m_buttons[size_t(m_index)]->isEnabled()) return m_buttons[size_t(m_index)];
    for (QRadioButton *b : m_buttons)
        if (b->isEnabled()) return b;
    return const_cast<RadioGroup *>(this);
}

void RadioGroup::SetReadOnly(bool on)
{
    // Only mouse input is blocked; the per-item enabled flags are untouched.
    for (QRadioButton *b : m_buttons) b->setAttribute(Qt::WA_TransparentForMouseEvents, on);
}

// --- ComboBox ----------------------------------------------------------------------------------------

ComboBox::ComboBox(rt::Component *owner, QWidget *parent) : ControlOf<QComboBox>(owner, parent)
{
    setInsertPolicy(QComboBox::NoInsert);
    SetStyle(ComboStyle::DropDown);
    // activated fires only on a user choice, and code changes inside m_inCode are skipped as well.
    connect(this, &QComboBox::activated, this, [this] {
        if (!m_inCode) App().Run([this] { OnChange(this); }, this);
    });
}

void ComboBox::SetStyle(ComboStyle s)
{
    m_style = s;
    // DropDown is editable and DropDownList is not; only the editable style has a line edit. That
    // line edit then gets the read-only state and the case validator.
    setEditable(s == ComboStyle::DropDown);
    if (QLineEdit *le = lineEdit()) {
        connect(le, &QLineEdit::textEdited, this, [this] { App().Run([this] { OnChange(this); }, this); });
        le->setReadOnly(m_readOnly);
    }
    applyCharCase();
}

void ComboBox::applyCharCase()
{
    // The validator is parented to the line edit.
    if (QLineEdit *le = lineEdit())
        le->setValidator(m_charCase == CharCase::Normal ? nullptr : new CaseValidator(m_charCase, le));
}

rt::StringList ComboBox::Items() const
{
    rt::StringList out;
    for (int i = 0; i < count(); ++i) out.add(itemText(i));
    return out;
}

void ComboBox::SetItems(const rt::StringList &items)
{
    m_inCode = true;
    const QString t = currentText();
    clear();
    for (const QString &s : items.lines()) AddItem(s);
    // After the refill, DropDown keeps the typed text and DropDownList selects nothing.
    if (m_style == ComboStyle::DropDown) setEditText(t);
    else setCurrentIndex(-1);
    m_inCode = false;
}

int ComboBox::AddItem(const QString &text, const QVariant &data)
{
    // m_inCode is restored rather than cleared, so calls from SetItems keep their suppression.
    const bool was = m_inCode;
    m_inCode = true;
    int at = count();
    // Sorted inserts go after every item that compares equal ignoring case, so equal entries keep
    // their arrival order. Inserting "b" into "a", "B", "c" lands at 2.
    if (m_sorted) {
        at = 0;
        while (at < count() && QString::compare(itemText(at), text, Qt::CaseInsensitive) <= 0) ++at;
    }
    const QString edit = m_style == ComboStyle::DropDown ? currentText() : QString();
    insertItem(at, text, data);
    // The first item added to an empty combo becomes current, so the edit text or the empty
    // selection is restored afterwards.
    if (m_style == ComboStyle::DropDown && count() == 1) setEditText(edit);
    if (m_style == ComboStyle::DropDownList && count() == 1) setCurrentIndex(-1);
    m_inCode = was;
    return at;
}

void ComboBox::SetItemIndex(int i)
{
    m_inCode = true;
    setCurrentIndex(i);
    // Index -1 also empties the edit text.
    if (i < 0 && lineEdit()) lineEdit()->clear();
    m_inCode = false;
}

void ComboBox::SetText(const QString &t)
{
    m_inCode = true;
    if (m_style == ComboStyle::DropDown) {
        // DropDown selects a matching item if one exists, but the edit text is set to t either
        // way.
        const int i = findText(t);
        if (i >= 0) setCurrentIndex(i);
        setEditText(t);
    } else {
        // In DropDownList, text with no matching item leaves nothing selected.
        setCurrentIndex(findText(t));
    }
    m_inCode = false;
}

void ComboBox::SetSorted(bool on)
{
    m_sorted = on;
    if (!on) return;
    const QString t = currentText();
    m_inCode = true;
    // The existing items are sorted once; later AddItem calls keep the order by inserting in
    // place.
    model()->sort(0);
    if (m_style == ComboStyle::DropDown) setEditText(t);
    m_inCode = false;
}

void ComboBox::SetReadOnly(bool on)
{
    m_readOnly = on;
    if (QLineEdit *le = lineEdit()) le->setReadOnly(on);
}

void ComboBox::showPopup()
{
    // A read-only combo never opens its list.
    if (!m_readOnly) QComboBox::showPopup();
}

// --- ListBox -----------------------------------------------------------------------------------------

ListBox::ListBox(rt::Component *owner, QWidget *parent) : ControlOf<QListWidget>(owner, parent)
{
    connect(this, &QListWidget::itemClicked, this, [this] { App().Run([this] { Click(); }, this); });
    connect(this, &QListWidget::itemDoubleClicked, this, [this] { App().Run([this] { OnDblClick(this); }, this); });
}

rt::StringList ListBox::Items() const
{
    rt::StringList out;
    for (int i = 0; i < count(); ++i) out.add(item(i)->text());
    return out;
}

void ListBox::SetItems(const rt::StringList &items)
{
    clear();
    for (const QString &s : items.lines()) AddItem(s);
}

int ListBox::AddItem(const QString &text, const QVariant &data)
{
    int at = count();
    if (m_sorted) {
        at = 0;
        while (at < count() && QString::compare(item(at)->text(), text, Qt::CaseInsensitive) <= 0) ++at;
    }
    auto *it = new QListWidgetItem(text);
    // The payload is stored under Qt::UserRole, where ItemData reads it.
    it->setData(Qt::UserRole, data);
    insertItem(at, it);
    return at;
}

QVariant ListBox::ItemData(int i) const
{
    const QListWidgetItem *it = item(i);
    return it ? it->data(Qt::UserRole) : QVariant();
}

// takeItem removes the item and hands it over, and it is then freed. An out-of-range index gives
// null.
void ListBox::DeleteItem(int i) { delete takeItem(i); }
void ListBox::SetItemIndex(int i) { setCurrentRow(i); }

bool ListBox::Selected(int i) const
{
    const QListWidgetItem *it = item(i);
    return it && it->isSelected();
}

void ListBox::SetSelected(int i, bool on)
{
    if (QListWidgetItem *it = item(i)) it->setSelected(on);
}

void ListBox::SetMultiSelect(bool on)
{
    // In MultiSelection, each click toggles an item without needing a modifier key.
    setSelectionMode(on ? QAbstractItemView::MultiSelection : QAbstractItemView::SingleSelection);
}

void ListBox::SetSorted(bool on)
{
    m_sorted = on;
    if (on) sortItems(Qt::AscendingOrder);
}

// --- DateEdit ----------------------------------------------------------------------------------------

DateEdit::DateEdit(rt::Component *owner, QWidget *parent) : ControlOf<QLineEdit>(owner, parent)
{
    m_mouseClick = true;
    // Fixed dd/MM/yyyy layout with '_' as the blank.
    setInputMask(QStringLiteral("99/99/9999;_"));
    // A trailing action in the field opens the calendar popup.
    QAction *calendar = addAction(icon(IconKind::Search, 16), QLineEdit::TrailingPosition);
    calendar->setToolTip(QStringLiteral("Calendário"));
    connect(calendar, &QAction::triggered, this, [this] { DropDown(); });
    connect(this, &QLineEdit::textChanged, this, [this] { App().Run([this] { OnChange(this); }, this); });
}

// The field counts as empty when it holds no digit at all, so blanks and separators alone are
// empty.
bool DateEdit::IsEmpty() const
{
    for (QChar c : text())
        if (c.isDigit()) return false;
    return true;
}

QDate DateEdit::Date() const
{
    if (IsEmpty()) return {};
    // A partly filled or impossible date parses to an invalid QDate.
    return QDate::fromString(displayText(), QStringLiteral("dd/MM/yyyy"));
}

void DateEdit::SetDate(const QDate &d)
{
    // An invalid date clears the field.
    if (!d.isValid()) clear();
    else setText(d.toString(QStringLiteral("dd/MM/yyyy")));
}

void DateEdit::DoExit()
{
    // When leaving a field that is filled but not a valid date, such as day 31 in February,
    // ConvertError is thrown before the base exit runs. Its message shows the text with blanks
    // replaced by spaces.
    if (!IsEmpty() && !Date().isValid())
        throw rt::ConvertError(QStringLiteral("'%1' não é uma data válida").arg(displayText().replace(QLatin1Char('_'), QLatin1Char(' '))));
    Control::DoExit();
}

void DateEdit::DropDown()
{
    if (isReadOnly() || !isEnabled()) return;
    // The calendar is a parentless popup that deletes itself on close. It opens at the field's
    // date, or today when that date is invalid. Clicking a day sets the date and closes the popup.
    auto *cal = new QCalendarWidget(nullptr);
    cal->setWindowFlags(Qt::Popup);
    cal->setAttribute(Qt::WA_DeleteOnClose);
    cal->setSelectedDate(Date().isValid() ? Date() : QDate::currentDate());
    connect(cal, &QCalendarWidget::clicked, this, [this, cal](const QDate &d) {
        SetDate(d);
        cal->close();
    });
    // The popup is placed just below the field, at global coordinates.
    cal->move(mapToGlobal(QPoint(0, height())));
    cal->show();
}

} // namespace ui
