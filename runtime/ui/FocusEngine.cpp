/*
 * Watches every event in the application through one event filter and takes over focus moves and
 * key handling for forms. Key presses are handled only at the focus widget, and mouse presses at
 * the window level before any widget sees them. Every intercepted move goes through moveTo, which
 * runs the leaving control's exit before the focus is given. onFocusChanged handles the moves that
 * arrive after Qt has already made them. m_depth marks focus changes the engine makes itself,
 * m_exiting marks the control whose exit is running, m_keyDepth lets a resent key event pass
 * unrouted, and m_lastReason holds the reason of the latest focus event.
 */
#include "ui/FocusEngine.h"

#include "ui/Application.h"
#include "ui/Control.h"
#include "ui/ExtCtrls.h"
#include "ui/Form.h"
#include "ui/Menus.h"
#include "ui/StdCtrls.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWindow>
#include <algorithm>

namespace ui {

namespace {

// Every control below parent in tab order (the order of each container's TabOrder, depth first).
void collect(QWidget *parent, std::vector<Control *> &out, bool targetsOnly)
{
    // The sort key is TabOrder for controls. Plain widgets get 1000000 plus their child position,
    // so they sort after the controls in child order. For example, a plain widget that is the
    // third child gets 1000002.
    struct Entry { QWidget *w; Control *c; int key; };
    std::vector<Entry> kids;
    int i = 0;
    for (QObject *o : parent->children()) {
        auto *w = qobject_cast<QWidget *>(o);
        // Separate windows such as dialogs are skipped, as their controls belong to another form.
        if (!w || w->isWindow()) continue;
        auto *c = dynamic_cast<Control *>(w);
        kids.push_back({w, c, c ? c->TabOrder() : 1000000 + i});
        ++i;
    }
    std::stable_sort(kids.begin(), kids.end(), [](const Entry &a, const Entry &b) { return a.key < b.key; });
    for (const Entry &k : kids) {
        // A focus target is listed and not descended into. A non-target control is listed only
        // when targetsOnly is false, and its children are always searched.
        if (k.c && (!targetsOnly || k.c->IsFocusTarget())) {
            out.push_back(k.c);
            if (k.c->IsFocusTarget()) continue;
        }
        collect(k.w, out, targetsOnly);
    }
}

bool reachable(Form *form, Control *c, bool checkTabStop)
{
    QWidget *w = c->Widget();
    // A control's own Enabled and Visible are not enough; Qt's isVisibleTo and isEnabledTo also
    // reject controls inside a hidden or disabled container.
    return c->IsFocusTarget() && c->Enabled() && c->Visible() && (!checkTabStop || c->TabStop()) &&
           w->isVisibleTo(form) && w->isEnabledTo(form);
}

QKeySequence sequenceOf(const QKeyEvent *ke)
{
    // Keypad Enter becomes Return, Backtab (with Shift) becomes Shift+Tab, and the keypad modifier
    // is dropped, so these keys match shortcuts defined on the main keys.
    int key = ke->key();
    if (key == Qt::Key_Enter) key = Qt::Key_Return;
    if (key == Qt::Key_Backtab) key = Qt::Key_Tab;
    return QKeySequence(QKeyCombination(ke->modifiers() & ~Qt::KeypadModifier, Qt::Key(key)));
}

bool isModifierKey(int key)
{
    // Key 0 and unknown keys are also treated as modifiers, so they are never routed.
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta ||
           key == Qt::Key_AltGr || key == 0 || key == Qt::Key_unknown;
}

} // namespace

FocusEngine::FocusEngine(QObject *parent) : QObject(parent)
{
    // An application-wide filter sees every object's events before they are delivered.
    qApp->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, &FocusEngine::onFocusChanged);
}

