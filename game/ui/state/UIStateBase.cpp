#include "game/ui/state/UIStateBase.h"

namespace Vexalo::UI::UIState {

void UIStateBase::Start() {
    // Opening the page may hand the state to the page, and a failing open may leave nobody holding it.
    std::shared_ptr<UIStateBase> keepAlive = weak_from_this().lock();
    OnStart();
    OnStarted.Invoke();
}

void UIStateBase::Stop(const std::shared_ptr<UIStateBase>& nextState) {
    // Closing the page and the manager forgetting the state may drop the last holders while this runs.
    std::shared_ptr<UIStateBase> keepAlive = weak_from_this().lock();
    OnStop();
    OnEnded.Invoke();
    if (nextState != nullptr) nextState->Start();
}

}  // namespace Vexalo::UI::UIState
