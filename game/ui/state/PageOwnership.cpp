/*
 * Decides whether a page follows an EnablePage call: Accept changes the owner only after its tests
 * have passed, and StopOwner ends the owning state, whose closing call then releases the page.
 */
#include "game/ui/state/PageOwnership.h"

#include "game/ui/state/UIStateBase.h"

namespace Vexalo::UI::UIState {

PageOwnership PageOwnership::RefusingNobody() {
    PageOwnership rule;
    rule.m_refuseNobody = true;
    return rule;
}

bool PageOwnership::Accept(OstrelGameCore::Interface::Manager* manager, bool enable) {
    bool testClass = m_isOwnerClass != nullptr && (enable || m_testClassWhenDisabling);
    if (testClass && (manager == nullptr || !m_isOwnerClass(manager))) return false;
    if (enable && m_refuseNobody && manager == nullptr) return false;
    if (m_owner != nullptr && manager != m_owner) return false;
    if (enable) {
        m_owner = manager;
        auto* state = dynamic_cast<UIStateBase*>(manager);
        // For a state that no shared_ptr holds, lock() gives null; the page then remembers the
        // owner without keeping it alive.
        m_ownerState = state != nullptr ? state->weak_from_this().lock() : nullptr;
    } else {
        m_owner = nullptr;
        m_ownerState = nullptr;
    }
    return true;
}

void PageOwnership::StopOwner() {
    // The state keeps itself alive while it stops, though stopping makes the page drop its hold on it.
    if (auto* state = dynamic_cast<UIStateBase*>(m_owner)) state->Stop();
}

}  // namespace Vexalo::UI::UIState
