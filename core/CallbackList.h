#pragma once
// A list of callbacks raised together, in the order of subscription.

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace OstrelGameCore::Interface {

// Subscribers to one event. Raising calls a snapshot of the list, so a subscriber may subscribe or
// unsubscribe from inside its call; the change applies from the next raise.
template <class... Args>
class CallbackList {
public:
    // Identifies one subscription, for unsubscribing (callbacks cannot be compared).
    using Token = std::uint64_t;

    // Adds a callback at the end of the list; returns the token that removes it again.
    Token Subscribe(std::function<void(Args...)> callback) {
        Token token = ++m_lastToken;
        m_entries.push_back({token, std::move(callback)});
        return token;
    }
    // Removes a subscription; an unknown token does nothing.
    void Unsubscribe(Token token) {
        std::erase_if(m_entries, [token](const Entry& e) { return e.token == token; });
    }
    // Calls every subscriber in the order of subscription.
    void Invoke(Args... args) const {
        std::vector<Entry> snapshot = m_entries;
        for (const Entry& e : snapshot) {
            if (e.callback) e.callback(args...);
        }
    }
    // The number of subscriptions.
    std::size_t Count() const { return m_entries.size(); }
    // Drops every subscription.
    void Clear() { m_entries.clear(); }

private:
    // One subscription.
    struct Entry {
        Token token;
        std::function<void(Args...)> callback;
    };
    // The subscriptions in order.
    std::vector<Entry> m_entries;
    // The last token handed out.
    Token m_lastToken = 0;
};

}  // namespace OstrelGameCore::Interface
