#include "game/ui/state/ShowCharacterInfoState.h"

namespace Vexalo::UI::UIState {

void ShowCharacterInfoState::OnStart() {
    // m_personalUI = GetPage<PersonalUIPage>(), then m_personalUI->EnablePage(this, true), go here (next:
    // character pages).
}

void ShowCharacterInfoState::OnStop() {
    // m_personalUI->EnablePage(this, false) goes here (next: character pages).
}

}  // namespace Vexalo::UI::UIState
