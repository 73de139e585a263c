#pragma once
// The one running page state of a run: the pages reached from the bottom bar go through it.

#include <memory>

#include "core/CallbackList.h"
#include "core/Manager.h"
#include "game/ui/state/UIStateBase.h"

namespace Vexalo::UI::UIState {

// Keeps at most one state running: going to a new state stops the one before. One per process.
class GameUIStateManager : public OstrelGameCore::Interface::Manager {
public:
    // The manager, made on first use.
    static GameUIStateManager& Instance();

    // Stops the running state, if any, then starts `next` as the running state.
    void GoTo(std::shared_ptr<UIStateBase> next);
    // Stops the running state, if any, leaving the manager idle.
    void Stop();
    // The running state, or null when idle.
    UIStateBase* GetRunningState() const { return m_runningState.get(); }

private:
    // Forgets the running state once it has stopped by any road (the manager, its page's close button).
    void OnStateStop();

    // The state started through the manager and not yet stopped.
    std::shared_ptr<UIStateBase> m_runningState;
    // The subscription to the running state's OnEnded.
    OstrelGameCore::Interface::CallbackList<>::Token m_stopSubscription = 0;
};

}  // namespace Vexalo::UI::UIState
