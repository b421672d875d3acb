/*
 * Implements a dialog-based form whose life cycle runs user handlers through App().Run. Initialize
 * builds the components once and fires OnCreate. Qt show, hide, activation and resize events fire
 * the matching handlers, and Free frees owned forms before OnDestroy and deletion. Every close
 * passes through closeQuery and doClose, whether it comes from Close, the title-bar button,
 * done/accept/reject or SetModalResult. ShowModal either hands the form to App().RunModal when
 * scripted or spins a local QEventLoop kept in m_loop, which closeModal and hideEvent quit;
 * m_closing blocks re-entry into the close path.
 */
#include "ui/Form.h"

#include "core/Exception.h"
#include "ui/Application.h"
#include "ui/Control.h"
#include "ui/FocusEngine.h"
#include "ui/Menus.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>

namespace ui {

// With no Qt parent the widget is a top-level window; ownership comes from the rt::Component owner
// instead.
Form::Form(rt::Component *owner) : QDialog(nullptr), rt::Component(owner)
{
    // Qt must not delete the object on close, because deletion happens in Free after OnDestroy.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setSizeGripEnabled(false);
    resize(400, 300);
    // Applies the default border's window flags; the form is not visible yet, so nothing is shown.
    SetBorderStyle(BorderStyle::Sizeable);
}

Form::~Form()
{
    // With m_freed set, a Free reached while the components are destroyed returns at once.
    m_freed = true;
    destroyComponents();
}

void Form::Initialize()
{
    // Repeated calls do nothing, so CreateComponents and OnCreate run at most once.
    if (m_initialized) return;
    m_initialized = true;
    CreateComponents();
    OnCreate(this);
}

void Form::Free()
{
    // A second call returns at once, so nested handlers cannot delete the form twice.
    if (m_freed) return;
    m_freed = true;
    // owned forms go first, each through its own destroy handler
    for (bool again = true; again;) {
        // Freeing a child form changes the component list, so the scan restarts after each one and
        // ends on a pass that finds no Form.
        again = false;
        for (rt::Component *c : components())
            if (auto *f = dynamic_cast<Form *>(c)) {
                f->Free();
                again = true;
                break;
            }
    }
    // OnDestroy runs before the delete, while the descendant's members still exist.
    App().Run([this] { OnDestroy(this); }, this);
    // Deletion runs ~Form, which sees m_freed set and destroys the remaining components.
    delete this;
}

void Form::Release()
{
    // A zero-delay single shot with this as context runs Free from the event loop once the current
    // handler returns, and Qt drops it if the form is destroyed first.
    QTimer::singleShot(0, this, [this] { Free(); });
}

void Form::SetBorderStyle(BorderStyle b)
{
    m_border = b;
    Qt::WindowFlags f;
    // Sizeable falls to the default branch, which adds minimize and maximize buttons.
    switch (b) {
    case BorderStyle::None: f = Qt::Window | Qt::FramelessWindowHint; break;
    case BorderStyle::Dialog:
        f = Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint;
        break;
    case BorderStyle::Single:
        f = Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint |
            Qt::MSWindowsFixedSizeDialogHint;
        break;
    case BorderStyle::ToolWindow:
    case BorderStyle::SizeToolWin: f = Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint; break;
    default:
        f = Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint;
        break;
    }
    // setWindowFlags hides a visible widget, so visibility is captured first and the window shown
    // again after.
    const bool shown = isVisible();
    setWindowFlags(f);
    if (shown) show();
}

void Form::SetWindowState(WindowState s)
{
    m_windowState = s;
    // A hidden form only records the state here.
    if (!isVisible()) return;
    if (s == WindowState::Maximized) showMaximized();
    else if (s == WindowState::Minimized) showMinimized();
    else showNormal();
}

// The menu bar is not client area: height 300 with a 20-pixel bar gives 280.
int Form::ClientHeight() const { return height() - (m_menuBar ? m_menuBar->height() : 0); }
// Hidden windows get no resize events, so the controls are laid out here as well.
void Form::SetClientWidth(int w)
{
    resize(w, height());
    Control::realign(this);
}

void Form::SetClientHeight(int h)
{
    // Adds the bar back so ClientHeight returns h afterwards: asking 280 with a 20-pixel bar
    // resizes to 300.
    resize(width(), h + (m_menuBar ? m_menuBar->height() : 0));
    Control::realign(this);
}

void Form::SetBounds(int left, int top, int w, int h)
{
    move(left, top);
    resize(w, h);
    Control::realign(this);
}

QRect Form::ClientRect() const
{
    const int top = m_menuBar ? m_menuBar->height() : 0;
    // Clamped at zero so a form shorter than its menu bar gives an empty rect, not a negative
    // height.
    return QRect(0, top, width(), std::max(0, height() - top));
}

void Form::SetColor(Color c)
{
    m_color = c;
    QPalette p = palette();
    p.setColor(QPalette::Window, toQColor(c));
    setPalette(p);
    // Makes the widget paint the Window colour it was just given.
    setAutoFillBackground(true);
}

void Form::SetFont(const ui::Font &f)
{
    m_font = f;
    setFont(f.toQFont());
}

PopupMenu *Form::GetPopupMenu() const { return m_popup.get(); }
void Form::SetPopupMenu(PopupMenu *m) { m_popup = m; }
MainMenu *Form::Menu() const { return m_menu.get(); }

void Form::SetMenu(MainMenu *m)
{
    m_menu = m;
    // A null menu removes the bar widget; otherwise one bar is created once and refilled from the
    // menu.
    if (!m) {
        delete m_menuBar;
        m_menuBar = nullptr;
    } else {
        if (!m_menuBar) m_menuBar = new QMenuBar(this);
        m->fill(m_menuBar);
        // The bar spans the form at its preferred height; resizeEvent keeps its width in step
        // later.
        m_menuBar->setGeometry(0, 0, width(), m_menuBar->sizeHint().height());
        m_menuBar->show();
    }
    // ClientRect's top moves with the bar, so aligned controls are laid out again.
    Control::realign(this);
}

// m_active is a guarded pointer, so a destroyed widget reads as null; the cast recovers the
// Control.
Control *Form::ActiveControl() const { return m_active ? dynamic_cast<Control *>(m_active.data()) : nullptr; }

void Form::setActiveControlDirect(Control *c)
{
    m_active = c ? c->Widget() : nullptr;
    // The control is recorded without running its enter, which stays pending for the focus engine;
    // null leaves nothing pending.
    m_enterPending = c != nullptr;
}

bool Form::SetActiveControl(Control *c)
{
    // A hidden form just records the control and reports success; nothing runs until it is shown.
    if (!isVisible()) {
        setActiveControlDirect(c);
        return true;
    }
    if (c && !c->CanFocus())
        throw rt::Exception(QStringLiteral("Não é possível focar uma janela desabilitada ou invisível"));
    // The focus engine runs the exit and enter handlers and reports whether the move happened.
    return App().Focus().moveTo(this, c, FocusEngine::Cause::Code);
}

void Form::SelectNext(Control *current, bool forward, bool checkTabStop)
{
    // With no control given the search starts from the active one; if findNext finds nothing the
    // focus stays.
    if (!current) current = ActiveControl();
    if (Control *next = FocusEngine::findNext(this, current, forward, checkTabStop))
        App().Focus().moveTo(this, next, FocusEngine::Cause::User, forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

void Form::placeOnScreen()
{
    // Designed and DefaultPosOnly keep the current position.
    if (m_position == Position::Designed || m_position == Position::DefaultPosOnly) return;
    QRect area;
    Form *main = App().MainForm();
    // Both centre modes use the main form's frame only when it is another visible form; otherwise
    // the primary screen's free area.
    if ((m_position == Position::MainFormCenter || m_position == Position::OwnerFormCenter) && main && main != this &&
        main->isVisible())
        area = main->frameGeometry();
    else if (QScreen *s = QGuiApplication::primaryScreen())
        area = s->availableGeometry();
    // Centres the form on the area: centre (960, 540) and a 400×300 form moves to (760, 390); an
    // invalid area leaves it in place.
    if (area.isValid()) move(area.center() - QPoint(width() / 2, height() / 2));
}

void Form::Show()
{
    // Placement happens only as the form appears, so showing a visible form does not move it.
    if (!isVisible()) placeOnScreen();
    if (m_windowState == WindowState::Maximized) showMaximized();
    else show();
    if (App().Scripted()) {
        App().Reactivate(this); // offscreen activates only after an event round
    } else {
        raise();
        activateWindow();
    }
}

int Form::ShowModal()
{
    if (m_modal || isVisible()) throw rt::Exception(QStringLiteral("Não é possível tornar modal uma janela visível"));
    // Guarded, so a window destroyed during the run reads as null when reactivated.
    QPointer<QWidget> prev = QApplication::activeWindow();
    m_modalResult = mrNone;
    m_modal = true;
    // Reset per run; closeModal sets it when OnClose chose Free.
    m_freeAfterModal = false;
    setWindowModality(Qt::ApplicationModal);
    if (App().Scripted()) {
        placeOnScreen();
        App().RunModal(*this);
    } else {
        Show();
        QEventLoop loop;
        m_loop = &loop;
        // A handler run by Show may already have set a result or hidden the form; then the loop is
        // skipped.
        if (m_modalResult == mrNone && isVisible()) loop.exec(QEventLoop::DialogExec);
        // Cleared so a later hide outside the run does not touch a finished loop.
        m_loop = nullptr;
    }
    if (isVisible()) hide();
    m_modal = false;
    setWindowModality(Qt::NonModal);
    const int r = m_modalResult;
    App().Reactivate(prev);
    // Freeing is deferred until the result is read and the previous window reactivated, so the
    // caller still gets r.
    if (m_freeAfterModal) Release();
    return r;
}

void Form::SetModalResult(int r)
{
    m_modalResult = r;
    // A non-mrNone result in a modal run starts the close; m_closing stops a result set inside
    // OnCloseQuery or OnClose from recursing.
    if (m_modal && r != mrNone && !m_closing) closeModal();
}

void Form::closeModal()
{
    m_closing = true;
    CloseAction a = CloseAction::None;
    try {
        if (closeQuery()) a = doClose(CloseAction::Hide);
    } catch (...) {
        m_closing = false;
        m_modalResult = mrNone;
        throw;
    }
    m_closing = false;
    // OnCloseQuery refused or OnClose chose None: the result is cleared and the run goes on.
    if (a == CloseAction::None) {
        m_modalResult = mrNone;
        return;
    }
    // Hide and Minimize both end the run by hiding; Free waits until ShowModal returns.
    if (a == CloseAction::Free) m_freeAfterModal = true;
    hide();
    // Quits the local loop; the hideEvent from hide() also quits it.
    if (m_loop) m_loop->quit();
}

bool Form::closeQuery()
{
    // Starts true, so the close is refused only if a handler clears it.
    bool can = true;
    OnCloseQuery(this, can);
    return can;
}

CloseAction Form::doClose(CloseAction defaultAction)
{
    // OnClose may change the action; Close and closeModal both pass Hide.
    CloseAction a = defaultAction;
    OnClose(this, a);
    return a;
}

void Form::applyCloseAction(CloseAction a)
{
    switch (a) {
    case CloseAction::Hide: hide(); break;
    // Free hides at once and frees after the current handler.
    case CloseAction::Free: hide(); Release(); break;
    case CloseAction::Minimize: showMinimized(); break;
    case CloseAction::None: break;
    }
}

void Form::Close()
{
    if (m_modal) {
        // A modal form closes through its result: mrCancel reaches closeModal and ends the run.
        SetModalResult(mrCancel);
        return;
    }
    // A Close called from inside OnCloseQuery or OnClose does nothing.
    if (m_closing) return;
    m_closing = true;
    try {
        if (closeQuery()) applyCloseAction(doClose(CloseAction::Hide));
    } catch (...) {
        m_closing = false;
        throw;
    }
    m_closing = false;
}

void Form::done(int r)
{
    // A modal done(0) becomes mrCancel; outside a modal run the result is ignored and the form
    // just closes.
    if (m_modal) SetModalResult(r == 0 ? int(mrCancel) : r);
    else Close();
}

void Form::accept() { done(mrOk); }
void Form::reject() { done(mrCancel); }

bool Form::event(QEvent *e)
{
    switch (e->type()) {
    case QEvent::WindowActivate: {
        // The base handler runs first so Qt's activation state is current before OnActivate and
        // the focus restore.
        const bool r = QDialog::event(e);
        App().Run([this] { OnActivate(this); }, this);
        // Each activation returns the focus to the remembered control.
        App().Focus().restoreFocus(this);
        return r;
    }
    case QEvent::WindowDeactivate: {
        const bool r = QDialog::event(e);
        App().Run([this] { OnDeactivate(this); }, this);
        return r;
    }
    case QEvent::LayoutRequest:
        // Layout requests realign the controls and still reach QDialog below.
        Control::realign(this);
        break;
    default:
        break;
    }
    return QDialog::event(e);
}

void Form::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Spontaneous show events come from the window system, so OnShow fires only for shows the
    // program asked for.
    if (!e->spontaneous()) App().Run([this] { OnShow(this); }, this);
}

void Form::hideEvent(QHideEvent *e)
{
    QDialog::hideEvent(e);
    if (e->spontaneous()) return;
    App().Run([this] { OnHide(this); }, this);
    if (m_modal && m_loop) {
        // A modal form hidden by anything but closeModal ends its run with mrCancel unless a
        // result is already set.
        if (m_modalResult == mrNone) m_modalResult = mrCancel;
        m_loop->quit();
    }
}

void Form::closeEvent(QCloseEvent *e)
{
    // the window's close button: the form decides through Close
    e->ignore();
    // The ignored event keeps Qt from hiding the window; Close and its handlers decide instead.
    App().Run([this] { Close(); }, this);
}

void Form::resizeEvent(QResizeEvent *e)
{
    QDialog::resizeEvent(e);
    // Keeps the menu bar as wide as the form at its current height.
    if (m_menuBar) m_menuBar->setGeometry(0, 0, width(), m_menuBar->height());
    Control::realign(this);
    App().Run([this] { OnResize(this); }, this);
}

void Form::keyPressEvent(QKeyEvent *e)
{
    // no dialog defaults: Esc and Enter belong to the form's own handlers and menus
    QWidget::keyPressEvent(e);
}

} // namespace ui
