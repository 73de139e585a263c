#pragma once
// The message window: a title, a text and a confirm button, filled by the message window queue.

#include <functional>
#include <string>

#include "core/UIView.h"
#include "engine/Ref.h"
#include "engine/Text.h"
#include "game/ui/state/PageOwnership.h"

namespace Vexalo::UI {

// The common message window. It shows one message at a time and never closes itself: confirming runs the
// message's callback, and the queue's part of that callback shows the next message or hides the window.
class CommonConfirmWindow : public OstrelGameCore::Interface::UIView {
    VEXALO_COMPONENT(CommonConfirmWindow, OstrelGameCore::Interface::UIView)

public:
    // Whether the window is showing.
    bool IsEnabled() const override;
    // Shows or hides the window for the manager that owns it; showing on nobody's behalf is ignored.
    void EnablePage(OstrelGameCore::Interface::Manager* manager, bool enable) override;

    // Fills the window: the text with the run's names put in, the title as given, and the callback to run on
    // confirming (may be empty).
    void SetMessage(const std::string& content, const std::string& title, std::function<void()> onConfirmed);
    // The confirm button: the confirmation sound, then the message's callback.
    void Confirm();

private:
    // The window's visible part, shown and hidden with the window.
    Engine::Ref<Engine::GameObject> m_root;
    // The message's text.
    Engine::Ref<Engine::Text> m_text;
    // The message's title.
    Engine::Ref<Engine::Text> m_title;
    // Run when the player confirms the message shown.
    std::function<void()> m_onConfirmed;
    // The manager the window is showing for.
    UIState::PageOwnership m_manager = UIState::PageOwnership::RefusingNobody();
};

}  // namespace Vexalo::UI
