#pragma once
// Buttons, bars, pages and the rest: SpeedButton (never takes the focus; Click() runs the handler whatever
// Enabled), ToolBar and ToolButton (separators and dividers), PageControl and TabSheet, Timer, Image.
#include "ui/Control.h"

#include <QIcon>
#include <QTabWidget>
#include <QToolButton>

class QTimer;

namespace ui {

enum class ButtonLayout { GlyphLeft, GlyphRight, GlyphTop, GlyphBottom };

class SpeedButton : public ControlOf<QToolButton> {
    RT_CLASS("TSpeedButton", Control)
public:
    SpeedButton(rt::Component *owner, QWidget *parent);
    QString Caption() const { return m_caption; }
    // Caption with an '&' accelerator: Alt+letter clicks the button while its form is active.
    void SetCaption(const QString &c);
    QChar Accelerator() const { return acceleratorOf(m_caption); }
    bool Flat() const { return autoRaise(); }
    void SetFlat(bool on) { setAutoRaise(on); }
    void SetGlyph(const QIcon &icon);
    void SetLayout(ButtonLayout l);
    bool Down() const { return isChecked(); }
    void SetDown(bool on);
    void SetGroupIndex(int g);
    void SetAllowAllUp(bool on) { m_allowAllUp = on; }
    bool IsFocusTarget() const override { return false; }
    bool CanFocus() const override { return false; }

private:
    QString m_caption;
    int m_groupIndex = 0;
    bool m_allowAllUp = false;
};

enum class ToolButtonStyle { Button, Check, DropDown, Separator, Divider };

// A toolbar button (separators and dividers are blank gaps of their width).
class ToolButton : public ControlOf<QToolButton> {
    RT_CLASS("TToolButton", Control)
public:
    ToolButton(rt::Component *owner, QWidget *parent);
    void SetCaption(const QString &c);
    QString Caption() const { return m_caption; }
    void SetStyle(ToolButtonStyle s);
    ToolButtonStyle Style() const { return m_style; }
    void SetGlyph(const QIcon &icon) { setIcon(icon); }
    bool IsFocusTarget() const override { return false; }
    bool CanFocus() const override { return false; }

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    QString m_caption;
    ToolButtonStyle m_style = ToolButtonStyle::Button;
};

// Lays its visible controls side by side in the order of their Left, as the original toolbar does.
class ToolBar : public ControlOf<QWidget> {
    RT_CLASS("TToolBar", Control)
public:
    ToolBar(rt::Component *owner, QWidget *parent);
    void SetButtonWidth(int w) { m_buttonWidth = w; }
    void SetButtonHeight(int h) { m_buttonHeight = h; }
    int ButtonWidth() const { return m_buttonWidth; }
    int ButtonHeight() const { return m_buttonHeight; }
    void SetFlat(bool on) { m_flat = on; }
    // Re-lays the controls (call after moving or hiding some of them).
    void Arrange();
    bool IsFocusTarget() const override { return false; }

protected:
    bool event(QEvent *e) override;

private:
    int m_buttonWidth = 23;
    int m_buttonHeight = 22;
    bool m_flat = true;
    bool m_arranging = false;
};

class TabSheet;

class PageControl : public ControlOf<QTabWidget> {
    RT_CLASS("TPageControl", Control)
public:
    PageControl(rt::Component *owner, QWidget *parent);
    int PageCount() const { return int(m_pages.size()); }
    TabSheet *Pages(int i) const { return m_pages.at(size_t(i)); }
    TabSheet *ActivePage() const;
    // Shows the page without firing OnChange (as the original does for code).
    void SetActivePage(TabSheet *page);
    int ActivePageIndex() const;
    void SetActivePageIndex(int i);
    // Fired before the user switches pages; setting allow false keeps the current page.
    rt::Event<void(rt::Component *sender, bool &allow)> OnChanging;

    void addSheet(TabSheet *s);
    void removeSheet(TabSheet *s);
    void syncSheet(TabSheet *s);
    bool IsFocusTarget() const override { return false; }

private:
    std::vector<TabSheet *> m_pages;
    bool m_inCode = false;
    int m_last = -1;
};

class TabSheet : public ControlOf<QWidget> {
    RT_CLASS("TTabSheet", Control)
public:
    TabSheet(rt::Component *owner, PageControl *pageControl);
    ~TabSheet() override;
    PageControl *GetPageControl() const { return m_pc; }
    QString Caption() const { return m_caption; }
    void SetCaption(const QString &c);
    bool TabVisible() const { return m_tabVisible; }
    void SetTabVisible(bool on);
    int PageIndex() const;
    bool IsFocusTarget() const override { return false; }
    NotifyEvent OnShow;
    NotifyEvent OnHide;

protected:
    void showEvent(QShowEvent *e) override;
    void hideEvent(QHideEvent *e) override;

private:
    PageControl *m_pc;
    QString m_caption;
    bool m_tabVisible = true;
};

// Timer: OnTimer every Interval milliseconds while Enabled, inside the exception hook.
class Timer : public QObject, public rt::Component {
    Q_OBJECT
    RT_CLASS("TTimer", rt::Component)
public:
    explicit Timer(rt::Component *owner);
    int Interval() const { return m_interval; }
    void SetInterval(int ms);
    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool on);
    NotifyEvent OnTimer;

private:
    void update();
    QTimer *m_timer;
    int m_interval = 1000;
    bool m_enabled = true;
};

// Picture from bytes (BMP, JPEG, PNG, GIF), drawn stretched, centred or proportional.
class Image : public ControlOf<QWidget> {
    RT_CLASS("TImage", Control)
public:
    Image(rt::Component *owner, QWidget *parent);
    bool LoadFromBytes(const QByteArray &bytes);
    void SetPicture(const QImage &img) { m_image = img; update(); }
    const QImage &Picture() const { return m_image; }
    void Clear() { m_image = QImage(); update(); }
    void SetStretch(bool on) { m_stretch = on; update(); }
    void SetCenter(bool on) { m_center = on; update(); }
    void SetProportional(bool on) { m_proportional = on; update(); }
    bool IsFocusTarget() const override { return false; }

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    QImage m_image;
    bool m_stretch = false;
    bool m_center = false;
    bool m_proportional = false;
};

} // namespace ui
