/*
 * Shows the film storage page on start and hides it on stop, as its owner; if the page is not
 * found, both do nothing.
 */
#include "game/ui/state/ManageFilmState.h"

#include "game/ui/FilmStorageUIPage.h"

namespace Vexalo::UI::UIState {

void ManageFilmState::OnStart() {
    if (!m_filmStorageUI) m_filmStorageUI = GetPage<FilmStorageUIPage>();
    if (FilmStorageUIPage* page = m_filmStorageUI.Get()) page->EnablePage(this, true);
}

void ManageFilmState::OnStop() {
    if (FilmStorageUIPage* page = m_filmStorageUI.Get()) page->EnablePage(this, false);
}

}  // namespace Vexalo::UI::UIState