Control *FocusEngine::findNext(Form *form, Control *from, bool forward, bool checkTabStop)
{
    std::vector<Control *> all;
    collect(form, all, true);
    if (all.empty()) return nullptr;
    const int n = int(all.size());
    // When from is null or not in the list, forward starts at the last index, so the first step
    // wraps to 0; backward starts at 0, so the first step goes to n-1. With n=4 and from at index
    // 1 going forward, indexes 2, 3, 0 and 1 are tried, and 1 is skipped as from.
    int start = from ? int(std::find(all.begin(), all.end(), from) - all.begin()) : n;
    if (start >= n) start = forward ? n - 1 : 0; // not in the list: from the end (forward) or start
    if (!from) start = forward ? n - 1 : 0;
    for (int step = 1; step <= n; ++step) {
        // Adding n before the second modulo keeps backward indexes positive: start 0, step 1 gives
        // -1 and then 3.
        const int i = ((forward ? start + step : start - step) % n + n) % n;
        Control *c = all[size_t(i)];
        if (c != from && reachable(form, c, checkTabStop)) return c;
    }
    return nullptr;
}

void FocusEngine::giveFocus(Control *c, Qt::FocusReason reason)
{
    // The counter tells onFocusChanged that this focus change is the engine's own and needs no
    // exit.
    ++m_depth;
    c->FocusWidget()->setFocus(reason);
    --m_depth;
}

bool FocusEngine::runExit(Form *form, Control *from, bool rethrow)
{
    // Active state is captured before the handler runs, since a dialog shown by the handler can
    // deactivate the form.
    const bool wasActive = form->isActiveWindow();
    Control *previous = m_exiting;
    // The previous value is restored on every path, so nested exits leave the outer one marked.
    m_exiting = from;
    bool ok = true;
    // In rethrow mode the exception reaches the caller after the state is restored. Otherwise Run
    // handles it and reports false.
    if (rethrow) {
        try {
            from->DoExit();
        } catch (...) {
            m_exiting = previous;
            if (wasActive) App().Reactivate(form);
            throw;
        }
    } else {
        ok = App().Run([from] { from->DoExit(); }, from);
    }
    m_exiting = previous;
    // a handler that ran a modal dialog leaves the window inactive on some platforms
    if (wasActive) App().Reactivate(form);
    return ok;
}

bool FocusEngine::moveTo(Form *form, Control *to, Cause cause, Qt::FocusReason reason)
{
    Control *from = form->ActiveControl();
    if (to == from) {
        // Moving to the current control runs no exit; it only puts the focus back if it is
        // elsewhere.
        if (to && form->isActiveWindow() && !to->Focused()) giveFocus(to, reason);
        return true;
    }
    // A move made from inside from's own exit handler does not run that exit again.
    if (from && from != m_exiting) {
        const rt::ComponentRef<Control> guard(from);
        // Only a code move to no control passes the exit's exception to its caller.
        const bool ok = runExit(form, from, cause == Cause::Code && !to);
        if (!ok) {
            // After a refusal, the focus returns to from only if it still exists, is still active,
            // can take focus and does not already have it.
            if (guard && form->ActiveControl() == from && from->CanFocus() && !from->Focused())
                giveFocus(from, Qt::OtherFocusReason);
            return false;
        }
        // the exit handler moved the focus itself: its move wins
        if (form->ActiveControl() != from) return false;
    }
    // On a hidden form, only the active control is recorded and its enter runs; restoreFocus gives
    // the focus when the form is shown.
    form->setActiveControlDirect(to);
    if (to) {
        if (form->isVisible()) giveFocus(to, reason);
        enter(form, to);
    } else if (form->isVisible()) {
        // With no target, the form itself holds the focus, so no control keeps the keyboard.
        ++m_depth;
        form->setFocus(Qt::OtherFocusReason);
        --m_depth;
    }
    return true;
}

void FocusEngine::enter(Form *form, Control *c)
{
    // markEntered runs before each enter; restoreFocus repeats an enter only while
    // form->enterPending() is true.
    form->markEntered();
    App().Run([c] { c->DoEnter(); }, c);
}

void FocusEngine::restoreFocus(Form *form)
{
    Control *c = form->ActiveControl();
    // A missing or unfocusable active control is replaced by the first tab stop without running
    // any exit.
    if (!c || !c->CanFocus()) {
        Control *first = findNext(form, nullptr, true, true);
        if (!first) return;
        form->setActiveControlDirect(first);
        c = first;
    }
    if (!c->Focused()) giveFocus(c, Qt::ActiveWindowFocusReason);
    if (form->enterPending()) enter(form, c);
}

