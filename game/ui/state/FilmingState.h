#pragma once
// The state of the filming page, from the bottom bar and the tutorial.

#include "engine/Ref.h"
#include "game/ui/state/UIStateBase.h"

namespace Vexalo::UI {
class FilmingUIPage;
}

namespace Vexalo::UI::UIState {

// Opens the filming page for as long as it runs; the state manager stops it.
class FilmingState : public UIStateBase {
protected:
    // Looks the filming page up on the first start and shows it for this state.
    void OnStart() override;
    // Hides the filming page.
    void OnStop() override;

private:
    // The filming page, looked up at the first start and kept.
    Engine::Ref<FilmingUIPage> m_filmingUI;
};

}  // namespace Vexalo::UI::UIState
