/*
 * Keeps an ownership tree. Each component holds its owner and a list of what it owns in insertion
 * order, and a shared life record lets ComponentRef tell when the object is gone. The destructor
 * marks that record first, then deletes the owned components, then leaves its owner's list.
 * insertComponent moves a component from its old owner to the new one.
 */
#include "core/Component.h"

#include <algorithm>

namespace rt {

Component::Component(Component *owner) : m_life(std::make_shared<detail::ComponentLife>(detail::ComponentLife{this}))
{
    if (owner) owner->insertComponent(this);
}

Component::~Component()
{
    // Done first, so any ComponentRef to this object already reads null while its children are
    // torn down.
    m_life->object = nullptr;
    destroyComponents();
    if (m_owner) m_owner->removeComponent(this);
}

void Component::destroyComponents()
{
    // deleting one component may delete others (a widget's children): take them one at a time
    while (!m_components.empty()) {
        Component *c = m_components.back();
        // The owner link is cleared before delete, so the child's destructor does not call back
        // into removeComponent on this list.
        c->m_owner = nullptr;
        m_components.pop_back();
        delete c;
    }
}

Component *Component::findComponent(const QString &name) const
{
    if (name.isEmpty()) return nullptr;
    // With duplicate names, the earliest inserted wins; an empty name never matches.
    for (Component *c : m_components)
        if (c->m_name.compare(name, Qt::CaseInsensitive) == 0) return c;
    return nullptr;
}

void Component::insertComponent(Component *c)
{
    // Inserting into the current owner again does nothing, so a component is never listed twice.
    if (!c || c->m_owner == this) return;
    if (c->m_owner) c->m_owner->removeComponent(c);
    c->m_owner = this;
    m_components.push_back(c);
}

void Component::removeComponent(Component *c)
{
    auto it = std::find(m_components.begin(), m_components.end(), c);
    if (it != m_components.end()) {
        m_components.erase(it);
        c->m_owner = nullptr;
    }
}

bool Component::inheritsFrom(const QString &cls) const
{
    // Ends the chain that RT_CLASS builds, one name per level.
    return cls.compare(QStringLiteral("TComponent"), Qt::CaseInsensitive) == 0 ||
           cls.compare(QStringLiteral("TPersistent"), Qt::CaseInsensitive) == 0 ||
           cls.compare(QStringLiteral("TObject"), Qt::CaseInsensitive) == 0;
}

} // namespace rt
