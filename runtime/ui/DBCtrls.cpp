/*
 * Implements the data-aware editors and the navigator. Each editor pairs a plain control with
 * m_link, whose onDataChange copies the field into the widget and whose onUpdateData copies the
 * widget back when updateRecord runs. Keys that change text first call beginChange to put the data
 * set into Edit, and the key is dropped if that fails. m_showing flags mark programmatic updates
 * so they are not taken as user changes. Choice controls write through writeChoice, which
 * redisplays the field when the write is refused. DBNavigator maps its tool buttons to data set
 * operations and enables each one from the data set's state.
 */
#include "ui/DBCtrls.h"

#include "core/Exception.h"
#include "core/Format.h"
#include "db/DataSet.h"
#include "ui/Application.h"
#include "ui/GridModel.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>

namespace ui {

namespace {

// Keys that change an editor's text (the ones that put the data set into Edit).
bool changesText(QKeyEvent *e)
{
    // Paste, cut and undo change the text even when the key carries no printable text.
    if (e->matches(QKeySequence::Paste) || e->matches(QKeySequence::Cut) || e->matches(QKeySequence::Undo)) return true;
    switch (e->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete: return true;
    default: break;
    }
    const QString t = e->text();
    // Shift is allowed, so capitals count, but Ctrl or Alt shortcuts do not.
    return !t.isEmpty() && t.at(0).isPrint() && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

QString valueText(const db::Field *f) { return f ? f->asString() : QString(); }

} // namespace

bool FieldBinding::beginChange()
{
    // Without a field, or when the link cannot modify, the data set is left untouched.
    if (!m_link.field() || !m_link.canModify()) return false;
    bool ok = false;
    // ok is only set when edit() returns, so a throw inside Run leaves it false.
    App().Run([&] { ok = m_link.edit(); });
    return ok;
}

bool FieldBinding::writeChoice(const std::function<void(db::Field &)> &write, const std::function<void()> &show)
{
    db::Field *f = m_link.field();
    // show puts the widget back to the field's value, undoing the user's choice on screen.
    if (!f || !beginChange()) {
        show();
        return false;
    }
    try {
        write(*f);
    } catch (...) {
        show();
        throw;
    }
    return true;
}

// --- DBEdit -----------------------------------------------------------------------------------------

DBEdit::DBEdit(rt::Component *owner, QWidget *parent) : Edit(owner, parent)
{
    m_link.onDataChange = [this] { showField(); };
    m_link.onEditingChange = [this] { applyReadOnly(); };
    m_link.onActiveChange = [this] { applyReadOnly(); };
    // Runs only through updateRecord on a bound link, and writes the raw edit text.
    m_link.onUpdateData = [this] { m_link.field()->setText(text()); };
    // textEdited fires for user typing but not for setText, so showField never marks the link
    // modified.
    connect(this, &QLineEdit::textEdited, this, [this] { m_link.modified(); });
    applyReadOnly();
}

void DBEdit::SetReadOnly(bool on)
{
    m_readOnly = on;
    m_link.setReadOnly(on);
    applyReadOnly();
}

void DBEdit::applyReadOnly() { setReadOnly(m_readOnly || !m_link.field()); }

void DBEdit::showField()
{
    db::Field *f = m_link.field();
    if (!f) {
        setText({});
        applyReadOnly();
        return;
    }
    // The edit text while focused, the display text (DisplayFormat) otherwise.
    const QString t = hasFocus() ? f->text() : f->displayText();
    // Example: a string field of size 30 limits typing to 30 characters.
    if (f->size() > 0 && isStringType(f->dataType()) && maxLength() != f->size()) setMaxLength(f->size());
    if (t != text()) setText(t); // the same text keeps the selection the user is typing over
    applyReadOnly();
}

void DBEdit::DoExit()
{
    // Posting comes before the base exit, so OnExit sees the stored value. If posting throws,
    // nothing after it runs.
    m_link.updateRecord(); // a refusal keeps the focus and the typed text
    Control::DoExit();
    // Switches back to the display text once nothing is pending.
    if (!m_link.isModified()) showField();
}

void DBEdit::keyPressEvent(QKeyEvent *e)
{
    // Escape with a pending change restores the field's text, selects it and consumes the key.
    if (e->key() == Qt::Key_Escape && m_link.isModified()) {
        m_link.reset();
        selectAll();
        return;
    }
    if (changesText(e)) {
        // acceptsChar filters printable input. A rejected character beeps and never reaches the
        // editor.
        if (!e->text().isEmpty() && e->text().at(0).isPrint() && !acceptsChar(e->text().at(0))) {
            QApplication::beep();
            return;
        }
        if (!beginChange()) return; // read-only data set or field: the key is swallowed
    }
    Edit::keyPressEvent(e);
}

void DBEdit::focusInEvent(QFocusEvent *e)
{
    Edit::focusInEvent(e);
    // With no pending typing, the editor flips between edit text and display text as focus comes
    // and goes.
    if (!m_link.isModified()) showField();
}

void DBEdit::focusOutEvent(QFocusEvent *e)
{
    Edit::focusOutEvent(e);
    if (!m_link.isModified()) showField();
}

// --- DBCalcEdit -------------------------------------------------------------------------------------

DBCalcEdit::DBCalcEdit(rt::Component *owner, QWidget *parent) : DBEdit(owner, parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

bool DBCalcEdit::acceptsChar(QChar c) const
{
    // Example: with ',' as decimal separator, "-1.234,5" is accepted character by character.
    return c.isDigit() || c == rt::formatSettings().decimalSeparator || c == QLatin1Char('-') ||
           c == rt::formatSettings().thousandSeparator;
}

// --- DBMemo -----------------------------------------------------------------------------------------

DBMemo::DBMemo(rt::Component *owner, QWidget *parent) : Memo(owner, parent)
{
    m_link.onDataChange = [this] {
        // Guards the textChanged handler, so loading the field does not mark the link modified.
        m_showing = true;
        setPlainText(valueText(m_link.field()));
        m_showing = false;
    };
    m_link.onUpdateData = [this] { m_link.field()->setAsString(toPlainText()); };
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_showing) m_link.modified();
    });
}

