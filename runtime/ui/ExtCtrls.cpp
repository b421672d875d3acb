/*
 * Toolbar buttons, a toolbar that lays out its buttons, tabbed pages, a timer and a picture
 * control, built on Qt widgets. Each user-facing signal (click, tab change, timeout, show and
 * hide) calls its handler through App().Run with the control as context. PageControl and TabSheet
 * share state: a sheet registers with its page control when constructed and unregisters when
 * destroyed. Every programmatic tab change sets m_inCode and re-records m_last so that only user
 * switches fire OnChange, and duplicate currentChanged signals are filtered out.
 */
#include "ui/ExtCtrls.h"

#include "ui/Application.h"

#include <QChildEvent>
#include <QPainter>
#include <QTabBar>
#include <QTimer>
#include <algorithm>

namespace ui {

// --- SpeedButton -------------------------------------------------------------------------------------

SpeedButton::SpeedButton(rt::Component *owner, QWidget *parent) : ControlOf<QToolButton>(owner, parent)
{
    setFocusPolicy(Qt::NoFocus);
    setAutoRaise(true);
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // Handlers run through App().Run with the button as context, the same way every event handler
    // in this file is dispatched.
    connect(this, &QToolButton::clicked, this, [this] { App().Run([this] { Click(); }, this); });
}

void SpeedButton::SetCaption(const QString &c)
{
    m_caption = c;
    // Qt would turn the '&' into a shortcut of its own; the focus engine handles the accelerator
    QString shown = c;
    // An escaped "&&" is parked in a placeholder character so that removing single '&'s leaves it
    // intact. For example, "Save && &Load" becomes "Save && Load", which Qt shows with one literal
    // ampersand.
    shown.replace(QLatin1String("&&"), QString(QChar(0xE000)));
    shown.remove(QLatin1Char('&'));
    shown.replace(QChar(0xE000), QLatin1String("&&"));
    setText(shown);
    // With no icon yet, text-only style stops an empty icon slot from taking space; SetGlyph
    // switches the style back.
    if (icon().isNull()) setToolButtonStyle(Qt::ToolButtonTextOnly);
}

void SpeedButton::SetGlyph(const QIcon &i)
{
    setIcon(i);
    // Only undoes the text-only style that SetCaption chose. A glyph without a caption shows icon
    // only; otherwise the icon goes beside the text.
    if (toolButtonStyle() == Qt::ToolButtonTextOnly)
        setToolButtonStyle(m_caption.isEmpty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon);
}

void SpeedButton::SetLayout(ButtonLayout l)
{
    // GlyphRight and GlyphBottom map to the same Qt styles as GlyphLeft and GlyphTop.
    setToolButtonStyle(l == ButtonLayout::GlyphTop || l == ButtonLayout::GlyphBottom ? Qt::ToolButtonTextUnderIcon
                                                                                     : Qt::ToolButtonTextBesideIcon);
}

void SpeedButton::SetGroupIndex(int g)
{
    m_groupIndex = g;
    // Group index 0 is a plain push button; any other value makes it a toggle that SetDown can
    // latch.
    setCheckable(g != 0);
}

void SpeedButton::SetDown(bool on)
{
    // SetDown does nothing on ungrouped buttons, and releasing a button leaves its siblings
    // untouched.
    if (m_groupIndex == 0) return;
    setChecked(on);
    if (!on || !parentWidget()) return;
    // buttons of one group index under the same parent are exclusive
    for (QObject *o : parentWidget()->children())
        if (auto *b = dynamic_cast<SpeedButton *>(o))
            if (b != this && b->m_groupIndex == m_groupIndex) b->setChecked(false);
}

// --- ToolButton, ToolBar -----------------------------------------------------------------------------

ToolButton::ToolButton(rt::Component *owner, QWidget *parent) : ControlOf<QToolButton>(owner, parent)
{
    setFocusPolicy(Qt::NoFocus);
    setAutoRaise(true);
    connect(this, &QToolButton::clicked, this, [this] { App().Run([this] { Click(); }, this); });
}

void ToolButton::SetCaption(const QString &c)
{
    m_caption = c;
    // m_caption keeps the '&' for the accelerator, while the displayed text has it removed.
    setText(stripAccelerator(c));
}

void ToolButton::SetStyle(ToolButtonStyle s)
{
    m_style = s;
    // Only the Check style toggles; every other style is a plain click button.
    setCheckable(s == ToolButtonStyle::Check);
    if (s == ToolButtonStyle::Separator || s == ToolButtonStyle::Divider) {
        // Separators and dividers are disabled and narrowed to 8 pixels, so they act as gaps that
        // take no clicks.
        setEnabled(false);
        resize(8, height());
    }
    update();
}

void ToolButton::paintEvent(QPaintEvent *e)
{
    if (m_style == ToolButtonStyle::Separator) return;
    if (m_style == ToolButtonStyle::Divider) {
        QPainter p(this);
        // A divider is a dark line with a light line one pixel to its right, centred and inset 2
        // pixels top and bottom. For a width of 8, x is 3, giving lines at columns 3 and 4.
        const int x = width() / 2 - 1;
        p.setPen(palette().color(QPalette::Dark));
        p.drawLine(x, 2, x, height() - 3);
        p.setPen(palette().color(QPalette::Light));
        p.drawLine(x + 1, 2, x + 1, height() - 3);
        return;
    }
    QToolButton::paintEvent(e);
}

ToolBar::ToolBar(rt::Component *owner, QWidget *parent) : ControlOf<QWidget>(owner, parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void ToolBar::Arrange()
{
    // setGeometry on the children can cause Resize or LayoutRequest events that come back through
    // event(); this guard stops that recursion.
    if (m_arranging) return;
    m_arranging = true;
    std::vector<Control *> kids;
    // Only direct child widgets that are Controls and Visible take part. Hidden ones keep their
    // old geometry and take no space.
    for (QObject *o : children())
        if (auto *w = qobject_cast<QWidget *>(o))
            if (auto *c = dynamic_cast<Control *>(w))
                if (c->Visible()) kids.push_back(c);
    // stable_sort keeps controls with equal Left in their children() order.
    std::stable_sort(kids.begin(), kids.end(), [](Control *a, Control *b) { return a->Left() < b->Left(); });
    int x = 0;
    for (Control *c : kids) {
        // Controls are packed from x 0 with no gaps, using each control's own width. The height is
        // capped at the button height. For example, widths 23, 8 and 23 on a bar 30 high give x
        // values 0, 23 and 31, each 22 high.
        c->Widget()->setGeometry(x, 0, c->Width(), std::min(height(), m_buttonHeight));
        x += c->Width();
    }
    m_arranging = false;
}

bool ToolBar::event(QEvent *e)
{
    // The base class handles the event first, and its result is returned unchanged after
    // arranging.
    const bool r = ControlOf<QWidget>::event(e);
    // ChildPolished arrives when a new child is set up, so added buttons get placed without an
    // explicit Arrange call.
    if (e->type() == QEvent::LayoutRequest || e->type() == QEvent::Resize ||
        (e->type() == QEvent::ChildPolished))
        Arrange();
    return r;
}

// --- PageControl, TabSheet ---------------------------------------------------------------------------

PageControl::PageControl(rt::Component *owner, QWidget *parent) : ControlOf<QTabWidget>(owner, parent)
{
    setFocusPolicy(Qt::NoFocus);
    tabBar()->setFocusPolicy(Qt::NoFocus);
    // tabBarClicked fires on the press, before the bar changes pages. The switch is refused if
    // OnChanging clears allow or if Run reports that the handler failed.
    connect(tabBar(), &QTabBar::tabBarClicked, this, [this](int index) {
        // Clicking the already current tab, or a click during a programmatic change, asks nothing.
        if (index == currentIndex() || m_inCode) return;
        bool allow = true;
        if (!App().Run([&] { OnChanging(this, allow); }, this) || !allow) {
            // keep the page: the bar switches on release of the same press, undo it afterwards
            const int keep = currentIndex();
            // A zero-delay timer runs after the release has switched the page, then restores the
            // kept index with m_inCode set.
            QTimer::singleShot(0, this, [this, keep] {
                m_inCode = true;
                setCurrentIndex(keep);
                m_inCode = false;
            });
        }
    });
    connect(this, &QTabWidget::currentChanged, this, [this](int index) {
        // m_last is updated on every programmatic change, so only an index not yet recorded
        // reaches OnChange.
        if (index == m_last) return;
        m_last = index;
        if (!m_inCode) App().Run([this] { OnChange(this); }, this);
    });
}

void PageControl::addSheet(TabSheet *s)
{
    m_pages.push_back(s);
    m_inCode = true;
    // addTab can make the first tab current and emit currentChanged. m_inCode and the refreshed
    // m_last keep that change from firing OnChange.
    addTab(s, stripAccelerator(s->Caption()));
    m_last = currentIndex();
    m_inCode = false;
}

void PageControl::removeSheet(TabSheet *s)
{
    auto it = std::find(m_pages.begin(), m_pages.end(), s);
    // A sheet that was never registered is ignored.
    if (it == m_pages.end()) return;
    m_pages.erase(it);
    m_inCode = true;
    const int i = indexOf(s);
    if (i >= 0) removeTab(i);
    m_last = currentIndex();
    m_inCode = false;
}

void PageControl::syncSheet(TabSheet *s)
{
    const int i = indexOf(s);
    if (i < 0) return;
    setTabText(i, s->Caption());
    m_inCode = true;
    // Hiding the current tab can move the current index, so this is wrapped like any other
    // programmatic change.
    setTabVisible(i, s->TabVisible());
    m_last = currentIndex();
    m_inCode = false;
}

TabSheet *PageControl::ActivePage() const
{
    // Null when there are no pages or the current widget is not a TabSheet.
    return dynamic_cast<TabSheet *>(currentWidget());
}

void PageControl::SetActivePage(TabSheet *page)
{
    m_inCode = true;
    // A null page leaves the current tab unchanged; only m_last is refreshed.
    if (page) setCurrentWidget(page);
    m_last = currentIndex();
    m_inCode = false;
}

int PageControl::ActivePageIndex() const
{
    TabSheet *p = ActivePage();
    auto it = std::find(m_pages.begin(), m_pages.end(), p);
    // The position in m_pages, or -1 when there is no active sheet.
    return it == m_pages.end() ? -1 : int(it - m_pages.begin());
}

void PageControl::SetActivePageIndex(int i)
{
    // Out-of-range indexes are ignored.
    if (i >= 0 && i < PageCount()) SetActivePage(m_pages[size_t(i)]);
}

TabSheet::TabSheet(rt::Component *owner, PageControl *pageControl)
    : ControlOf<QWidget>(owner, nullptr), m_pc(pageControl)
{
    setFocusPolicy(Qt::NoFocus);
    if (m_pc) m_pc->addSheet(this);
}

TabSheet::~TabSheet()
{
    // Unregisters the sheet, so the page list and the tab bar stop referring to it.
    if (m_pc) m_pc->removeSheet(this);
}

void TabSheet::SetCaption(const QString &c)
{
    m_caption = c;
    if (m_pc) m_pc->syncSheet(this);
}

void TabSheet::SetTabVisible(bool on)
{
    m_tabVisible = on;
    if (m_pc) m_pc->syncSheet(this);
}

int TabSheet::PageIndex() const
{
    if (!m_pc) return -1;
    // A linear search through the page control's list; -1 when the sheet is not in it.
    for (int i = 0; i < m_pc->PageCount(); ++i)
        if (m_pc->Pages(i) == this) return i;
    return -1;
}

void TabSheet::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // Fires whenever Qt shows or hides the sheet's widget, for example on a tab switch. The base
    // handler runs first.
    App().Run([this] { OnShow(this); }, this);
}

void TabSheet::hideEvent(QHideEvent *e)
{
    QWidget::hideEvent(e);
    App().Run([this] { OnHide(this); }, this);
}

// --- Timer -------------------------------------------------------------------------------------------

Timer::Timer(rt::Component *owner) : rt::Component(owner), m_timer(new QTimer(this))
{
    // The QTimer is a child of this object, so it is deleted with the component.
    connect(m_timer, &QTimer::timeout, this, [this] { App().Run([this] { OnTimer(this); }, this); });
    // The defaults (enabled, 1000 ms) mean a new timer starts running at once.
    update();
}

void Timer::SetInterval(int ms)
{
    m_interval = ms;
    update();
}

void Timer::SetEnabled(bool on)
{
    m_enabled = on;
    update();
}

void Timer::update()
{
    // start() restarts the countdown, so setting either property on a running timer resets its
    // period. An interval of 0 or less stops the timer.
    if (m_enabled && m_interval > 0) m_timer->start(m_interval);
    else m_timer->stop();
}

// --- Image -------------------------------------------------------------------------------------------

Image::Image(rt::Component *owner, QWidget *parent) : ControlOf<QWidget>(owner, parent)
{
    setFocusPolicy(Qt::NoFocus);
    m_mouseClick = true;
}

bool Image::LoadFromBytes(const QByteArray &bytes)
{
    QImage img;
    // A failed decode clears the previous picture instead of keeping it.
    if (!img.loadFromData(bytes)) {
        m_image = QImage();
        update();
        return false;
    }
    m_image = img;
    update();
    return true;
}

void Image::paintEvent(QPaintEvent *)
{
    if (m_image.isNull()) return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    QSize size = m_image.size();
    if (m_stretch) {
        // With Stretch, the picture fills the widget, or fits it with the aspect ratio kept when
        // Proportional is set. Without Stretch, Proportional only shrinks pictures larger than the
        // widget. For example, 200x100 in a 100x100 widget becomes 100x50.
        size = m_proportional ? m_image.size().scaled(this->size(), Qt::KeepAspectRatio) : this->size();
    } else if (m_proportional && (size.width() > width() || size.height() > height())) {
        size = m_image.size().scaled(this->size(), Qt::KeepAspectRatio);
    }
    QPoint at(0, 0);
    // Centring uses the final size. A picture larger than the widget gets a negative offset and is
    // cropped equally on both sides, while the 100x50 example is drawn at (0, 25).
    if (m_center) at = QPoint((width() - size.width()) / 2, (height() - size.height()) / 2);
    p.drawImage(QRect(at, size), m_image);
}

} // namespace ui
