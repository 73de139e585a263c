#include "game/ui/state/ShowBreakingNewsState.h"

namespace Vexalo::UI::UIState {

void ShowBreakingNewsState::OnStart() {
    // BreakingNewsManager::Instance().EnableBreakingNewsUI(this, true) goes here (next: breaking news).
}

void ShowBreakingNewsState::OnStop() {
    // BreakingNewsManager::Instance().EnableBreakingNewsUI(this, false) goes here (next: breaking news).
}

}  // namespace Vexalo::UI::UIState
