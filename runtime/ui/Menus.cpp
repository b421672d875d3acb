/*
 * Keeps menu items as a tree of raw parent and child pointers, separate from component ownership,
 * and turns it into Qt menus when needed. fill() clears a QMenu and refills it from the visible
 * children each time it is about to show, so changed captions, states or items appear without an
 * explicit refresh. Clicks, popup handlers and shortcut hits all run through App().Run. Menu holds
 * a root item whose children are the top-level entries.
 */
#include "ui/Menus.h"

#include "ui/Application.h"

#include <QCursor>
#include <QMenu>
#include <QMenuBar>
#include <algorithm>

namespace ui {

// A new item with a parent item is appended at the end of that parent's list.
MenuItem::MenuItem(rt::Component *owner, MenuItem *parentItem) : rt::Component(owner)
{
    if (parentItem) parentItem->Add(this);
}

// Unlinks in both directions: children lose their back pointer but are not deleted here, and this
// item leaves its parent's list. Neither side then keeps a pointer to this item.
MenuItem::~MenuItem()
{
    for (MenuItem *i : m_items) i->m_parent = nullptr;
    if (m_parent) m_parent->Remove(this);
}

int MenuItem::MenuIndex() const { return m_parent ? m_parent->IndexOf(this) : -1; }

// The item is removed from its old parent first, so it sits in one list only. The index is
// clamped: on 3 items, Insert(99) appends at 3 and Insert(-1) puts the item first.
void MenuItem::Insert(int index, MenuItem *item)
{
    if (item->m_parent) item->m_parent->Remove(item);
    index = std::clamp(index, 0, Count());
    m_items.insert(m_items.begin() + index, item);
    item->m_parent = this;
}

// Does nothing when the item is not a child of this one.
void MenuItem::Remove(MenuItem *item)
{
    auto it = std::find(m_items.begin(), m_items.end(), item);
    if (it == m_items.end()) return;
    m_items.erase(it);
    item->m_parent = nullptr;
}

int MenuItem::IndexOf(const MenuItem *item) const
{
    auto it = std::find(m_items.begin(), m_items.end(), item);
    return it == m_items.end() ? -1 : int(it - m_items.begin());
}

// Searches depth-first in item order and returns the first match. A disabled or hidden item blocks
// its whole subtree. Only items without sub-items can match, because an item with sub-items opens
// a submenu.
MenuItem *MenuItem::findShortCut(const QKeySequence &key)
{
    if (!m_enabled || !m_visible) return nullptr;
    if (!m_shortcut.isEmpty() && m_shortcut == key && m_items.empty()) return this;
    for (MenuItem *i : m_items)
        if (MenuItem *hit = i->findShortCut(key)) return hit;
    return nullptr;
}

void MenuItem::fill(QMenu *menu)
{
    menu->clear();
    for (MenuItem *item : m_items) {
        if (!item->m_visible) continue;
        if (item->IsLine()) {
            menu->addSeparator();
            continue;
        }
        if (!item->m_items.empty()) {
            QMenu *sub = menu->addMenu(item->m_caption);
            sub->setEnabled(item->m_enabled);
            // Each submenu is refilled from its item whenever it is about to show.
            QObject::connect(sub, &QMenu::aboutToShow, sub, [item, sub] { item->fill(sub); });
            continue;
        }
        QAction *a = menu->addAction(item->m_caption);
        a->setEnabled(item->m_enabled);
        // An action is checkable only while its item is checked, so unchecked items show no check
        // box.
        a->setCheckable(item->m_checked);
        a->setChecked(item->m_checked);
        a->setToolTip(item->m_hint);
        // the form routes shortcuts itself; the text only shows them
        if (!item->m_shortcut.isEmpty()) a->setText(item->m_caption + QLatin1Char('\t') + item->m_shortcut.toString(QKeySequence::NativeText));
        // The lambda holds a ComponentRef rather than the raw pointer, and it runs Click only when
        // get() returns an item.
        rt::ComponentRef<MenuItem> ref(item);
        QObject::connect(a, &QAction::triggered, a, [ref] {
            if (MenuItem *i = ref.get()) App().Run([i] { i->Click(); }, i);
        });
    }
}

Menu::Menu(rt::Component *owner) : rt::Component(owner), m_root(new MenuItem(this)) {}

MenuItem *Menu::AddItem(const QString &caption, const QKeySequence &shortcut, MenuItem *parent)
{
    // The new item is owned by this menu's owner, or by the menu itself when there is none. It is
    // linked under the root when parent is null.
    auto *item = new MenuItem(owner() ? owner() : this, parent ? parent : m_root);
    item->SetCaption(caption);
    item->SetShortCut(shortcut);
    return item;
}

// Tries the top-level items in order and stops at the first hit. The hit's Click runs through
// App().Run.
bool Menu::IsShortCut(const QKeySequence &key)
{
    MenuItem *item = nullptr;
    for (int i = 0; i < m_root->Count() && !item; ++i) item = m_root->Items(i)->findShortCut(key);
    if (!item) return false;
    App().Run([item] { item->Click(); }, item);
    return true;
}

void PopupMenu::Popup(int x, int y)
{
    // OnPopup runs first; when App().Run returns false, no menu is shown. exec() blocks, and a
    // chosen action's click runs before Popup returns.
    if (!App().Run([this] { OnPopup(this); }, this)) return;
    QMenu menu;
    Items()->fill(&menu);
    menu.exec(QPoint(x, y));
}

// Each visible top-level item becomes a bar menu. It is filled now so it has content at once, and
// filled again before every show.
void MainMenu::fill(QMenuBar *bar)
{
    bar->clear();
    for (int i = 0; i < Items()->Count(); ++i) {
        MenuItem *top = Items()->Items(i);
        if (!top->Visible()) continue;
        QMenu *m = bar->addMenu(top->Caption());
        m->setEnabled(top->Enabled());
        QObject::connect(m, &QMenu::aboutToShow, m, [top, m] { top->fill(m); });
        top->fill(m);
    }
}

} // namespace ui
