/*
 * Implements the application singleton and the free dialog functions built on it. Each dialog
 * checks Scripted(): when on, TakeAnswer pops the next queued answer, records a DialogRecord and
 * reports anything unscripted or mismatched; when off, a real Qt dialog runs and the previously
 * active window is reactivated afterwards. Run and HandleException form the exception hook, which
 * restores the screen cursor and shows errors through OnException or a message box. RunModal runs
 * the OnModal script for a form, and the event filter catches other dialogs shown while scripted.
 */
#include "ui/Application.h"

#include "core/Exception.h"
#include "ui/FocusEngine.h"
#include "ui/Form.h"
#include "ui/Icons.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace ui {

namespace {

// Arrow maps to the same shape as Default, but SetScreenCursor installs an override for Arrow and
// none for Default.
Qt::CursorShape shapeOf(Cursor c)
{
    switch (c) {
    case Cursor::HourGlass: return Qt::WaitCursor;
    case Cursor::SQLWait: return Qt::BusyCursor;
    case Cursor::HandPoint: return Qt::PointingHandCursor;
    case Cursor::IBeam: return Qt::IBeamCursor;
    default: return Qt::ArrowCursor;
    }
}

QString kindName(MsgDlgType k)
{
    switch (k) {
    case MsgDlgType::Warning: return QStringLiteral("Warning");
    case MsgDlgType::Error: return QStringLiteral("Error");
    case MsgDlgType::Information: return QStringLiteral("Information");
    case MsgDlgType::Confirmation: return QStringLiteral("Confirmation");
    default: return QStringLiteral("Custom");
    }
}

QString kindCaption(MsgDlgType k)
{
    switch (k) {
    case MsgDlgType::Warning: return QStringLiteral("Aviso");
    case MsgDlgType::Error: return QStringLiteral("Erro");
    case MsgDlgType::Information: return QStringLiteral("Informação");
    case MsgDlgType::Confirmation: return QStringLiteral("Confirmação");
    default: return App().Title();
    }
}

// Shows a real message box (program mode) and returns the modal result of the button pressed.
int execMessageBox(const QString &caption, const QString &text, MsgDlgType kind, MsgDlgButtons buttons,
                   int defaultResult)
{
    // Remembered before exec so Reactivate can give activation back to it once the box closes.
    QWidget *prev = QApplication::activeWindow();
    QMessageBox box(prev);
    box.setWindowTitle(caption);
    box.setText(text);
    switch (kind) {
    case MsgDlgType::Warning: box.setIconPixmap(icon(IconKind::Warning, 32).pixmap(32)); break;
    case MsgDlgType::Error: box.setIconPixmap(icon(IconKind::Error, 32).pixmap(32)); break;
    case MsgDlgType::Information: box.setIconPixmap(icon(IconKind::Information, 32).pixmap(32)); break;
    case MsgDlgType::Confirmation: box.setIconPixmap(icon(IconKind::Confirmation, 32).pixmap(32)); break;
    default: break;
    }
    struct B { MsgDlgBtn flag; const char *caption; int result; QMessageBox::ButtonRole role; };
    // Buttons are added in this table's order, whatever order the flags come in; MessageBox relies
    // on the same order for its default-button index.
    static const B all[] = {{mbYes, "&Sim", mrYes, QMessageBox::YesRole},
                            {mbNo, "&Não", mrNo, QMessageBox::NoRole},
                            {mbOK, "OK", mrOk, QMessageBox::AcceptRole},
                            {mbCancel, "Cancelar", mrCancel, QMessageBox::RejectRole},
                            {mbAbort, "&Abortar", mrAbort, QMessageBox::RejectRole},
                            {mbRetry, "&Repetir", mrRetry, QMessageBox::AcceptRole},
                            {mbIgnore, "&Ignorar", mrIgnore, QMessageBox::AcceptRole},
                            {mbAll, "&Todos", mrAll, QMessageBox::AcceptRole}};
    std::map<QAbstractButton *, int> results;
    for (const B &b : all) {
        if (!(buttons & b.flag)) continue;
        QPushButton *pb = box.addButton(QString::fromUtf8(b.caption), b.role);
        results[pb] = b.result;
        if (b.result == defaultResult) box.setDefaultButton(pb);
        // Cancel is always the escape button; No becomes it only when there is no Cancel, so Esc
        // returns mrNo on Yes/No and mrCancel on Yes/No/Cancel.
        if (b.result == mrCancel || (b.result == mrNo && !(buttons & mbCancel))) box.setEscapeButton(pb);
    }
    // With no recognised flag set, a lone OK button is added so the box can still be closed.
    if (results.empty()) results[box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole)] = mrOk;
    box.exec();
    App().Reactivate(prev);
    auto it = results.find(box.clickedButton());
    // Closing without a mapped button, for example through the window's close control, gives
    // mrCancel.
    return it == results.end() ? mrCancel : it->second;
}

