/*
 * Declares the standard controls as wrappers that each derive from ControlOf over a Qt widget.
 * Simple properties forward inline to the widget (text, title, isReadOnly, currentIndex).
 * Properties Qt lacks are kept in fields, such as Panel's caption and bevels, which its own
 * paintEvent draws, or the read-only flags of CheckBox and ComboBox. Setters that change looks
 * call update(), so Qt schedules a repaint. The m_inCode flags separate changes made by code from
 * the user's, and ComboBox::Clear shows the pattern by raising the flag around clear().
 */
#pragma once
// Standard controls: containers (Panel, GroupBox), decoration (Bevel, Label), text editors (Edit, MaskEdit,
// Memo, RichEdit, DateEdit) and choices (CheckBox, RadioButton, RadioGroup, ComboBox, ListBox).
// Each carries its original class name. OnChange and OnClick follow the original: a CheckBox fires
// OnClick when Checked changes (code included), a RadioGroup when ItemIndex changes, a ComboBox's
// OnChange only for the user's changes.
#include "core/StringList.h"
#include "ui/Control.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextEdit>
#include <QVariant>
#include <vector>

// Only a pointer is held (RadioGroup::m_group), so a forward declaration is enough here.
class QButtonGroup;

namespace ui {

enum class BevelCut { None, Lowered, Raised };
enum class Alignment { LeftJustify, RightJustify, Center };

class Panel : public ControlOf<QFrame> {
    RT_CLASS("TPanel", Control)
public:
    Panel(rt::Component *owner, QWidget *parent);
    QString Caption() const { return m_caption; }
    // Panel draws its caption itself in paintEvent, so the text lives in m_caption rather than in
    // the QFrame, and each change calls update() to get it repainted.
    void SetCaption(const QString &c) { m_caption = c; update(); }
    BevelCut BevelOuter() const { return m_outer; }
    void SetBevelOuter(BevelCut b) { m_outer = b; update(); }
    BevelCut BevelInner() const { return m_inner; }
    void SetBevelInner(BevelCut b) { m_inner = b; update(); }
    void SetAlignment(Alignment a) { m_alignment = a; update(); }
    bool IsFocusTarget() const override { return false; }

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    QString m_caption;
    // Defaults are a raised outer bevel, no inner bevel and a centred caption, which together give
    // the usual raised panel.
    BevelCut m_outer = BevelCut::Raised;
    BevelCut m_inner = BevelCut::None;
    Alignment m_alignment = Alignment::Center;
};

enum class BevelShape { Box, Frame, TopLine, BottomLine, LeftLine, RightLine, Spacer };
enum class BevelStyle { Lowered, Raised };

class Bevel : public ControlOf<QWidget> {
    RT_CLASS("TBevel", Control)
public:
    Bevel(rt::Component *owner, QWidget *parent);
    // The setters only store the value and call update(), so the next paintEvent draws the new
    // shape or style.
    void SetShape(BevelShape s) { m_shape = s; update(); }
    BevelShape Shape() const { return m_shape; }
    void SetStyle(BevelStyle s) { m_style = s; update(); }
    bool IsFocusTarget() const override { return false; }

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    // A lowered box until SetShape or SetStyle says otherwise.
    BevelShape m_shape = BevelShape::Box;
    BevelStyle m_style = BevelStyle::Lowered;
};

class Label : public ControlOf<QLabel> {
    RT_CLASS("TLabel", Control)
public:
    Label(rt::Component *owner, QWidget *parent);
    QString Caption() const { return m_caption; }
    // Caption() returns m_caption rather than QLabel::text(), so the caption must be changed
    // through SetCaption and not setText, or Caption() goes stale.
    void SetCaption(const QString &c);
    // The control an Alt+accelerator of the caption focuses.
    void SetFocusControl(Control *c);
    Control *FocusControl() const { return m_focusControl; }
    void SetAutoSize(bool on);
    void SetWordWrap(bool on) { setWordWrap(on); }
    void SetAlignment(Alignment a);
    void SetTransparent(bool on);
    bool IsFocusTarget() const override { return false; }
    void SetColor(Color c) override;

private:
    QString m_caption;
    // Auto-size starts on.
    bool m_autoSize = true;
    rt::ComponentRef<Control> m_focusControl;
};

class GroupBox : public ControlOf<QGroupBox> {
    RT_CLASS("TGroupBox", Control)
public:
    GroupBox(rt::Component *owner, QWidget *parent);
    // Unlike Panel, the caption is the QGroupBox title itself, so no field is kept and Qt draws
    // it.
    QString Caption() const { return title(); }
    void SetCaption(const QString &c) { setTitle(c); }
    bool IsFocusTarget() const override { return false; }
};

enum class CharCase { Normal, UpperCase, LowerCase };

class Edit : public ControlOf<QLineEdit> {
    RT_CLASS("TEdit", Control)
public:
    Edit(rt::Component *owner, QWidget *parent);
    QString Text() const { return text(); }
    void SetText(const QString &t);
    CharCase GetCharCase() const { return m_charCase; }
    void SetCharCase(CharCase c);
    QChar PasswordChar() const { return m_password; }
    void SetPasswordChar(QChar c);
    int MaxLength() const { return m_maxLength; }
    void SetMaxLength(int n);
    bool ReadOnly() const { return isReadOnly(); }
    void SetReadOnly(bool on) { setReadOnly(on); }
    void SelectAll() { selectAll(); }
    void Clear() { clear(); }

protected:
    QString applyCase(const QString &t) const;

private:
    CharCase m_charCase = CharCase::Normal;
    // A default-constructed, null QChar until SetPasswordChar is called; m_maxLength starts at 0.
    QChar m_password;
    int m_maxLength = 0;
};

// Edit with an edit mask in the original syntax "mask;saveLiterals;blank" (0 digit, 9 optional digit,
// # digit or sign, L/l letter, A/a alphanumeric, C/c any character, > upper, < lower, <> no case,
// \ literal next, _ a blank literal, ! leading blanks).
class MaskEdit : public ControlOf<QLineEdit> {
    RT_CLASS("TMaskEdit", Control)
public:
    MaskEdit(rt::Component *owner, QWidget *parent);
    QString EditMask() const { return m_mask; }
    void SetEditMask(const QString &mask);
    // The text with the literals when the mask saves them, blanks as spaces.
    QString Text() const;
    void SetText(const QString &t);
    // The edit text as shown (literals and blanks).
    QString EditText() const { return displayText(); }
    bool ReadOnly() const { return isReadOnly(); }
    void SetReadOnly(bool on) { setReadOnly(on); }
    // Qt's input mask for an original mask; literal[i] says whether position i is a literal.
    static QString toQtMask(const QString &mask, std::vector<bool> *literal = nullptr, bool *saveLiterals = nullptr,
                            QChar *blank = nullptr);

private:
    // The mask is kept as given, in the original syntax, so EditMask returns exactly what
    // SetEditMask received.
    QString m_mask;
    std::vector<bool> m_literal;
    // These fields have the types of toQtMask's optional outputs; they default to saving literals
    // and to '_' as the blank.
    bool m_saveLiterals = true;
    QChar m_blank = QLatin1Char('_');
};

class Memo : public ControlOf<QPlainTextEdit> {
    RT_CLASS("TMemo", Control)
public:
    Memo(rt::Component *owner, QWidget *parent);
    rt::StringList Lines() const;
    void SetLines(const rt::StringList &lines);
    void AddLine(const QString &line);
    QString Text() const { return toPlainText(); }
    // Text and SetText go straight to the plain-text document, without passing through Lines or
    // SetLines.
    void SetText(const QString &t) { setPlainText(t); }
    void Clear() { clear(); }
    bool ReadOnly() const { return isReadOnly(); }
    void SetReadOnly(bool on) { setReadOnly(on); }
    bool WantReturns() const { return m_wantReturns; }
    // A stored flag only: the setter changes nothing in the widget.
    void SetWantReturns(bool on) { m_wantReturns = on; }
    bool WantTabs() const { return m_wantTabs; }
    void SetWantTabs(bool on);
    void SetWordWrap(bool on);
    int MaxLength() const { return m_maxLength; }
    // Only stored, unlike Edit::SetMaxLength, which is out of line; QPlainTextEdit has no length
    // limit of its own.
    void SetMaxLength(int n) { m_maxLength = n; }
    bool WantsKey(int key) const override;
    void SetColor(Color c) override;

private:
    bool m_wantReturns = true;
    bool m_wantTabs = false;
    int m_maxLength = 0;
};

// Rich text lines: each added line with its own colour and weight.
class RichEdit : public ControlOf<QTextEdit> {
    RT_CLASS("TRichEdit", Control)
public:
    RichEdit(rt::Component *owner, QWidget *parent);
    // By default a line takes clWindowText, a system colour, at normal weight.
    void AddLine(const QString &line, Color color = clWindowText, bool bold = false);
    rt::StringList Lines() const;
    QString Text() const { return toPlainText(); }
    void Clear() { clear(); }
    bool ReadOnly() const { return isReadOnly(); }
    void SetReadOnly(bool on) { setReadOnly(on); }
    // Colour and weight of line i (for tests and exports).
    Color LineColor(int i) const;
    bool LineBold(int i) const;
    bool WantsKey(int key) const override;
};

enum class CheckState { Unchecked, Checked, Grayed };

class CheckBox : public ControlOf<QCheckBox> {
    RT_CLASS("TCheckBox", Control)
public:
    CheckBox(rt::Component *owner, QWidget *parent);
    QString Caption() const { return text(); }
    void SetCaption(const QString &c) { setText(c); }
    bool Checked() const { return isChecked(); }
    // Fires OnClick when the state changes; a failure of the handler reaches the caller.
    void SetChecked(bool on);
    CheckState State() const;
    void SetState(CheckState s);
    // Maps onto Qt's tristate mode, which lets the user reach the Grayed state.
    void SetAllowGrayed(bool on) { setTristate(on); }
    // QCheckBox has no read-only mode, so the flag is kept here.
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool on);

private:
    // Marks changes made by code rather than by the user, the same pattern ComboBox::Clear shows
    // by setting it around clear().
    bool m_inCode = false;
    bool m_readOnly = false;
};

