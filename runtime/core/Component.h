#pragma once
// Component: the root of every object the forms are made of (name, owner, tag, owned components in
// creation order, found by name). Destroying an owner destroys what it owns; a component destroyed
// first (a widget deleted by its parent) leaves its owner's list by itself.
// ComponentRef<T>: a guarded reference that reads null once the component is destroyed.
#include <QString>
#include <memory>
#include <vector>

namespace rt {

class Component;

namespace detail {
struct ComponentLife {
    Component *object;
};
}

class Component {
public:
    explicit Component(Component *owner = nullptr);
    virtual ~Component();
    Component(const Component &) = delete;
    Component &operator=(const Component &) = delete;

    const QString &name() const { return m_name; }
    virtual void setName(const QString &name) { m_name = name; }
    Component *owner() const { return m_owner; }
    long long tag() const { return m_tag; }
    void setTag(long long tag) { m_tag = tag; }

    // Owned components in creation order.
    const std::vector<Component *> &components() const { return m_components; }
    int componentCount() const { return int(m_components.size()); }
    Component *component(int index) const { return m_components.at(size_t(index)); }
    // Direct owned component with this name, compared without case; null when absent.
    Component *findComponent(const QString &name) const;
    template <typename T>
    T *find(const QString &name) const { return dynamic_cast<T *>(findComponent(name)); }

    void insertComponent(Component *c);
    void removeComponent(Component *c);

    // The original class name ("TSpeedButton", "TF_Nota_Entrada_Novo") and the kind test on the chain
    // of original class names (descendants included).
    virtual QString className() const { return QStringLiteral("TComponent"); }
    virtual bool inheritsFrom(const QString &cls) const;

    std::shared_ptr<detail::ComponentLife> lifeToken() const { return m_life; }

protected:
    // Frees the owned components (last created first). Forms call it from their destructor so the
    // components go while the form is still whole.
    void destroyComponents();

private:
    QString m_name;
    Component *m_owner = nullptr;
    long long m_tag = 0;
    std::vector<Component *> m_components;
    std::shared_ptr<detail::ComponentLife> m_life;
};

// Declares className() and inheritsFrom() for a runtime or form class: RT_CLASS("TEdit", Base).
#define RT_CLASS(NAME, BASE)                                                                  \
public:                                                                                       \
    QString className() const override { return QStringLiteral(NAME); }                       \
    bool inheritsFrom(const QString &cls) const override                                      \
    {                                                                                         \
        return cls.compare(QStringLiteral(NAME), Qt::CaseInsensitive) == 0 || BASE::inheritsFrom(cls); \
    }                                                                                         \
                                                                                              \
private:

template <typename T>
class ComponentRef {
public:
    ComponentRef() = default;
    ComponentRef(T *p) { reset(p); }
    ComponentRef &operator=(T *p) { reset(p); return *this; }
    void reset(T *p = nullptr) {
        m_ptr = p;
        m_life = p ? static_cast<const Component *>(p)->lifeToken() : nullptr;
    }
    T *get() const { return (m_life && m_life->object) ? m_ptr : nullptr; }
    T *operator->() const { return get(); }
    T &operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    operator T *() const { return get(); }

private:
    T *m_ptr = nullptr;
    std::shared_ptr<detail::ComponentLife> m_life;
};

} // namespace rt
