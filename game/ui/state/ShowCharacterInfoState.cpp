/*
 * Looks the profile page up afresh at each start and hides that same page on stop; without a page
 * both do nothing.
 */
#include "game/ui/state/ShowCharacterInfoState.h"

#include "game/ui/PersonalUIPage.h"

namespace Vexalo::UI::UIState {

void ShowCharacterInfoState::OnStart() {
    m_personalUI = GetPage<PersonalUIPage>();
    if (PersonalUIPage* page = m_personalUI.Get()) page->EnablePage(this, true);
}

void ShowCharacterInfoState::OnStop() {
    if (PersonalUIPage* page = m_personalUI.Get()) page->EnablePage(this, false);
}

}  // namespace Vexalo::UI::UIState
