#pragma once
// The handlers of one notification of the advertising service, called in the order they were added.

#include <functional>
#include <utility>
#include <vector>

namespace Engine {

// Subscribers to one advert notification. Raising calls a copy of the list, so a handler may subscribe or
// start another load from inside its call.
template <class... Args>
class AdvertNotification {
public:
    // Adds a handler at the end of the list.
    void Subscribe(std::function<void(Args...)> handler) { m_handlers.push_back(std::move(handler)); }
    // Calls every handler in the order of subscription.
    void Raise(Args... args) const {
        std::vector<std::function<void(Args...)>> snapshot = m_handlers;
        for (const auto& handler : snapshot) {
            if (handler) handler(args...);
        }
    }
    // Drops every handler.
    void Clear() { m_handlers.clear(); }

private:
    // The handlers in order of subscription.
    std::vector<std::function<void(Args...)>> m_handlers;
};

}  // namespace Engine
