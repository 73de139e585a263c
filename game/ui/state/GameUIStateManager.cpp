/*
 * Runs one state at a time: GoTo first stops the current state, whose OnEnded makes OnStateStop
 * forget it, and then holds, subscribes to and starts the next.
 */
#include "game/ui/state/GameUIStateManager.h"

#include <utility>

#include "engine/Log.h"
#include "engine/ProcessState.h"

namespace Vexalo::UI::UIState {

GameUIStateManager& GameUIStateManager::Instance() { return Engine::Singleton<GameUIStateManager>::Instance(); }

void GameUIStateManager::GoTo(std::shared_ptr<UIStateBase> next) {
    Stop();
    if (next == nullptr) {
        Engine::Log::Error("[GameUIStateManager] GoTo was given no state; nothing runs now");
        return;
    }
    m_runningState = std::move(next);
    // Subscribed before Start, so that a state stopped while it is still starting is forgotten
    // too.
    m_stopSubscription = m_runningState->OnEnded.Subscribe([this] { OnStateStop(); });
    m_runningState->Start();
}

void GameUIStateManager::Stop() {
    if (m_runningState != nullptr) m_runningState->Stop();
}

void GameUIStateManager::OnStateStop() {
    if (m_runningState == nullptr) return;
    // A forgotten state that somehow stopped again must not make the manager forget its successor.
    m_runningState->OnEnded.Unsubscribe(m_stopSubscription);
    m_runningState = nullptr;
}

}  // namespace Vexalo::UI::UIState
