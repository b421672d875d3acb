#pragma once
// Menus: MenuItem (caption, shortcut, enabled, visible, checked, sub-items in order, OnClick), PopupMenu
// (shown on the context-menu request of its control or form) and MainMenu (the form's menu bar).
// Shortcuts are routed by the focus engine: a popup menu's shortcuts work while the focus is inside the
// control that owns it (or the form, for the form's menus), and only for enabled and visible items.
#include "ui/Types.h"

#include <QKeySequence>
#include <vector>

class QMenu;
class QMenuBar;

namespace ui {

class MenuItem : public rt::Component {
    RT_CLASS("TMenuItem", rt::Component)
public:
    explicit MenuItem(rt::Component *owner, MenuItem *parentItem = nullptr);
    ~MenuItem() override;

    QString Caption() const { return m_caption; }
    void SetCaption(const QString &c) { m_caption = c; }
    bool IsLine() const { return m_caption == QLatin1String("-"); }
    QKeySequence ShortCut() const { return m_shortcut; }
    void SetShortCut(const QKeySequence &k) { m_shortcut = k; }
    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool on) { m_enabled = on; }
    bool Visible() const { return m_visible; }
    void SetVisible(bool on) { m_visible = on; }
    bool Checked() const { return m_checked; }
    void SetChecked(bool on) { m_checked = on; }
    QString Hint() const { return m_hint; }
    void SetHint(const QString &h) { m_hint = h; }

    MenuItem *Parent() const { return m_parent; }
    int Count() const { return int(m_items.size()); }
    MenuItem *Items(int i) const { return m_items.at(size_t(i)); }
    // Position among the parent's items.
    int MenuIndex() const;
    void Add(MenuItem *item) { Insert(Count(), item); }
    void Insert(int index, MenuItem *item);
    void Remove(MenuItem *item);
    int IndexOf(const MenuItem *item) const;

    NotifyEvent OnClick;
    // Runs the handler (the original's Click: whatever the enabled state).
    void Click() { OnClick(this); }

    // Item (this or below) whose shortcut matches, enabled and visible along the chain; null otherwise.
    MenuItem *findShortCut(const QKeySequence &key);
    // Fills a Qt menu with the visible sub-items.
    void fill(QMenu *menu);

private:
    QString m_caption;
    QKeySequence m_shortcut;
    QString m_hint;
    bool m_enabled = true;
    bool m_visible = true;
    bool m_checked = false;
    MenuItem *m_parent = nullptr;
    std::vector<MenuItem *> m_items;
};

// Common part of the two menus: the root item.
class Menu : public rt::Component {
    RT_CLASS("TMenu", rt::Component)
public:
    explicit Menu(rt::Component *owner);
    MenuItem *Items() const { return m_root; }
    // Creates an item under parent (the root when null) owned by this menu's owner.
    MenuItem *AddItem(const QString &caption, const QKeySequence &shortcut = {}, MenuItem *parent = nullptr);
    // Runs the matching enabled and visible item; true when one ran.
    bool IsShortCut(const QKeySequence &key);

private:
    MenuItem *m_root;
};

class PopupMenu : public Menu {
    RT_CLASS("TPopupMenu", Menu)
public:
    using Menu::Menu;
    NotifyEvent OnPopup;
    // Shows the menu at a global position; returns after the user chose (or dismissed).
    void Popup(int x, int y);
};

class MainMenu : public Menu {
    RT_CLASS("TMainMenu", Menu)
public:
    using Menu::Menu;
    // Rebuilds a menu bar from the items.
    void fill(QMenuBar *bar);
};

} // namespace ui
