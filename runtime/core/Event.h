#pragma once
// Event<Sig>: a handler slot as the forms use them (a method pointer of the original): it can be read,
// replaced, cleared, compared with another slot's handler and invoked. Invoking an empty slot does nothing.
#include <functional>
#include <memory>
#include <utility>

namespace rt {

template <typename Sig>
class Event;

template <typename R, typename... Args>
class Event<R(Args...)> {
public:
    using Function = std::function<R(Args...)>;

    Event() = default;
    template <typename F>
    Event(F f) { set(std::move(f)); }

    // Binds a member function; two slots bound to the same object and member compare equal.
    template <typename T>
    void bind(T *object, R (T::*member)(Args...)) {
        m_fn = std::make_shared<Function>([object, member](Args... a) -> R { return (object->*member)(std::forward<Args>(a)...); });
        m_object = object;
        m_member = memberKey(member);
    }
    template <typename F>
    void set(F f) {
        m_fn = std::make_shared<Function>(std::move(f));
        m_object = nullptr;
        m_member.clear();
    }
    void clear() { m_fn.reset(); m_object = nullptr; m_member.clear(); }
    bool assigned() const { return m_fn && *m_fn; }
    explicit operator bool() const { return assigned(); }

    R operator()(Args... args) const {
        if (!assigned()) {
            if constexpr (std::is_void_v<R>) return;
            else return R{};
        }
        return (*m_fn)(std::forward<Args>(args)...);
    }

    // Same handler: the same shared function object, or the same object and member.
    bool operator==(const Event &o) const {
        if (!assigned() || !o.assigned()) return assigned() == o.assigned();
        if (m_fn == o.m_fn) return true;
        return m_object && m_object == o.m_object && m_member == o.m_member;
    }

private:
    template <typename M>
    static std::string memberKey(M member) {
        return std::string(reinterpret_cast<const char *>(&member), sizeof member);
    }
    std::shared_ptr<Function> m_fn;
    const void *m_object = nullptr;
    std::string m_member;
};

} // namespace rt