class RadioButton : public ControlOf<QRadioButton> {
    RT_CLASS("TRadioButton", Control)
public:
    RadioButton(rt::Component *owner, QWidget *parent);
    QString Caption() const { return text(); }
    void SetCaption(const QString &c) { setText(c); }
    bool Checked() const { return isChecked(); }
    void SetChecked(bool on);

private:
    bool m_inCode = false;
};

class RadioGroup : public ControlOf<QGroupBox> {
    RT_CLASS("TRadioGroup", Control)
public:
    RadioGroup(rt::Component *owner, QWidget *parent);
    QString Caption() const { return title(); }
    void SetCaption(const QString &c) { setTitle(c); }
    // Returns a reference to the stored list, valid while the group lives and until SetItems
    // replaces it.
    const rt::StringList &Items() const { return m_items; }
    void SetItems(const rt::StringList &items);
    int ItemIndex() const { return m_index; }
    // Fires OnClick when the index changes (code included).
    void SetItemIndex(int i);
    int Columns() const { return m_columns; }
    void SetColumns(int n);
    void SetItemEnabled(int i, bool on);
    bool ItemEnabled(int i) const;
    QWidget *FocusWidget() const override;
    // Focusable only while it has buttons; an empty group has nothing to take focus.
    bool IsFocusTarget() const override { return !m_buttons.empty(); }
    void SetReadOnly(bool on);

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    void rebuild();
    void layoutButtons();
    rt::StringList m_items;
    std::vector<QRadioButton *> m_buttons;
    std::vector<bool> m_itemEnabled;
    QButtonGroup *m_group;
    // Starts at -1, meaning no item is chosen; one column by default.
    int m_index = -1;
    int m_columns = 1;
    bool m_inCode = false;
};

