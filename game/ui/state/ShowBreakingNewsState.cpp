/*
 * Opens and closes the news page through the news manager, naming this state as the one it is
 * shown for.
 */
#include "game/ui/state/ShowBreakingNewsState.h"

#include "game/film/BreakingNewsManager.h"

namespace Vexalo::UI::UIState {

void ShowBreakingNewsState::OnStart() {
    Vexalo::Manager::BreakingNewsManager::Instance().EnableBreakingNewsUI(this, true);
}

void ShowBreakingNewsState::OnStop() {
    Vexalo::Manager::BreakingNewsManager::Instance().EnableBreakingNewsUI(this, false);
}

}  // namespace Vexalo::UI::UIState
