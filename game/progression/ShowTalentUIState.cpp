/*
 * Forwards this state's start, stop and chosen talent to the talent page, and does nothing in any
 * of the three when GetPage yields no page.
 */
#include "game/progression/ShowTalentUIState.h"

#include "game/progression/TalentUIPage.h"

namespace Vexalo::UI::UIState {

void ShowTalentUIState::OnStart() {
    if (auto* page = GetPage<TalentUIPage>()) page->EnablePage(this, true);
}

void ShowTalentUIState::OnStop() {
    if (auto* page = GetPage<TalentUIPage>()) page->EnablePage(this, false);
}

void ShowTalentUIState::SelectTalentObject(TalentObject* talent) {
    if (auto* page = GetPage<TalentUIPage>()) page->SelectTalentObject(talent);
}

}  // namespace Vexalo::UI::UIState
