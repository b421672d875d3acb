/*
 * Gives a widget the runtime's control behaviour: enabled and visible flags kept beside the
 * widget's own, a tab order among sibling controls, colour and font applied through the palette,
 * and align and anchor layout. realign lays out a container's child controls in three steps. First
 * it takes strips off the client area for Top, Bottom, Left, Right and Client controls, then it
 * moves free controls by their anchors, and last it lays out any child whose size changed.
 * handleCommonEvent turns widget events into clicks, double-clicks, popup menus and relayouts,
 * running handlers through App().Run.
 */
#include "ui/Control.h"

#include "core/Exception.h"
#include "ui/Application.h"
#include "ui/FocusEngine.h"
#include "ui/Form.h"
#include "ui/Menus.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QEvent>
#include <QGroupBox>
#include <QMouseEvent>
#include <algorithm>

namespace ui {

namespace {

std::vector<Control *> childControls(QWidget *container)
{
    std::vector<Control *> out;
    for (QObject *o : container->children())
        if (auto *w = qobject_cast<QWidget *>(o))
            if (auto *c = dynamic_cast<Control *>(w)) out.push_back(c);
    return out;
}

} // namespace

Control::Control(QWidget *self, rt::Component *owner) : rt::Component(owner), m_self(self)
{
    // Takes the count of sibling controls present at construction as its tab position.
    if (QWidget *p = self->parentWidget()) m_tabOrder = int(childControls(p).size());
    const QFont f = self->font();
    m_font.name = f.family();
    m_font.size = f.pointSize();
}

Control::~Control() = default;

Control *Control::of(QWidget *w)
{
    while (w) {
        if (auto *c = dynamic_cast<Control *>(w)) return c;
        // Stops at a window boundary, so a control from an enclosing window is never returned.
        if (w->isWindow()) return nullptr;
        w = w->parentWidget();
    }
    return nullptr;
}

void Control::setName(const QString &name)
{
    rt::Component::setName(name);
    m_self->setObjectName(name);
}

void Control::SetEnabled(bool on)
{
    m_enabled = on;
    m_self->setEnabled(on);
}

void Control::SetVisible(bool on)
{
    if (m_visible == on) return;
    m_visible = on;
    m_self->setVisible(on);
    // The layout request is sent synchronously, so the parent realigns its children at once around
    // the shown or hidden control.
    if (QWidget *p = m_self->parentWidget()) {
        QEvent ev(QEvent::LayoutRequest);
        QCoreApplication::sendEvent(p, &ev);
    }
}

bool Control::Showing() const
{
    QWidget *win = m_self->window();
    // Requires the control's own flags as well as Qt's visibility and enabled state up to a shown
    // window.
    return m_enabled && m_visible && win->isVisible() && m_self->isVisibleTo(win) && m_self->isEnabledTo(win);
}

bool Control::CanFocus() const { return IsFocusTarget() && Showing(); }

bool Control::IsFocusTarget() const { return FocusWidget()->focusPolicy() != Qt::NoFocus; }

// Without a form, plain Qt focus is used; with a hidden form, the control is stored as the active
// control for when the form shows; otherwise it must be focusable, and FocusEngine decides the
// result.
bool Control::SetFocus()
{
    Form *form = ParentForm();
    if (!form) {
        FocusWidget()->setFocus(Qt::OtherFocusReason);
        return true;
    }
    if (!form->isVisible()) {
        form->setActiveControlDirect(this);
        return true;
    }
    if (!CanFocus())
        throw rt::Exception(QStringLiteral("Não é possível focar uma janela desabilitada ou invisível"));
    return App().Focus().moveTo(form, this, FocusEngine::Cause::Code);
}

bool Control::Focused() const
{
    QWidget *f = QApplication::focusWidget();
    return f && (f == m_self || m_self->isAncestorOf(f));
}

void Control::SetTabStop(bool on) { m_tabStop = on; }

void Control::SetTabOrder(int order)
{
    QWidget *p = m_self->parentWidget();
    if (!p) { m_tabOrder = order; return; }
    std::vector<Control *> sib = childControls(p);
    // Siblings are renumbered densely: with orders A0 B1 C2, C.SetTabOrder(0) sorts to A B C,
    // drops C and inserts it at 0, giving C0 A1 B2; out-of-range orders are clamped.
    std::stable_sort(sib.begin(), sib.end(), [](Control *a, Control *b) { return a->m_tabOrder < b->m_tabOrder; });
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    order = std::clamp(order, 0, int(sib.size()));
    sib.insert(sib.begin() + order, this);
    for (size_t i = 0; i < sib.size(); ++i) sib[i]->m_tabOrder = int(i);
}

void Control::applyColor()
{
    QPalette p = m_self->palette();
    const QPalette base = QApplication::palette(m_self);
    // clDefault takes the style palette's colour for this role.
    const QColor bg = m_color == clDefault ? base.color(m_self->backgroundRole()) : toQColor(m_color);
    p.setColor(m_self->backgroundRole(), bg);
    // An explicit colour also fills Base for widgets whose background role is another one, and
    // autofill is on only then.
    if (m_self->backgroundRole() != QPalette::Base && m_color != clDefault) p.setColor(QPalette::Base, bg);
    const QColor fg = toQColor(m_font.color);
    p.setColor(QPalette::WindowText, fg);
    p.setColor(QPalette::Text, fg);
    p.setColor(QPalette::ButtonText, fg);
    m_self->setPalette(p);
    m_self->setAutoFillBackground(m_color != clDefault);
}

void Control::SetColor(Color c)
{
    m_color = c;
    applyColor();
}

void Control::SetFont(const ui::Font &f)
{
    m_font = f;
    // The colour, style and size setters all come here, so the palette is reapplied with the new
    // font colour.
    m_self->setFont(f.toQFont());
    applyColor();
}

void Control::SetFontColor(Color c)
{
    ui::Font f = m_font;
    f.color = c;
    SetFont(f);
}

void Control::SetFontStyle(FontStyles s)
{
    ui::Font f = m_font;
    f.style = s;
    SetFont(f);
}

void Control::SetFontSize(int points)
{
    ui::Font f = m_font;
    f.size = points;
    SetFont(f);
}

void Control::SetBounds(int left, int top, int width, int height)
{
    const QSize old = m_self->size();
    m_self->setGeometry(left, top, std::max(0, width), std::max(0, height));
    // Anchor distances are taken from the new bounds; the control's own children are relaid when
    // its size changed, and an aligned control relays its parent, which can override the bounds
    // just given.
    rememberAnchorDistances();
    if (m_self->size() != old) realign(m_self);
    if (m_align != Align::None)
        if (QWidget *p = m_self->parentWidget()) realign(p);
}

void Control::rememberAnchorDistances()
{
    QWidget *p = m_self->parentWidget();
    if (!p) return;
    const QRect area = clientArea(p);
    // Gap from the control's right edge to the client area's: an area 400 wide at x 0 and a
    // control at x 300, width 80, gives 20.
    m_anchorRight = area.x() + area.width() - (m_self->x() + m_self->width());
    m_anchorBottom = area.y() + area.height() - (m_self->y() + m_self->height());
}

void Control::SetAlign(Align a)
{
    m_align = a;
    if (QWidget *p = m_self->parentWidget()) realign(p);
}

void Control::SetAnchors(Anchors a)
{
    m_anchors = a;
    rememberAnchorDistances();
}

void Control::SetParent(QWidget *parent)
{
    const bool shown = m_visible;
    m_self->setParent(parent);
    // After setParent the control is already among the children, so count minus one puts it last.
    if (parent) m_tabOrder = int(childControls(parent).size()) - 1;
    m_self->setVisible(shown);
    rememberAnchorDistances();
    if (parent) realign(parent);
}

Form *Control::ParentForm() const { return dynamic_cast<Form *>(m_self->window()); }

PopupMenu *Control::GetPopupMenu() const { return m_popup.get(); }
void Control::SetPopupMenu(PopupMenu *menu) { m_popup = menu; }

bool Control::WantsKey(int) const { return false; }

QRect Control::clientArea(QWidget *container)
{
    if (auto *f = dynamic_cast<Form *>(container)) return f->ClientRect();
    QRect r = container->contentsRect();
    // A group box loses one font height at the top for its title.
    if (qobject_cast<QGroupBox *>(container)) r.setTop(r.top() + container->fontMetrics().height());
    return r;
}

void Control::realign(QWidget *container)
{
    const std::vector<Control *> all = childControls(container);
    if (all.empty()) return;
    const QRect full = clientArea(container);
    QRect r = full;
    std::vector<QRect> before;
    // Sizes before layout identify the children to lay out recursively at the end.
    for (Control *c : all) before.push_back(c->m_self->geometry());
    auto visible = [](Control *c) { return c->m_visible; };
    auto pass = [&](Align a, auto less, auto place) {
        std::vector<Control *> v;
        for (Control *c : all)
            if (c->m_align == a && visible(c)) v.push_back(c);
        std::stable_sort(v.begin(), v.end(), less);
        for (Control *c : v) place(c->m_self);
    };
    pass(Align::Top, [](Control *a, Control *b) { return a->Top() < b->Top(); }, [&](QWidget *w) {
        // With a client area of 400x300 at 0,0 and a Top control 30 high, the control gets
        // 0,0,400x30 and the remaining area starts at y 30, 270 high.
        w->setGeometry(r.x(), r.y(), r.width(), w->height());
        r.setTop(r.top() + w->height());
    });
    // Bottom controls sort lowest first, so the lowest stays at the very bottom.
    pass(Align::Bottom, [](Control *a, Control *b) { return a->Top() > b->Top(); }, [&](QWidget *w) {
        w->setGeometry(r.x(), r.y() + r.height() - w->height(), r.width(), w->height());
        r.setHeight(r.height() - w->height());
    });
    pass(Align::Left, [](Control *a, Control *b) { return a->Left() < b->Left(); }, [&](QWidget *w) {
        // Left and Right controls take the remaining height, clamped to zero.
        w->setGeometry(r.x(), r.y(), w->width(), std::max(0, r.height()));
        r.setLeft(r.left() + w->width());
    });
    pass(Align::Right, [](Control *a, Control *b) { return a->Left() > b->Left(); }, [&](QWidget *w) {
        w->setGeometry(r.x() + r.width() - w->width(), r.y(), w->width(), std::max(0, r.height()));
        r.setWidth(r.width() - w->width());
    });
    // Each Client control gets the whole remaining area, so several of them overlap.
    pass(Align::Client, [](Control *, Control *) { return false; }, [&](QWidget *w) {
        w->setGeometry(r.x(), r.y(), std::max(0, r.width()), std::max(0, r.height()));
    });
    // anchors of the free controls
    for (Control *c : all) {
        if (c->m_align != Align::None) continue;
        QRect g = c->m_self->geometry();
        // With a kept distance of 20 and the container widened to 500, right is 480: with akLeft
        // too, a control at x 300 stretches to width 180, otherwise it moves to x 400.
        const int right = full.x() + full.width() - c->m_anchorRight;
        const int bottom = full.y() + full.height() - c->m_anchorBottom;
        if (c->m_anchors & akRight) {
            if (c->m_anchors & akLeft) g.setWidth(std::max(0, right - g.x()));
            else g.moveLeft(right - g.width());
        }
        if (c->m_anchors & akBottom) {
            if (c->m_anchors & akTop) g.setHeight(std::max(0, bottom - g.y()));
            else g.moveTop(bottom - g.height());
        }
        if (g != c->m_self->geometry()) c->m_self->setGeometry(g);
    }
    // hidden windows get no resize events: lay out the moved containers now
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i]->m_self->geometry().size() != before[i].size()) realign(all[i]->m_self);
}

