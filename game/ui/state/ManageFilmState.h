#pragma once
// The state of the film storage page, from the bottom bar and the tutorial.

#include "engine/Ref.h"
#include "game/ui/state/UIStateBase.h"

namespace Vexalo::UI {
class FilmStorageUIPage;
}

namespace Vexalo::UI::UIState {

// Opens the film storage page for as long as it runs; the state manager stops it.
class ManageFilmState : public UIStateBase {
protected:
    // Looks the film storage page up on the first start and shows it for this state.
    void OnStart() override;
    // Hides the film storage page.
    void OnStop() override;

private:
    // The film storage page, looked up at the first start and kept.
    Engine::Ref<FilmStorageUIPage> m_filmStorageUI;
};

}  // namespace Vexalo::UI::UIState