void DBMemo::SetReadOnly(bool on)
{
    m_readOnly = on;
    m_link.setReadOnly(on);
    Memo::SetReadOnly(on);
}

void DBMemo::DoExit()
{
    m_link.updateRecord();
    Control::DoExit();
}

void DBMemo::keyPressEvent(QKeyEvent *e)
{
    // Return and Enter also change a memo's text, so they need Edit too.
    if (changesText(e) || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        if (!beginChange()) return;
    }
    Memo::keyPressEvent(e);
}

// --- DBText -----------------------------------------------------------------------------------------

DBText::DBText(rt::Component *owner, QWidget *parent) : Label(owner, parent)
{
    // Display only: the link is read-only and nothing is written back.
    m_link.setReadOnly(true);
    m_link.onDataChange = [this] { SetCaption(m_link.field() ? m_link.field()->displayText() : QString()); };
}

// --- DBCheckBox -------------------------------------------------------------------------------------

DBCheckBox::DBCheckBox(rt::Component *owner, QWidget *parent) : CheckBox(owner, parent)
{
    m_link.onDataChange = [this] { showField(); };
}

void DBCheckBox::showField()
{
    db::Field *f = m_link.field();
    m_showing = true;
    // Null shows unchecked. A Boolean field maps directly. Other types compare their text
    // case-insensitively with m_checked.
    if (!f || f->isNull()) SetChecked(false);
    else if (f->dataType() == db::FieldType::Boolean) SetChecked(f->asBoolean());
    else SetChecked(f->asString().compare(m_checked, Qt::CaseInsensitive) == 0);
    m_showing = false;
}

void DBCheckBox::Click()
{
    // Ignores clicks that arrive while showField is setting the state.
    if (m_showing) return;
    if (m_link.field()) {
        const bool want = Checked();
        const bool written = writeChoice(
            [&](db::Field &f) {
                if (f.dataType() == db::FieldType::Boolean) f.setAsBoolean(want);
                else f.setAsString(want ? m_checked : m_unchecked);
            },
            [this] { showField(); });
        // A refused write leaves the box reset by showField and skips OnClick.
        if (!written) return;
    }
    CheckBox::Click();
}

