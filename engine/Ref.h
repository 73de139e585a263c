#pragma once
// A weak handle to a scene object or component that knows when its target has been destroyed.

#include <memory>

#include "engine/Object.h"

namespace Engine {

// Weak handle: Get() is null once the target is destroyed (or when the handle is empty).
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT(google-explicit-constructor): a null handle reads naturally
    Ref(T* target) {        // NOLINT(google-explicit-constructor): handles are made from plain pointers
        if (target != nullptr) {
            m_token = static_cast<const Object*>(target)->LifeToken();
            m_target = target;
        }
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}  // NOLINT(google-explicit-constructor)

    T* Get() const { return (m_token && *m_token != nullptr) ? m_target : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }

private:
    std::shared_ptr<Object*> m_token;
    T* m_target = nullptr;
};

}  // namespace Engine
