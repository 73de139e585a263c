#include "game/ui/state/FilmingState.h"

namespace Vexalo::UI::UIState {

void FilmingState::OnStart() {
    // When m_filmingUI is empty, m_filmingUI = GetPage<FilmingUIPage>(); then m_filmingUI->EnablePage(this, true),
    // go here (next: filming pages).
}

void FilmingState::OnStop() {
    // m_filmingUI->EnablePage(this, false) goes here (next: filming pages).
}

}  // namespace Vexalo::UI::UIState
