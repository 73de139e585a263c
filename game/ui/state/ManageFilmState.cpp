#include "game/ui/state/ManageFilmState.h"

namespace Vexalo::UI::UIState {

void ManageFilmState::OnStart() {
    // When m_filmStorageUI is empty, m_filmStorageUI = GetPage<FilmStorageUIPage>(); then
    // m_filmStorageUI->EnablePage(this, true), go here (next: film storage page).
}

void ManageFilmState::OnStop() {
    // m_filmStorageUI->EnablePage(this, false) goes here (next: film storage page).
}

}  // namespace Vexalo::UI::UIState
