/*
 * Feeds two windows from one queue. Enqueue wraps the caller's callback so that confirming also
 * calls CloseWindow, which either has ShowNext put up the next message or hides both windows. The
 * queue therefore moves on only through that wrapped callback, and a window must run it for later
 * messages to appear.
 */
#include "game/run/ConfirmWindowManager.h"

#include <utility>

#include "engine/Log.h"
#include "engine/ProcessState.h"
#include "game/data/Const.h"
#include "game/script/Milestone.h"

namespace Vexalo::Manager {

ConfirmWindowManager& ConfirmWindowManager::Instance() { return Engine::Singleton<ConfirmWindowManager>::Instance(); }

ConfirmWindowManager::ConfirmWindowManager()
    : m_window(GetPage<UI::CommonConfirmWindow>()), m_milestoneWindow(GetPage<UI::MilestoneConfirmWindow>()) {}

void ConfirmWindowManager::ShowCommonMessage(const std::string& content, const std::string& title,
                                             std::function<void()> onConfirmed) {
    MessageObject message;
    message.messageType = MessageObject::MessageType::Common;
    message.title = title;
    message.content = content;
    message.onConfirmed = std::move(onConfirmed);
    Enqueue(std::move(message));
}

void ConfirmWindowManager::ShowMilestoneMessage(Game::Milestone* milestone, std::function<void()> onConfirmed) {
    MessageObject message;
    message.messageType = MessageObject::MessageType::Milestone;
    message.milestone = milestone;
    message.title = Data::Const::Instance().GetConstString("CONFIRM_TITLE_MILESTONE");
    message.onConfirmed = std::move(onConfirmed);
    Enqueue(std::move(message));
}

void ConfirmWindowManager::Enqueue(MessageObject message) {
    // Without the common window nothing could ever be confirmed; the caller's chain stops here.
    if (!m_window) return;
    // The caller's callback runs before the advance. A message it queues while the window is still
    // enabled just joins the queue, and CloseWindow then shows it in turn.
    message.onConfirmed = [this, callback = std::move(message.onConfirmed)] {
        if (callback) callback();
        CloseWindow();
    };
    m_messageQueue.push(std::move(message));
    if (!IsShowing(m_window.Get()) && !IsShowing(m_milestoneWindow.Get())) ShowNext();
}

void ConfirmWindowManager::ShowNext() {
    if (m_messageQueue.empty() || !m_window) return;
    // Taken off the queue before it is shown, so an empty queue in CloseWindow means that nothing
    // follows the message on screen.
    MessageObject message = std::move(m_messageQueue.front());
    m_messageQueue.pop();
    UI::MilestoneConfirmWindow* milestoneWindow = m_milestoneWindow.Get();
    if (message.messageType == MessageObject::MessageType::Milestone && milestoneWindow == nullptr) {
        // A scene without the milestone window still tells the player, in the common window.
        Engine::Log::Error(
            "[ConfirmWindowManager] no MilestoneConfirmWindow; the milestone is shown in the common window");
        message.messageType = MessageObject::MessageType::Common;
    }
    if (message.messageType == MessageObject::MessageType::Common) {
        if (IsShowing(milestoneWindow)) milestoneWindow->EnablePage(this, false);
        // The text is set before the window is enabled, so it does not open with the previous
        // message. A window that is already up only has its text replaced.
        m_window->SetMessage(message.content, message.title, std::move(message.onConfirmed));
        if (!IsShowing(m_window.Get())) m_window->EnablePage(this, true);
        return;
    }
    if (IsShowing(m_window.Get())) m_window->EnablePage(this, false);
    const Game::Milestone* milestone = message.milestone;
    // The milestone window is not null here, since a missing one has turned the message into a
    // common one above. A null milestone still shows the title with an empty text, and keeps its
    // callback so the caller's chain can go on.
    milestoneWindow->SetMessage(milestone != nullptr ? milestone->GetUnlockDescription() : std::string(), message.title,
                                std::move(message.onConfirmed));
    if (milestone != nullptr) {
        milestoneWindow->SetTitle(milestone->GetTitle());
        milestoneWindow->SetShortTitle(milestone->GetShortTitle());
        milestoneWindow->SetUnLockImage(milestone->GetUnlockSprite());
    }
    if (!IsShowing(milestoneWindow)) milestoneWindow->EnablePage(this, true);
}

void ConfirmWindowManager::CloseWindow() {
    // With messages left, the window is not closed first: two common messages in a row swap texts
    // in the open window.
    if (!m_messageQueue.empty()) {
        ShowNext();
        return;
    }
    if (m_window) m_window->EnablePage(this, false);
    if (m_milestoneWindow) m_milestoneWindow->EnablePage(this, false);
}

// Accepts null, so a window the scene lacks counts as not showing.
bool ConfirmWindowManager::IsShowing(const UI::CommonConfirmWindow* window) {
    return window != nullptr && window->IsEnabled();
}

}  // namespace Vexalo::Manager
