#pragma once
// ui::Form: the base of every screen (QDialog based). Two-phase creation: Form::Create<T>(owner) builds
// the object, then Initialize() runs CreateComponents() (the components, their properties and handler
// bindings, descendants calling the base first) and then the OnCreate handler, so virtual handlers
// dispatch. Components are owned in creation order (rt::Component) and found by name.
//
// Life cycle: OnCreate -> OnShow -> OnActivate (every activation) -> modal loop -> OnCloseQuery/OnClose
// (close action None keeps the form open, Hide hides it, Free releases it) -> OnDestroy when freed.
// Free the form with Free() or Release() so OnDestroy runs while the descendant is still whole.
#include "ui/Types.h"

#include <QDialog>
#include <QPointer>
#include <functional>

class QEventLoop;
class QMenuBar;

namespace ui {

class Control;
class MainMenu;
class PopupMenu;

enum class BorderStyle { Sizeable, Dialog, Single, None, ToolWindow, SizeToolWin };
enum class Position { Designed, ScreenCenter, MainFormCenter, OwnerFormCenter, DefaultPosOnly };
enum class WindowState { Normal, Minimized, Maximized };
enum class CloseAction { None, Hide, Free, Minimize };

class Form : public QDialog, public rt::Component {
    Q_OBJECT
    RT_CLASS("TForm", rt::Component)
public:
    explicit Form(rt::Component *owner = nullptr);
    ~Form() override;
    using rt::Component::find; // the owned component by name, not QWidget::find

    // Creates and initializes a form of class T (constructor arguments after the owner).
    template <class T, class... A>
    static T *Create(rt::Component *owner, A &&...args)
    {
        T *f = new T(owner, std::forward<A>(args)...);
        f->Initialize();
        return f;
    }
    // Phase two: CreateComponents() then OnCreate. Called once by Create.
    void Initialize();
    // Frees the form now: OnDestroy, owned components, the object.
    void Free();
    // Frees the form once the current handler returns (the original's Release).
    void Release();

    QString Caption() const { return windowTitle(); }
    void SetCaption(const QString &c) { setWindowTitle(c); }
    BorderStyle GetBorderStyle() const { return m_border; }
    void SetBorderStyle(BorderStyle b);
    Position GetPosition() const { return m_position; }
    void SetPosition(Position p) { m_position = p; }
    WindowState GetWindowState() const { return m_windowState; }
    void SetWindowState(WindowState s);
    int ClientWidth() const { return width(); }
    int ClientHeight() const;
    void SetClientWidth(int w);
    void SetClientHeight(int h);
    void SetBounds(int left, int top, int width, int height);
    Color GetColor() const { return m_color; }
    void SetColor(Color c);
    ui::Font GetFont() const { return m_font; }
    void SetFont(const ui::Font &f);
    bool KeyPreview() const { return m_keyPreview; }
    void SetKeyPreview(bool on) { m_keyPreview = on; }
    PopupMenu *GetPopupMenu() const;
    void SetPopupMenu(PopupMenu *m);
    MainMenu *Menu() const;
    void SetMenu(MainMenu *m);
    // Area below the main menu, where aligned controls go.
    QRect ClientRect() const;

    // The control that has (or will get, when shown) the focus.
    Control *ActiveControl() const;
    // Moves the focus to c, running the current control's exit. A failure keeps the focus; with c null
    // the failure is rethrown to the caller, otherwise it goes to the exception hook and false returns.
    bool SetActiveControl(Control *c);
    // Moves to the next (or previous) control in tab order, like a Tab press (Enter as Tab).
    void SelectNext(Control *current, bool forward = true, bool checkTabStop = true);

    void Show();
    void Hide() { hide(); }
    bool Visible() const { return isVisible(); }
    // Runs the form modally and returns its modal result (scripted in tests).
    int ShowModal();
    int ModalResult() const { return m_modalResult; }
    // In a modal run, a nonzero result closes the form (through OnCloseQuery/OnClose) and ends the run.
    void SetModalResult(int r);
    bool Modal() const { return m_modal; }
    // Closes through OnCloseQuery and OnClose; a modal form ends with mrCancel.
    void Close();
    bool Active() const { return isActiveWindow(); }

    NotifyEvent OnCreate;
    NotifyEvent OnShow;
    NotifyEvent OnHide;
    NotifyEvent OnActivate;
    NotifyEvent OnDeactivate;
    NotifyEvent OnDestroy;
    NotifyEvent OnResize;
    rt::Event<void(rt::Component *sender, bool &canClose)> OnCloseQuery;
    rt::Event<void(rt::Component *sender, CloseAction &action)> OnClose;
    KeyPressEvent OnKeyPress;
    KeyEvent OnKeyDown;
    KeyEvent OnKeyUp;

    // Engine bookkeeping: the active control without running anything (its enter is then pending).
    void setActiveControlDirect(Control *c);
    bool enterPending() const { return m_enterPending; }
    void markEntered() { m_enterPending = false; }

protected:
    // Phase one: build the components (the form resource). Descendants call the base first.
    virtual void CreateComponents() {}

    bool event(QEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void hideEvent(QHideEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

public:
    void done(int r) override;
    void reject() override;
    void accept() override;

private:
    bool closeQuery();
    void closeModal();
    CloseAction doClose(CloseAction defaultAction);
    void applyCloseAction(CloseAction a);
    void placeOnScreen();

    BorderStyle m_border = BorderStyle::Sizeable;
    Position m_position = Position::Designed;
    WindowState m_windowState = WindowState::Normal;
    Color m_color = clBtnFace;
    ui::Font m_font;
    bool m_keyPreview = false;
    bool m_modal = false;
    bool m_closing = false;
    bool m_freed = false;
    bool m_placed = false;
    bool m_initialized = false;
    bool m_enterPending = false;
    bool m_freeAfterModal = false;
    int m_modalResult = mrNone;
    QEventLoop *m_loop = nullptr;
    QPointer<QWidget> m_active;
    rt::ComponentRef<PopupMenu> m_popup;
    rt::ComponentRef<MainMenu> m_menu;
    QMenuBar *m_menuBar = nullptr;
};

} // namespace ui