bool Control::handleCommonEvent(QEvent *e)
{
    switch (e->type()) {
    case QEvent::MouseButtonPress:
        // A press is remembered, so a release counts as a click only when the press also started
        // on this control.
        if (static_cast<QMouseEvent *>(e)->button() == Qt::LeftButton) m_pressed = true;
        break;
    case QEvent::MouseButtonRelease: {
        auto *me = static_cast<QMouseEvent *>(e);
        // The release must fall inside the control; m_mouseClick and the enabled flag gate the
        // handler.
        const bool click = m_pressed && me->button() == Qt::LeftButton && m_self->rect().contains(me->position().toPoint());
        m_pressed = false;
        // Goes through Run, so an exception in the handler reaches the application hook.
        if (click && m_mouseClick && m_enabled) App().Run([this] { Click(); }, this);
        break;
    }
    case QEvent::MouseButtonDblClick:
        if (static_cast<QMouseEvent *>(e)->button() == Qt::LeftButton && m_enabled)
            App().Run([this] { OnDblClick(this); }, this);
        break;
    case QEvent::ContextMenu:
        if (PopupMenu *m = m_popup.get()) {
            const QPoint g = static_cast<QContextMenuEvent *>(e)->globalPos();
            m->Popup(g.x(), g.y());
            return true;
        }
        break;
    case QEvent::Resize:
    case QEvent::LayoutRequest:
        // Any resize or layout request relays this control's children; returning false lets the
        // widget handle the event too.
        realign(m_self);
        break;
    default:
        break;
    }
    return false;
}

} // namespace ui