// Default button for real message dialogs: the first of Yes, OK, Retry and Abort that is present,
// so mbYesNoCancel gives mrYes.
int firstOf(MsgDlgButtons buttons)
{
    if (buttons & mbYes) return mrYes;
    if (buttons & mbOK) return mrOk;
    if (buttons & mbRetry) return mrRetry;
    if (buttons & mbAbort) return mrAbort;
    return mrOk;
}

// Answer returned when no scripted answer is queued: the declining choice present, for example
// mrCancel for mbOKCancel or mrIgnore for abort/retry/ignore.
int fallbackOf(MsgDlgButtons buttons)
{
    if (buttons & mbCancel) return mrCancel;
    if (buttons & mbNo) return mrNo;
    if (buttons & mbIgnore) return mrIgnore;
    return mrOk;
}

} // namespace

Application &Application::instance()
{
    // Lives until the process ends: widgets must not be destroyed after the host's QApplication.
    static Application *app = new Application;
    return *app;
}

Application::Application() : rt::Component(nullptr)
{
    setName(QStringLiteral("Application"));
    m_focus = new FocusEngine(this);
    // Filtering qApp lets eventFilter see every object's events, so it can catch dialogs shown
    // outside the runtime.
    qApp->installEventFilter(this);
}

void Application::Shutdown()
{
    // forms first, through Free so their destroy handlers run while they are whole
    for (;;) {
        // Rescans components() from the start after each Free and stops only when no Form remains
        // among them.
        Form *f = nullptr;
        for (rt::Component *c : components())
            if ((f = dynamic_cast<Form *>(c))) break;
        if (!f) break;
        f->Free();
    }
    destroyComponents();
    SetScreenCursor(Cursor::Default);
}

void Application::HandleException(const std::exception &e, rt::Component *sender)
{
    // Abort stays silent even when a handler is installed.
    if (dynamic_cast<const rt::Abort *>(&e)) return;
    if (OnException) {
        try {
            OnException(sender, e);
            return;
        } catch (const rt::Abort &) {
            // A handler that raises Abort ends handling silently.
            return;
        } catch (...) {
            // the handler itself failed: fall back to the plain box below
        }
    }
    const auto *re = dynamic_cast<const rt::Exception *>(&e);
    // An rt::Exception shows its own message; other exceptions show what() decoded as UTF-8.
    MessageDlg(re ? re->message() : QString::fromUtf8(e.what()), MsgDlgType::Error, mbOK);
}

bool Application::Run(const std::function<void()> &fn, rt::Component *sender)
{
    // Saved before the call, so a handler that set an hourglass and then threw leaves the cursor
    // as it was.
    const Cursor saved = m_cursor;
    try {
        fn();
        return true;
    } catch (const rt::Abort &) {
        SetScreenCursor(saved);
    } catch (const std::exception &e) {
        SetScreenCursor(saved);
        HandleException(e, sender);
    } catch (...) {
        SetScreenCursor(saved);
        // Non-standard exceptions are wrapped, so the handler always receives a std::exception.
        HandleException(rt::Exception(QStringLiteral("Erro desconhecido")), sender);
    }
    return false;
}

