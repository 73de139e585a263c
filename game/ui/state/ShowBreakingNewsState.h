#pragma once
// The state of the news page: opened at the start of every day and from the bottom bar.

#include "game/ui/state/UIStateBase.h"

namespace Vexalo::UI::UIState {

// Opens the news page, filled with today's news, for as long as it runs.
class ShowBreakingNewsState : public UIStateBase {
protected:
    // Has the news manager fill and show the news page for this state.
    void OnStart() override;
    // Has the news manager hide the news page.
    void OnStop() override;
};

}  // namespace Vexalo::UI::UIState