// --- DBComboBox -------------------------------------------------------------------------------------

DBComboBox::DBComboBox(rt::Component *owner, QWidget *parent) : ComboBox(owner, parent)
{
    m_link.onDataChange = [this] { showField(); };
    m_link.onUpdateData = [this] { m_link.field()->setAsString(currentText()); };
    connect(this, &QComboBox::currentTextChanged, this, [this] {
        if (m_showing) return;
        // If Edit cannot start, the combo text snaps back to the field's value.
        if (!beginChange()) {
            showField();
            return;
        }
        m_link.modified();
    });
}

void DBComboBox::showField()
{
    m_showing = true;
    SetText(valueText(m_link.field()));
    m_showing = false;
}

void DBComboBox::DoExit()
{
    m_link.updateRecord();
    Control::DoExit();
}

// --- DBLookupComboBox -------------------------------------------------------------------------------

DBLookupComboBox::DBLookupComboBox(rt::Component *owner, QWidget *parent) : ComboBox(owner, parent)
{
    SetStyle(ComboStyle::DropDownList);
    m_list.owner = this;
    m_link.onDataChange = [this] { showField(); };
    // activated fires for user choices. Running chosen inside App().Run passes a refusal to the
    // application instead of into the signal.
    connect(this, &QComboBox::activated, this, [this](int i) { App().Run([this, i] { chosen(i); }, this); });
}

void DBLookupComboBox::reloadList()
{
    m_showing = true;
    Clear();
    m_keys.clear();
    db::DataSet *ds = m_list.active() ? m_list.dataSet() : nullptr;
    if (ds && !m_keyField.isEmpty()) {
        db::Field *key = ds->findField(m_keyField);
        // The shown field is the first ';'-separated name of m_listField, or the key field when
        // that is empty. Example: "Name;City" shows Name.
        db::Field *shown = ds->findField(m_listField.isEmpty() ? m_keyField : m_listField.section(QLatin1Char(';'), 0, 0));
        if (key && shown) {
            // Held rows, read without moving the list's cursor.
            ds->fetchAll();
            for (int r = 0; r < ds->heldRowCount(); ++r) {
                // m_keys runs parallel to the items, so item i carries key m_keys[i].
                m_keys.push_back(ds->heldValue(r, key->index()));
                AddItem(formatValue(shown, ds->heldValue(r, shown->index())));
            }
        }
    }
    m_showing = false;
    // m_showing is cleared first, because showField returns at once while it is set.
    showField();
}

rt::Value DBLookupComboBox::KeyValue() const
{
    const int i = currentIndex();
    return i >= 0 && i < int(m_keys.size()) ? m_keys[size_t(i)] : rt::Value::null();
}

void DBLookupComboBox::showField()
{
    if (m_showing) return;
    m_showing = true;
    int found = -1;
    if (db::Field *f = m_link.field(); f && !f->isNull())
        for (size_t i = 0; i < m_keys.size(); ++i)
            if (rt::compareValues(m_keys[i], f->value()) == 0 || m_keys[i].toString() == f->asString()) {
                found = int(i);
                break;
            }
    // -1 clears the selection when the field is null or has no listed key.
    setCurrentIndex(found);
    m_showing = false;
}

void DBLookupComboBox::SetKeyValue(const rt::Value &key)
{
    for (size_t i = 0; i < m_keys.size(); ++i)
        if (rt::compareValues(m_keys[i], key) == 0) {
            // Selects silently, then writes through chosen. An unknown key changes nothing.
            m_showing = true;
            setCurrentIndex(int(i));
            m_showing = false;
            chosen(int(i));
            return;
        }
}

