#pragma once
// The one queue of message windows: everything the game tells the player behind a confirm button.

#include <cstdint>
#include <functional>
#include <queue>
#include <string>

#include "core/Manager.h"
#include "engine/ProcessState.h"
#include "engine/Ref.h"
#include "game/ui/CommonConfirmWindow.h"
#include "game/ui/MilestoneConfirmWindow.h"

namespace Vexalo::Game {
class Milestone;
}

namespace Vexalo::Manager {

// Shows messages one at a time, first asked first shown. Confirming a message runs its caller's callback and
// only then shows the next message or closes the window, so a chain of steps that passes its own completion as
// the callback goes on once the player has confirmed. One per process, made after the scene's pages registered.
class ConfirmWindowManager : public OstrelGameCore::Interface::Manager {
public:
    // One message waiting in the queue (or showing).
    struct MessageObject {
        // Which window shows a message.
        enum class MessageType : std::int32_t { Common = 0, Milestone = 1 };

        // Which window shows it.
        MessageType messageType = MessageType::Common;
        // The milestone to show; only for Milestone messages.
        Game::Milestone* milestone = nullptr;
        // The window title.
        std::string title;
        // The text; only for Common messages.
        std::string content;
        // Run when the player confirms: the caller's callback, then the queue's advance.
        std::function<void()> onConfirmed;
    };

    // The queue, made on first use; it looks both windows up then.
    static ConfirmWindowManager& Instance();

    // Queues a message for the common window; `onConfirmed` may be empty. Dropped, callback and all, when the
    // scene has no common window.
    void ShowCommonMessage(const std::string& content, const std::string& title, std::function<void()> onConfirmed);
    // Queues a milestone reached for the milestone window, titled with the keyed milestone title.
    void ShowMilestoneMessage(Game::Milestone* milestone, std::function<void()> onConfirmed);

private:
    friend class Engine::Singleton<ConfirmWindowManager>;
    // Looks both windows up; the scene's pages must have registered.
    ConfirmWindowManager();

    // Adds a message to the queue and shows it at once when no window is showing.
    void Enqueue(MessageObject message);
    // Shows the message at the head of the queue in its window, hiding the other one.
    void ShowNext();
    // The advance after each confirmed message: the next message, or both windows hidden.
    void CloseWindow();
    // Whether a window is there and showing.
    static bool IsShowing(const UI::CommonConfirmWindow* window);

    // The common window page.
    Engine::Ref<UI::CommonConfirmWindow> m_window;
    // The milestone window page.
    Engine::Ref<UI::MilestoneConfirmWindow> m_milestoneWindow;
    // Messages waiting, the one showing excluded.
    std::queue<MessageObject> m_messageQueue;
};

}  // namespace Vexalo::Manager
