#pragma once
// The focus and exit engine. Each form keeps its active control; moving it (Tab, Enter as Tab, a mouse
// press, code) first runs the leaving control's exit, synchronously. A refusal (any exception) keeps the
// focus where it was: user moves send the exception to the application's hook (Abort silent), code moves
// report false after the hook, and Form::SetActiveControl(nullptr) lets it reach the caller.
//
// Moves are intercepted before Qt performs them (Tab keys on the focus widget, mouse presses at the
// window level) so a refused target never receives the focus or the press; QApplication::focusChanged is
// the fallback for moves nobody intercepted (mnemonics, Qt's own moves). Window deactivation, pop-ups and
// modal dialogs are not exits: the engine compares against the active control of the form the focus is in.
// The engine also routes keys: menu shortcuts, KeyPreview, OnKeyDown and OnKeyPress, speed button
// accelerators.
#include <QObject>
#include <QPointer>

class QKeyEvent;
class QWidget;

namespace ui {

class Control;
class Form;

class FocusEngine : public QObject {
    Q_OBJECT
public:
    explicit FocusEngine(QObject *parent = nullptr);

    enum class Cause { User, Code };
    // Moves the form's active control to `to` (null: leave it with no active control). Runs the exit of
    // the current one. Cause::Code with to == nullptr rethrows the exit's failure; otherwise a failure
    // goes to the exception hook. True when the move happened.
    bool moveTo(Form *form, Control *to, Cause cause, Qt::FocusReason reason = Qt::OtherFocusReason);
    // Gives the focus to the form's active control (or its first tab stop) without running any exit:
    // used when a form is shown or activated.
    void restoreFocus(Form *form);
    // Next (or previous) tab stop after `from` inside the form; null when there is none.
    static Control *findNext(Form *form, Control *from, bool forward, bool checkTabStop);

    bool busy() const { return m_depth > 0; }

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void onFocusChanged(QWidget *old, QWidget *now);
    bool routeKey(QWidget *target, QKeyEvent *ke);
    bool routeMousePress(QObject *window, QEvent *e);
    bool runExit(Form *form, Control *from, bool rethrow);
    void giveFocus(Control *c, Qt::FocusReason reason);
    void enter(Form *form, Control *c);

    int m_depth = 0;
    Control *m_exiting = nullptr; // the control whose exit is running (moves from inside it run no exit)
    int m_keyDepth = 0;
    Qt::FocusReason m_lastReason = Qt::OtherFocusReason;
};

} // namespace ui