void FocusEngine::onFocusChanged(QWidget *, QWidget *now)
{
    // Ignores moves the engine makes itself and focus leaving the application entirely.
    if (m_depth > 0 || !now) return;
    // Focus that arrives because a window was activated or a popup closed is not treated as a
    // move.
    if (m_lastReason == Qt::ActiveWindowFocusReason || m_lastReason == Qt::PopupFocusReason) return;
    auto *form = dynamic_cast<Form *>(now->window());
    if (!form || !form->isActiveWindow()) return;
    Control *c = Control::of(now);
    if (!c || c->ParentForm() != form || !c->IsFocusTarget()) return;
    Control *from = form->ActiveControl();
    if (c == from) return;
    if (from && from != m_exiting) {
        // The exit still runs, but its result is ignored, and the move goes ahead.
        if (!from->CanFocus()) {
            // hidden or disabled while focused: it exits, but there is nothing to go back to
            runExit(form, from, false);
        } else {
            const rt::ComponentRef<Control> guard(from);
            // When the exit is refused, the focus is pushed back to from because Qt has already
            // moved it.
            if (!runExit(form, from, false)) {
                if (guard && from->CanFocus()) giveFocus(from, Qt::OtherFocusReason);
                return;
            }
            if (form->ActiveControl() != from) return;
        }
    }
    form->setActiveControlDirect(c);
    enter(form, c);
}

bool FocusEngine::eventFilter(QObject *o, QEvent *e)
{
    switch (e->type()) {
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        // Focus events are never consumed; only their reason is kept for onFocusChanged.
        m_lastReason = static_cast<QFocusEvent *>(e)->reason();
        return false;
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        // While m_keyDepth is raised, the replacement event from step 5 passes through unrouted.
        if (m_keyDepth > 0 || !o->isWidgetType()) return false;
        auto *w = static_cast<QWidget *>(o);
        QWidget *focus = QApplication::focusWidget();
        // A key event can reach the filter again at each parent it propagates to. Routing only at
        // the focus widget, or at a form when nothing has focus, handles each key once.
        if (w != focus && !(focus == nullptr && dynamic_cast<Form *>(w))) return false;
        return routeKey(w, static_cast<QKeyEvent *>(e));
    }
    case QEvent::MouseButtonPress:
        // Presses are caught on the QWindow before any widget receives them.
        if (o->isWindowType()) return routeMousePress(o, e);
        return false;
    default:
        return false;
    }
}

bool FocusEngine::routeMousePress(QObject *window, QEvent *e)
{
    auto *qw = static_cast<QWindow *>(window);
    QWidget *top = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->windowHandle() == qw) { top = w; break; }
    auto *form = dynamic_cast<Form *>(top);
    if (!form) return false;
    auto *me = static_cast<QMouseEvent *>(e);
    QWidget *hit = form->childAt(me->position().toPoint());
    // Walks up from the clicked child to the first enabled widget that accepts click focus. A
    // click on a label inside a panel reaches the panel, or stops at the form.
    while (hit && hit != form && !((hit->focusPolicy() & Qt::ClickFocus) == Qt::ClickFocus && hit->isEnabled()))
        hit = hit->parentWidget();
    if (!hit || hit == form) return false;
    Control *c = Control::of(hit);
    // Presses on non-targets, other forms or the already active control are left to Qt.
    if (!c || c->ParentForm() != form || !c->IsFocusTarget() || c == form->ActiveControl()) return false;
    // refused: the press is swallowed so the target never sees it
    return !moveTo(form, c, Cause::User, Qt::MouseFocusReason);
}

