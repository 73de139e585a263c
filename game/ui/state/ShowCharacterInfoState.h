#pragma once
// The state of the character's profile page, from the bottom bar (through the state manager) or the top bar.

#include "engine/Ref.h"
#include "game/ui/state/UIStateBase.h"

namespace Vexalo::UI {
class PersonalUIPage;
}

namespace Vexalo::UI::UIState {

// Opens the profile page for as long as it runs; the page's close button stops it.
class ShowCharacterInfoState : public UIStateBase {
protected:
    // Looks the profile page up and shows it for this state.
    void OnStart() override;
    // Hides the profile page.
    void OnStop() override;

private:
    // The profile page, looked up again at each start.
    Engine::Ref<PersonalUIPage> m_personalUI;
};

}  // namespace Vexalo::UI::UIState
