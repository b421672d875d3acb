#pragma once
// ui::Control: what every visual control shares (the original's TControl/TWinControl surface): name,
// owner and tag from rt::Component; own Enabled and Visible flags; colour, font, hint, tab stop and order,
// absolute geometry with Align and Anchors; the popup menu; OnEnter/OnExit/OnClick/OnDblClick/OnKeyDown/
// OnKeyPress/OnChange. The VCL-facing members keep the original spelling (SetFocus, Enabled, ...) so they
// never collide with QWidget's own members.
//
// Enter and exit are driven by the focus engine, never by Qt focus events: DoExit runs when the control
// loses the runtime's active-control place and may throw to refuse it; DoEnter runs once it has it.
// Data-aware controls override DoExit to post their text to the field first, then call the base.
#include "ui/Types.h"

#include <QPointer>
#include <QWidget>

namespace ui {

class Form;
class PopupMenu;

class Control : public rt::Component {
    RT_CLASS("TControl", rt::Component)
public:
    Control(QWidget *self, rt::Component *owner);
    ~Control() override;

    QWidget *Widget() const { return m_self; }
    // The control a widget belongs to (the widget itself or its nearest ancestor that is a control).
    static Control *of(QWidget *w);

    void setName(const QString &name) override;

    bool Enabled() const { return m_enabled; }
    virtual void SetEnabled(bool on);
    bool Visible() const { return m_visible; }
    virtual void SetVisible(bool on);
    // Shown and enabled along the whole parent chain (and the form shown).
    bool Showing() const;
    virtual bool CanFocus() const;
    // Moves the focus here through the focus engine; false when the leaving control refused or this
    // control cannot take it (the refusal went to the exception hook).
    bool SetFocus();
    bool Focused() const;
    // The widget that takes the keyboard focus (an inner editor for composite controls).
    virtual QWidget *FocusWidget() const { return m_self; }
    // Whether Tab and mouse clicks can land here (containers and speed buttons cannot).
    virtual bool IsFocusTarget() const;

    bool TabStop() const { return m_tabStop; }
    void SetTabStop(bool on);
    int TabOrder() const { return m_tabOrder; }
    void SetTabOrder(int order);

    Color GetColor() const { return m_color; }
    virtual void SetColor(Color c);
    ui::Font GetFont() const { return m_font; }
    virtual void SetFont(const ui::Font &f);
    void SetFontColor(Color c);
    void SetFontStyle(FontStyles s);
    void SetFontSize(int points);
    QString Hint() const { return m_self->toolTip(); }
    void SetHint(const QString &h) { m_self->setToolTip(h); }
    bool ShowHint() const { return m_showHint; }
    void SetShowHint(bool on) { m_showHint = on; }

    int Left() const { return m_self->x(); }
    int Top() const { return m_self->y(); }
    int Width() const { return m_self->width(); }
    int Height() const { return m_self->height(); }
    void SetLeft(int v) { SetBounds(v, Top(), Width(), Height()); }
    void SetTop(int v) { SetBounds(Left(), v, Width(), Height()); }
    void SetWidth(int v) { SetBounds(Left(), Top(), v, Height()); }
    void SetHeight(int v) { SetBounds(Left(), Top(), Width(), v); }
    void SetBounds(int left, int top, int width, int height);
    Align GetAlign() const { return m_align; }
    void SetAlign(Align a);
    Anchors GetAnchors() const { return m_anchors; }
    void SetAnchors(Anchors a);
    QWidget *Parent() const { return m_self->parentWidget(); }
    void SetParent(QWidget *parent);
    Form *ParentForm() const;

    PopupMenu *GetPopupMenu() const;
    void SetPopupMenu(PopupMenu *menu);

    NotifyEvent OnEnter;
    NotifyEvent OnExit;
    NotifyEvent OnClick;
    NotifyEvent OnDblClick;
    NotifyEvent OnChange;
    KeyEvent OnKeyDown;
    KeyEvent OnKeyUp;
    KeyPressEvent OnKeyPress;

    // Runs the click handler (also used by accelerators and menu items).
    virtual void Click() { OnClick(this); }
    virtual void DoEnter() { OnEnter(this); }
    virtual void DoExit() { OnExit(this); }
    // Whether the control handles this key itself instead of the form (Tab in a memo that wants tabs,
    // Enter in a memo that wants returns).
    virtual bool WantsKey(int key) const;

    // Geometry bookkeeping for anchors: distances to the parent's right and bottom edges.
    void rememberAnchorDistances();
    int anchorRight() const { return m_anchorRight; }
    int anchorBottom() const { return m_anchorBottom; }
    // Lays out the controls inside a container: Align first (top, bottom, left, right, client), then
    // anchors of the others. Containers call it when they resize.
    static void realign(QWidget *container);
    // Area of a container that aligned controls fill.
    static QRect clientArea(QWidget *container);

protected:
    // Mouse events common to every control; ControlOf forwards them. True when handled.
    bool handleCommonEvent(QEvent *e);
    bool m_mouseClick = false; // OnClick on a mouse release inside the control (labels, panels, images)
    void applyColor();

private:
    QWidget *m_self;
    bool m_enabled = true;
    bool m_visible = true;
    bool m_tabStop = true;
    bool m_showHint = false;
    int m_tabOrder = 0;
    Color m_color = clDefault;
    ui::Font m_font;
    Align m_align = Align::None;
    Anchors m_anchors = akLeft | akTop;
    int m_anchorRight = 0;
    int m_anchorBottom = 0;
    rt::ComponentRef<PopupMenu> m_popup;
    bool m_pressed = false;

    template <class W>
    friend class ControlOf;
};

// A QWidget kind W made a control: constructed with the owner component and the parent widget.
template <class W>
class ControlOf : public W, public Control {
public:
    ControlOf(rt::Component *owner, QWidget *parent) : W(parent), Control(this, owner) {}
    using Control::find;

protected:
    bool event(QEvent *e) override
    {
        if (handleCommonEvent(e)) return true;
        return W::event(e);
    }
};

} // namespace ui