void Application::ProcessMessages()
{
    QCoreApplication::processEvents();
    // processEvents leaves deferred deletions pending; sending them here destroys objects queued
    // with deleteLater right away.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void Application::Beep()
{
    if (!m_scripted) QApplication::beep();
}

void Application::SetScreenCursor(Cursor c)
{
    // Asking for the current cursor does nothing. Otherwise every override this object pushed,
    // counted by m_overrides, is popped and at most one is pushed, so Default leaves Qt's override
    // stack as it found it.
    if (c == m_cursor) return;
    while (m_overrides > 0) {
        QApplication::restoreOverrideCursor();
        --m_overrides;
    }
    if (c != Cursor::Default) {
        QApplication::setOverrideCursor(QCursor(shapeOf(c)));
        ++m_overrides;
    }
    m_cursor = c;
}

Form *Application::MainForm() const { return m_mainForm.get(); }
void Application::SetMainForm(Form *f) { m_mainForm = f; }

void Application::SetScripted(bool on) { m_scripted = on; }

void Application::Answer(int result, const QString &expect) { m_answers.push_back({result, {}, expect}); }

void Application::AnswerText(const QString &text, const QString &expect)
{
    m_answers.push_back({mrOk, text, expect});
}

void Application::OnModal(const QString &classOrName, std::function<void(Form &)> script)
{
    // Keys are upper-cased, as RunModal's lookups are, so matching ignores case; registering a
    // name again replaces its script.
    m_modalScripts[classOrName.toUpper()] = std::move(script);
}

QStringList Application::Messages() const
{
    QStringList out;
    for (const DialogRecord &d : m_dialogs)
        if (d.kind != QLatin1String("Modal")) out << d.text;
    return out;
}

void Application::ResetScript()
{
    m_answers.clear();
    m_modalScripts.clear();
    m_dialogs.clear();
    m_unexpected.clear();
    // Auto-acknowledge is cleared too, while the scripted flag and the unexpected handler survive
    // a reset.
    m_autoAck = false;
}

void Application::ReportUnexpected(const QString &text)
{
    m_unexpected << text;
    // Without a handler, the text only goes to the Qt warning log.
    if (m_onUnexpected) m_onUnexpected(text);
    else qWarning("ui: %s", qPrintable(text));
}

ScriptedAnswer Application::TakeAnswer(const QString &kind, const QString &caption, const QString &text,
                                       int fallback, bool okOnly)
{
    // With the queue empty, the fallback is returned with empty text; an OK-only dialog under
    // auto-acknowledge goes unreported, and anything else is reported.
    ScriptedAnswer a;
    a.result = fallback;
    if (!m_answers.empty()) {
        a = m_answers.front();
        m_answers.pop_front();
        // A mismatched expectation is reported, but the answer is still consumed and returned.
        if (!a.expect.isEmpty() && !text.contains(a.expect))
            ReportUnexpected(QStringLiteral("%1 \"%2\" where \"%3\" was expected").arg(kind, text, a.expect));
    } else if (!(okOnly && m_autoAck)) {
        ReportUnexpected(QStringLiteral("unexpected %1: %2").arg(kind, text));
    }
    // Every call is recorded, scripted or not, with the result actually returned.
    m_dialogs.push_back({kind, caption, text, a.result});
    return a;
}

int Application::RunModal(Form &form)
{
    // Scripts are looked up by class name first, then by component name.
    const QString cls = form.className().toUpper();
    auto it = m_modalScripts.find(cls);
    if (it == m_modalScripts.end()) it = m_modalScripts.find(form.name().toUpper());
    ++m_runningModal;
    // The form is shown and activated with focus restored before the script runs, so the script
    // works on it as a user would see it.
    form.show();
    Reactivate(&form);
    m_focus->restoreFocus(&form);
    if (it == m_modalScripts.end()) {
        ReportUnexpected(QStringLiteral("unexpected modal %1 '%2'").arg(form.className(), form.Caption()));
        // An unscripted modal form is reported and cancelled.
        form.SetModalResult(mrCancel);
    } else {
        auto script = it->second; // the script may register others
        try {
            script(form);
        } catch (const std::exception &e) {
            ReportUnexpected(QStringLiteral("modal script of %1 failed: %2").arg(form.className(), QString::fromUtf8(e.what())));
        }
        // A script that neither set a modal result nor hid the form gets the form closed.
        if (form.isVisible() && form.ModalResult() == mrNone) form.Close();
    }
    --m_runningModal;
    // Recorded after the script, so the answer is the final modal result; the caption goes into
    // the text field.
    m_dialogs.push_back({QStringLiteral("Modal"), form.className(), form.Caption(), form.ModalResult()});
    return form.ModalResult();
}

void Application::Reactivate(QWidget *window)
{
    if (!window || !window->isVisible() || window->isActiveWindow()) return;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    QApplication::setActiveWindow(window);
#pragma GCC diagnostic pop
}

bool Application::eventFilter(QObject *o, QEvent *e)
{
    // Safety net: a dialog that bypassed the runtime's functions is recorded and dismissed.
    if (m_scripted && e->type() == QEvent::Show) {
        auto *d = qobject_cast<QDialog *>(o);
        // Forms are excluded here; only other QDialog windows are caught.
        if (d && d->isWindow() && !dynamic_cast<Form *>(d)) {
            QString text = d->windowTitle();
            if (auto *mb = qobject_cast<QMessageBox *>(d)) text += QStringLiteral(": ") + mb->text();
            ReportUnexpected(QStringLiteral("unexpected dialog %1").arg(text));
            // The reject is queued rather than called, so the Show event finishes first; with d as
            // context it is dropped if the dialog is destroyed before it runs.
            QTimer::singleShot(0, d, &QDialog::reject);
        }
    }
    return false;
}

// --- dialogs -----------------------------------------------------------------------------------------

int MessageDlg(const QString &text, MsgDlgType kind, MsgDlgButtons buttons, int)
{
    Application &app = App();
    // OK-only means buttons are exactly mbOK, which is what lets auto-acknowledge answer it.
    if (app.Scripted())
        return app.TakeAnswer(kindName(kind), kindCaption(kind), text, fallbackOf(buttons), buttons == mbOK).result;
    return execMessageBox(kindCaption(kind), text, kind, buttons, firstOf(buttons));
}

int MessageBox(const QString &text, const QString &caption, unsigned flags)
{
    MsgDlgButtons buttons = mbOK;
    switch (flags & 0xF) {
    case MB_OKCANCEL: buttons = mbOKCancel; break;
    case MB_ABORTRETRYIGNORE: buttons = mbAbort | mbRetry | mbIgnore; break;
    case MB_YESNOCANCEL: buttons = mbYesNoCancel; break;
    case MB_YESNO: buttons = mbYesNo; break;
    case MB_RETRYCANCEL: buttons = mbRetry | mbCancel; break;
    default: break;
    }
    MsgDlgType kind = MsgDlgType::Custom;
    switch (flags & 0xF0) {
    case MB_ICONERROR: kind = MsgDlgType::Error; break;
    case MB_ICONQUESTION: kind = MsgDlgType::Confirmation; break;
    case MB_ICONWARNING: kind = MsgDlgType::Warning; break;
    case MB_ICONINFORMATION: kind = MsgDlgType::Information; break;
    default: break;
    }
    Application &app = App();
    if (app.Scripted())
        return app.TakeAnswer(kindName(kind), caption, text, fallbackOf(buttons), buttons == mbOK).result;
    // default button: the n-th button in the order they are laid out
    std::vector<int> order;
    // Same order as execMessageBox lays buttons out, so the MB_DEFBUTTON index picks among visible
    // buttons: MB_YESNO | MB_DEFBUTTON2 gives order {mrYes, mrNo}, index 1, default mrNo; an index
    // past the end falls back to the first button.
    for (int r : {mrYes, mrNo, mrOk, mrCancel, mrAbort, mrRetry, mrIgnore})
        if ((r == mrYes && (buttons & mbYes)) || (r == mrNo && (buttons & mbNo)) || (r == mrOk && (buttons & mbOK)) ||
            (r == mrCancel && (buttons & mbCancel)) || (r == mrAbort && (buttons & mbAbort)) ||
            (r == mrRetry && (buttons & mbRetry)) || (r == mrIgnore && (buttons & mbIgnore)))
            order.push_back(r);
    const size_t def = (flags & 0xF00) >> 8;
    return execMessageBox(caption, text, kind, buttons, def < order.size() ? order[def] : order.front());
}

void ShowMessage(const QString &text)
{
    Application &app = App();
    if (app.Scripted()) {
        // Recorded as an Information dialog and marked OK-only, so auto-acknowledge covers it.
        app.TakeAnswer(QStringLiteral("Information"), app.Title(), text, mrOk, true);
        return;
    }
    execMessageBox(app.Title(), text, MsgDlgType::Custom, mbOK, mrOk);
}

bool InputQuery(const QString &caption, const QString &prompt, QString &value)
{
    Application &app = App();
    if (app.Scripted()) {
        // The fallback is mrCancel, so without a queued answer the query fails and value stays
        // unchanged; the prompt is the text an expectation is matched against.
        ScriptedAnswer a = app.TakeAnswer(QStringLiteral("Input"), caption, prompt, mrCancel);
        if (a.result != mrOk) return false;
        value = a.text;
        return true;
    }
    QWidget *prev = QApplication::activeWindow();
    QInputDialog d(prev);
    d.setWindowTitle(caption);
    d.setLabelText(prompt);
    d.setTextValue(value);
    d.setOkButtonText(QStringLiteral("OK"));
    d.setCancelButtonText(QStringLiteral("Cancelar"));
    const bool ok = d.exec() == QDialog::Accepted;
    app.Reactivate(prev);
    if (ok) value = d.textValue();
    return ok;
}

QString InputBox(const QString &caption, const QString &prompt, const QString &defaultValue)
{
    QString v = defaultValue;
    // v only changes on confirmation, so cancelling returns defaultValue.
    return InputQuery(caption, prompt, v) ? v : defaultValue;
}

bool SelectDirectory(const QString &caption, const QString &root, QString &dir)
{
    Application &app = App();
    if (app.Scripted()) {
        // The caption is also recorded as the text, so expectations match against it.
        ScriptedAnswer a = app.TakeAnswer(QStringLiteral("Folder"), caption, caption, mrCancel);
        if (a.result != mrOk) return false;
        dir = a.text;
        return true;
    }
    QWidget *prev = QApplication::activeWindow();
    // Starts in the current dir, or in root when dir is empty; an empty result means the user
    // cancelled.
    const QString chosen = QFileDialog::getExistingDirectory(prev, caption, dir.isEmpty() ? root : dir);
    app.Reactivate(prev);
    if (chosen.isEmpty()) return false;
    dir = chosen;
    return true;
}

void ClipboardSetText(const QString &text) { QApplication::clipboard()->setText(text); }
QString ClipboardText() { return QApplication::clipboard()->text(); }

} // namespace ui