void DBLookupComboBox::chosen(int index)
{
    if (m_showing) return;
    // An index outside the list writes null.
    const rt::Value key = index >= 0 && index < int(m_keys.size()) ? m_keys[size_t(index)] : rt::Value::null();
    // OnChange fires only after a successful write.
    if (writeChoice([&](db::Field &f) { f.setValue(key); }, [this] { showField(); })) OnChange(this);
}

// --- DBRadioGroup -----------------------------------------------------------------------------------

DBRadioGroup::DBRadioGroup(rt::Component *owner, QWidget *parent) : RadioGroup(owner, parent)
{
    m_link.onDataChange = [this] { showField(); };
}

QString DBRadioGroup::valueOf(int item) const
{
    if (item < 0) return {};
    // An entry in m_values overrides the item's caption. Items past the end of m_values use their
    // caption passed through stripAccelerator.
    if (item < m_values.count()) return m_values[item];
    return Items().count() > item ? stripAccelerator(Items()[item]) : QString();
}

QString DBRadioGroup::Value() const { return valueOf(ItemIndex()); }

void DBRadioGroup::showField()
{
    m_showing = true;
    const QString v = valueText(m_link.field());
    int found = -1;
    for (int i = 0; i < Items().count(); ++i)
        if (!v.isEmpty() && valueOf(i) == v) found = i;
    SetItemIndex(found);
    m_showing = false;
}

void DBRadioGroup::Click()
{
    if (m_showing) return;
    // A bound field whose write is refused skips the base Click and its OnClick.
    if (m_link.field() && !writeChoice([this](db::Field &f) { f.setAsString(Value()); }, [this] { showField(); })) return;
    RadioGroup::Click();
}

// --- DBDateEdit -------------------------------------------------------------------------------------

DBDateEdit::DBDateEdit(rt::Component *owner, QWidget *parent) : DateEdit(owner, parent)
{
    m_link.onDataChange = [this] { showField(); };
    m_link.onUpdateData = [this] {
        db::Field *f = m_link.field();
        const QDate d = Date();
        // Empty stores null. A date that is not valid raises ConvertError with the shown text,
        // underscores replaced by spaces. Otherwise it stores the date at midnight.
        if (IsEmpty()) f->clear();
        else if (!d.isValid())
            throw rt::ConvertError(QStringLiteral("'%1' não é uma data válida").arg(displayText().replace(QLatin1Char('_'), QLatin1Char(' '))));
        else f->setAsDateTime(rt::DateTime::fromQDateTime(QDateTime(d, QTime(0, 0))));
    };
    connect(this, &QLineEdit::textEdited, this, [this] { m_link.modified(); });
    connect(this, &QLineEdit::textChanged, this, [this] {
        // a date picked in the calendar is a change by the user too
        if (!m_showing && !hasFocus() && beginChange()) {
            m_link.modified();
            App().Run([this] { m_link.updateRecord(); OnCloseUp(this); }, this);
        }
    });
}

void DBDateEdit::SetReadOnly(bool on)
{
    m_readOnly = on;
    m_link.setReadOnly(on);
    DateEdit::SetReadOnly(on);
}

void DBDateEdit::showField()
{
    m_showing = true;
    db::Field *f = m_link.field();
    if (!f || f->isNull()) clear();
    else SetDate(f->asDateTime().toQDateTime().date());
    m_showing = false;
}

void DBDateEdit::DoExit()
{
    m_link.updateRecord();
    DateEdit::DoExit();
}

void DBDateEdit::keyPressEvent(QKeyEvent *e)
{
    if (changesText(e) && !beginChange()) return;
    DateEdit::keyPressEvent(e);
}

// --- DBNavigator ------------------------------------------------------------------------------------

namespace {
// Both tables are indexed by NavigateBtn value and have ten entries, matching the loop below.
const char *const kNavGlyph[] = {"|<", "<", ">", ">|", "+", "-", "^", "\u2713", "x", "\u21bb"};
const char *const kNavHint[] = {"Primeiro", "Anterior", "Próximo", "Último", "Incluir", "Excluir",
                                "Editar", "Gravar", "Cancelar", "Atualizar"};
} // namespace

