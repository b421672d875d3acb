#pragma once
// ui::Application: the module's application object (the host owns the QApplication). It owns the shared
// forms, runs every handler the runtime invokes inside its exception hook (rt::Abort silent, anything else
// to the installed handler, else an error message box), keeps the screen cursor and drives modal runs.
//
// Scripted mode (tests): message and input dialogs record what they show and return the next scripted
// answer; a modal form runs the script registered for its class (or name) while shown and active; file
// and print dialogs take their answer from the same queue. Anything unscripted is recorded as unexpected
// and reported to the unexpected handler (tests make it a failure).
#include "ui/Types.h"

#include <QObject>
#include <QPointer>
#include <deque>
#include <functional>
#include <map>
#include <vector>

class QWidget;

namespace ui {

class Form;
class FocusEngine;

enum class Cursor { Default, HourGlass, SQLWait, Arrow, HandPoint, IBeam };

// One dialog shown while scripted: its kind ("Warning", "Error", "Information", "Confirmation", "Custom",
// "Input", "Open", "Save", "Folder", "Print", "Modal"), caption, text and the answer it returned.
struct DialogRecord {
    QString kind;
    QString caption;
    QString text;
    int answer = mrNone;
};

// A scripted answer: the modal result (or Windows-style button id) to return and, for input and file
// dialogs, the text or path. When expect is set the dialog text must contain it.
struct ScriptedAnswer {
    int result = mrOk;
    QString text;
    QString expect;
};

class Application : public QObject, public rt::Component {
    Q_OBJECT
    RT_CLASS("TApplication", rt::Component)
public:
    // The one instance (created on first use; needs the QApplication).
    static Application &instance();
    // Frees the shared forms and every other owned component (the module's exit calls it).
    void Shutdown();

    // --- exception hook -------------------------------------------------------------------------------
    // The installed handler (the module installs its error form); empty means a plain error box.
    rt::Event<void(rt::Component *sender, const std::exception &e)> OnException;
    // Shows an exception as the application does: Abort is silent.
    void HandleException(const std::exception &e, rt::Component *sender = nullptr);
    // Runs fn inside the hook: false when it threw (the exception was handled, the cursor restored).
    bool Run(const std::function<void()> &fn, rt::Component *sender = nullptr);

    void ProcessMessages();
    bool Terminated() const { return m_terminated; }
    void Terminate() { m_terminated = true; }
    void Beep();

    // Screen cursor (Screen.Cursor): a stack of override cursors; Run restores it when a handler fails.
    Cursor ScreenCursor() const { return m_cursor; }
    void SetScreenCursor(Cursor c);

    // Main form (the first form shown non-modally when none was set) and the title of the message boxes.
    Form *MainForm() const;
    void SetMainForm(Form *f);
    QString Title() const { return m_title; }
    void SetTitle(const QString &t) { m_title = t; }

    // --- scripted mode --------------------------------------------------------------------------------
    void SetScripted(bool on);
    bool Scripted() const { return m_scripted; }
    // Queues answers consumed by dialogs in order.
    void Answer(int result, const QString &expect = {});
    void AnswerText(const QString &text, const QString &expect = {});
    void AnswerCancel(const QString &expect = {}) { Answer(mrCancel, expect); }
    // A script run by ShowModal for forms of that class name (or that component name).
    void OnModal(const QString &classOrName, std::function<void(Form &)> script);
    // When set, OK-only message dialogs are answered OK without a queued answer (still recorded).
    void SetAutoAcknowledge(bool on) { m_autoAck = on; }
    const std::vector<DialogRecord> &Dialogs() const { return m_dialogs; }
    QStringList Messages() const; // texts of the dialogs shown, in order
    const QStringList &Unexpected() const { return m_unexpected; }
    size_t PendingAnswers() const { return m_answers.size(); }
    // Called with the text of each unexpected dialog or modal form (tests: ADD_FAILURE).
    void SetUnexpectedHandler(std::function<void(const QString &)> h) { m_onUnexpected = std::move(h); }
    // Clears answers, scripts, records and the unexpected list.
    void ResetScript();

    // --- used by the dialogs and forms ------------------------------------------------------------------
    // Records a scripted dialog and returns its answer; fallback is returned when unscripted.
    ScriptedAnswer TakeAnswer(const QString &kind, const QString &caption, const QString &text, int fallback,
                              bool okOnly = false);
    // Runs a form modally (scripted or real); returns its modal result.
    int RunModal(Form &form);
    // Reactivates a window that a nested modal left inactive (offscreen and bare X do not).
    void Reactivate(QWidget *window);
    FocusEngine &Focus() { return *m_focus; }
    void ReportUnexpected(const QString &text);

private:
    Application();
    bool eventFilter(QObject *o, QEvent *e) override;

    FocusEngine *m_focus = nullptr;
    bool m_terminated = false;
    bool m_scripted = false;
    bool m_autoAck = false;
    Cursor m_cursor = Cursor::Default;
    int m_overrides = 0;
    QString m_title;
    rt::ComponentRef<Form> m_mainForm;
    std::deque<ScriptedAnswer> m_answers;
    std::map<QString, std::function<void(Form &)>> m_modalScripts;
    std::vector<DialogRecord> m_dialogs;
    QStringList m_unexpected;
    std::function<void(const QString &)> m_onUnexpected;
    int m_runningModal = 0;
};

inline Application &App() { return Application::instance(); }

// --- dialogs -------------------------------------------------------------------------------------------
enum class MsgDlgType { Warning, Error, Information, Confirmation, Custom };
enum MsgDlgBtn : unsigned {
    mbYes = 1, mbNo = 2, mbOK = 4, mbCancel = 8, mbAbort = 16, mbRetry = 32, mbIgnore = 64, mbAll = 128
};
using MsgDlgButtons = unsigned;
inline constexpr MsgDlgButtons mbYesNoCancel = mbYes | mbNo | mbCancel, mbOKCancel = mbOK | mbCancel,
                               mbYesNo = mbYes | mbNo;

// Message dialog with the kind's standard caption; returns the modal result of the button pressed.
int MessageDlg(const QString &text, MsgDlgType kind, MsgDlgButtons buttons, int helpContext = 0);
// Windows-style box with a caption of its own (".:: Advertência ::."); flags MB_*; returns ID*.
enum : unsigned {
    MB_OK = 0, MB_OKCANCEL = 1, MB_ABORTRETRYIGNORE = 2, MB_YESNOCANCEL = 3, MB_YESNO = 4, MB_RETRYCANCEL = 5,
    MB_ICONERROR = 0x10, MB_ICONSTOP = 0x10, MB_ICONQUESTION = 0x20, MB_ICONWARNING = 0x30,
    MB_ICONEXCLAMATION = 0x30, MB_ICONINFORMATION = 0x40, MB_DEFBUTTON1 = 0, MB_DEFBUTTON2 = 0x100,
    MB_DEFBUTTON3 = 0x200
};
enum : int { IDOK = 1, IDCANCEL = 2, IDABORT = 3, IDRETRY = 4, IDIGNORE = 5, IDYES = 6, IDNO = 7 };
int MessageBox(const QString &text, const QString &caption, unsigned flags);
void ShowMessage(const QString &text);
// Returns the typed text, or the default when cancelled.
QString InputBox(const QString &caption, const QString &prompt, const QString &defaultValue);
// True when confirmed; value holds the typed text.
bool InputQuery(const QString &caption, const QString &prompt, QString &value);
// Folder chooser; true with the folder in dir.
bool SelectDirectory(const QString &caption, const QString &root, QString &dir);

void ClipboardSetText(const QString &text);
QString ClipboardText();

} // namespace ui