bool FocusEngine::routeKey(QWidget *target, QKeyEvent *ke)
{
    auto *form = dynamic_cast<Form *>(target->window());
    if (!form) return false;
    Control *c = Control::of(target);
    if (c && c->ParentForm() != form) c = nullptr;
    const Qt::KeyboardModifiers mods = ke->modifiers();
    Application &app = App();

    if (ke->type() == QEvent::KeyRelease) {
        int key = ke->key();
        // The handlers take the key by reference. If a handler sets it to 0, the release is
        // consumed, and the control's handler is skipped once the form's handler has done so.
        if (form->KeyPreview()) app.Run([&] { form->OnKeyUp(form, key, mods); }, form);
        if (key && c) app.Run([&] { c->OnKeyUp(c, key, mods); }, c);
        return key == 0;
    }
    // A bare modifier press goes no further than this.
    if (isModifierKey(ke->key())) return false;

    // 1. menu shortcuts: popup menus of the control chain, then the form's menus
    const QKeySequence seq = sequenceOf(ke);
    std::vector<Menu *> menus;
    // The walk starts at the focused control and climbs parent widgets while they are Controls, so
    // the nearest popup menu is tried first.
    for (Control *k = c; k; k = k->Widget()->parentWidget() ? Control::of(k->Widget()->parentWidget()) : nullptr)
        if (PopupMenu *m = k->GetPopupMenu()) menus.push_back(m);
    if (PopupMenu *m = form->GetPopupMenu()) menus.push_back(m);
    if (MainMenu *m = form->Menu()) menus.push_back(m);
    for (Menu *m : menus)
        if (m->IsShortCut(seq)) return true;

    // 2. Tab and Backtab move through the tab order
    const int key0 = ke->key();
    // Tab moves the focus unless Ctrl or Alt is held or the control wants Tab. The key is consumed
    // even when there is no next control.
    if ((key0 == Qt::Key_Tab || key0 == Qt::Key_Backtab) && !(mods & (Qt::ControlModifier | Qt::AltModifier)) &&
        !(c && c->WantsKey(Qt::Key_Tab))) {
        const bool forward = key0 == Qt::Key_Tab && !(mods & Qt::ShiftModifier);
        if (Control *next = findNext(form, c, forward, true))
            moveTo(form, next, Cause::User, forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }

    // 3. key down: the form first when it previews keys
    int key = key0;
    // The form can zero the key first, so the control never sees it.
    if (form->KeyPreview()) app.Run([&] { form->OnKeyDown(form, key, mods); }, form);
    if (key && c) app.Run([&] { c->OnKeyDown(c, key, mods); }, c);
    if (key == 0) return true;

    // 4. Alt+letter: speed button accelerators and label shortcuts
    if ((mods & Qt::AltModifier) && !(mods & Qt::ControlModifier) && key0 >= Qt::Key_A && key0 <= Qt::Key_Z) {
        const QChar letter(char16_t(u'A' + (key0 - Qt::Key_A)));
        std::vector<Control *> all;
        collect(form, all, false);
        for (Control *k : all) {
            if (auto *sb = dynamic_cast<SpeedButton *>(k)) {
                if (sb->Accelerator() == letter && sb->Showing()) {
                    app.Run([sb] { sb->Click(); }, sb);
                    return true;
                }
            } else if (auto *lb = dynamic_cast<Label *>(k)) {
                Control *fc = lb->FocusControl();
                if (fc && acceleratorOf(lb->Caption()) == letter && fc->CanFocus()) {
                    moveTo(form, fc, Cause::User, Qt::ShortcutFocusReason);
                    return true;
                }
            }
        }
    }

    // 5. key press: the character by reference, 0 swallows
    const QString text = ke->text();
    // Only single-character texts are offered. A handler that sets the character to null consumes
    // it.
    if (text.size() == 1) {
        QChar ch = text[0];
        if (form->KeyPreview()) app.Run([&] { form->OnKeyPress(form, ch); }, form);
        if (!ch.isNull() && c) app.Run([&] { c->OnKeyPress(c, ch); }, c);
        if (ch.isNull()) return true;
        if (ch != text[0]) {
            // the handler replaced the character: deliver the replacement instead
            QKeyEvent replaced(QEvent::KeyPress, key0, mods, QString(ch), ke->isAutoRepeat());
            ++m_keyDepth;
            QCoreApplication::sendEvent(target, &replaced);
            --m_keyDepth;
            return true;
        }
    }

    // 6. Enter and Esc are not the dialog's: Enter reaches a memo only when it wants returns
    if ((key0 == Qt::Key_Return || key0 == Qt::Key_Enter) && c && !c->WantsKey(Qt::Key_Return) &&
        (qobject_cast<QPlainTextEdit *>(target) || qobject_cast<QTextEdit *>(target)))
        return true;
    // Every other key continues to Qt's normal delivery.
    return false;
}

} // namespace ui