DBNavigator::DBNavigator(rt::Component *owner, QWidget *parent) : ControlOf<QWidget>(owner, parent)
{
    m_link.owner = this;
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (int i = 0; i < 10; ++i) {
        auto *b = new QToolButton(this);
        b->setText(QString::fromUtf8(kNavGlyph[i]));
        b->setToolTip(QString::fromUtf8(kNavHint[i]));
        // Buttons never take the keyboard focus, so clicking one leaves the focused editor as it
        // is.
        b->setFocusPolicy(Qt::NoFocus);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        layout->addWidget(b);
        connect(b, &QToolButton::clicked, this, [this, i] { BtnClick(NavigateBtn(i)); });
        m_buttons.push_back(b);
    }
    SetVisibleButtons({NavigateBtn::First, NavigateBtn::Prior, NavigateBtn::Next, NavigateBtn::Last, NavigateBtn::Insert,
                       NavigateBtn::Delete, NavigateBtn::Edit, NavigateBtn::Post, NavigateBtn::Cancel, NavigateBtn::Refresh});
}

void DBNavigator::SetVisibleButtons(const std::vector<NavigateBtn> &buttons)
{
    m_visible = buttons;
    for (size_t i = 0; i < m_buttons.size(); ++i)
        m_buttons[i]->setVisible(std::find(buttons.begin(), buttons.end(), NavigateBtn(i)) != buttons.end());
    updateButtons();
}

bool DBNavigator::ButtonEnabled(NavigateBtn b) const { return m_buttons[size_t(b)]->isEnabled(); }

void DBNavigator::updateButtons()
{
    db::DataSet *ds = m_link.active() ? m_link.dataSet() : nullptr;
    const bool editing = m_link.editing();
    const bool canModify = ds && ds->canModifyData();
    const bool browse = ds && !editing;
    // Every button also needs the navigator itself to be Enabled.
    auto set = [this](NavigateBtn b, bool on) { m_buttons[size_t(b)]->setEnabled(Enabled() && on); };
    set(NavigateBtn::First, browse && !ds->bof());
    set(NavigateBtn::Prior, browse && !ds->bof());
    set(NavigateBtn::Next, browse && !ds->eof());
    set(NavigateBtn::Last, browse && !ds->eof());
    set(NavigateBtn::Insert, canModify);
    set(NavigateBtn::Delete, browse && canModify && ds->heldRowCount() > 0);
    set(NavigateBtn::Edit, browse && canModify && ds->heldRowCount() > 0);
    set(NavigateBtn::Post, editing);
    set(NavigateBtn::Cancel, editing);
    set(NavigateBtn::Refresh, browse);
}

bool DBNavigator::BtnClick(NavigateBtn b)
{
    // A throw from BeforeAction skips the action and OnNavClick. Run's result tells whether
    // everything completed.
    return App().Run([this, b] {
        BeforeAction(this, b);
        run(b);
        OnNavClick(this, b);
    }, this);
}

void DBNavigator::run(NavigateBtn b)
{
    db::DataSet *ds = m_link.active() ? m_link.dataSet() : nullptr;
    if (!ds) return;
    switch (b) {
    case NavigateBtn::First: ds->first(); break;
    case NavigateBtn::Prior: ds->prior(); break;
    case NavigateBtn::Next: ds->next(); break;
    case NavigateBtn::Last: ds->last(); break;
    case NavigateBtn::Insert: ds->insert(); break;
    case NavigateBtn::Delete:
        // With m_confirmDelete set, the record is deleted only after OK.
        if (!m_confirmDelete || MessageDlg(QStringLiteral("Excluir registro?"), MsgDlgType::Confirmation, mbOKCancel) == mrOk)
            ds->deleteRecord();
        break;
    case NavigateBtn::Edit: ds->edit(); break;
    case NavigateBtn::Post: ds->post(); break;
    case NavigateBtn::Cancel: ds->cancel(); break;
    case NavigateBtn::Refresh:
        // Refresh reloads by closing and reopening the data set.
        ds->close();
        ds->open();
        break;
    }
    // Re-enables the buttons from the state the action left behind.
    updateButtons();
}

} // namespace ui