enum class ComboStyle { DropDown, DropDownList };

class ComboBox : public ControlOf<QComboBox> {
    RT_CLASS("TComboBox", Control)
public:
    ComboBox(rt::Component *owner, QWidget *parent);
    ComboStyle Style() const { return m_style; }
    void SetStyle(ComboStyle s);
    rt::StringList Items() const;
    void SetItems(const rt::StringList &items);
    int AddItem(const QString &text, const QVariant &data = {});
    QVariant ItemData(int i) const { return itemData(i); }
    // currentIndex() is -1 when nothing is current, for example on an empty list or after Clear.
    int ItemIndex() const { return currentIndex(); }
    void SetItemIndex(int i);
    QString Text() const { return currentText(); }
    void SetText(const QString &t);
    // The flag stays raised while clear() runs, so the signals Qt emits during the clear happen
    // with m_inCode set, which marks them as changes made by code.
    void Clear() { m_inCode = true; clear(); m_inCode = false; }
    void SetSorted(bool on);
    // The number of rows the popup shows before it scrolls.
    void SetDropDownCount(int n) { setMaxVisibleItems(n); }
    // Only stores the case; nothing is converted at this call.
    void SetCharCase(CharCase c) { m_charCase = c; }
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool on);
    void showPopup() override;

private:
    void applyCharCase();
    ComboStyle m_style = ComboStyle::DropDown;
    CharCase m_charCase = CharCase::Normal;
    bool m_sorted = false;
    bool m_inCode = false;
    bool m_readOnly = false;
};

class ListBox : public ControlOf<QListWidget> {
    RT_CLASS("TListBox", Control)
public:
    ListBox(rt::Component *owner, QWidget *parent);
    rt::StringList Items() const;
    void SetItems(const rt::StringList &items);
    int AddItem(const QString &text, const QVariant &data = {});
    QVariant ItemData(int i) const;
    void DeleteItem(int i);
    int Count() const { return count(); }
    // currentRow() is -1 when no row is current.
    int ItemIndex() const { return currentRow(); }
    void SetItemIndex(int i);
    bool Selected(int i) const;
    void SetSelected(int i, bool on);
    void SetMultiSelect(bool on);
    void SetSorted(bool on);
    bool Sorted() const { return m_sorted; }
    void Clear() { clear(); }

private:
    bool m_sorted = false;
};

// Date editor: the date as dd/mm/yyyy text with a calendar button; empty means no date. Leaving it with
// a partly typed or impossible date is refused.
class DateEdit : public ControlOf<QLineEdit> {
    RT_CLASS("TDateEdit", Control)
public:
    DateEdit(rt::Component *owner, QWidget *parent);
    QDate Date() const;
    void SetDate(const QDate &d);
    bool IsEmpty() const;
    QString Text() const { return displayText(); }
    void SetText(const QString &t) { setText(t); }
    bool ReadOnly() const { return isReadOnly(); }
    void SetReadOnly(bool on) { setReadOnly(on); }
    void DoExit() override;
    void DropDown();
};

} // namespace ui
