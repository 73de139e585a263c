#include "game/ui/state/EditArrageState.h"

#include "game/run/GameUtility.h"
#include "game/ui/DownUIPage.h"
#include "game/ui/StartGameUIPage.h"
#include "game/ui/TopUIPage.h"

namespace Vexalo::UI::UIState {

void EditArrageState::OnStart() {
    // GetPage<ArrangeUIPage>()->EnablePage(this, true) goes here (next: room arrangement).
    Refresh();
    // GetPage<ArrangeUIPage>()->ShowSubPage(0) goes here (next: room arrangement).
    // Outside a run the room is opened from the title page, which it covers. The run manager's test "no run in
    // progress" guards this (next: run and day cycle); until runs exist there never is one.
    if (auto* title = GetPage<StartGameUIPage>()) title->EnablePage(this, false);
    if (auto* bottomBar = GetPage<DownUIPage>()) bottomBar->EnablePage(this, false);
    if (auto* topBar = GetPage<TopUIPage>()) topBar->EnablePage(this, false);
}

void EditArrageState::OnStop() {
    // GetPage<ArrangeUIPage>()->EnablePage(this, false) goes here (next: room arrangement).
    // The run manager's test "no run in progress" guards this too (next: run and day cycle).
    if (auto* title = GetPage<StartGameUIPage>()) title->EnablePage(this, true);
    if (auto* bottomBar = GetPage<DownUIPage>()) bottomBar->EnablePage(this, true);
    if (auto* topBar = GetPage<TopUIPage>()) topBar->EnablePage(this, true);
    GameUtility::SavePlayer();
}

void EditArrageState::Refresh() {
    // For every GetViews<ArrangeObject>(), Refresh(this); then GetPage<ArrangeUIPage>()->UpdateUI(), go here
    // (next: room arrangement).
}

void EditArrageState::ShowSelecter(bool) {
    // GetPage<ArrangeUIPage>()->ShowSelecter(enable) goes here (next: room arrangement).
}

void EditArrageState::SetArrage(bool, const std::shared_ptr<Engine::Sprite>&) {
    // GetPage<ArrangeUIPage>()->SetArrage(atRightPos, sprite) goes here (next: room arrangement).
}

void EditArrageState::SetWallArrage(const std::shared_ptr<Engine::Sprite>&, int) {
    // GetPage<ArrangeUIPage>()->SetWallArrage(sprite, pos) goes here (next: room arrangement).
}

void EditArrageState::SetWall(const std::shared_ptr<Engine::Sprite>&) {
    // GetPage<ArrangeUIPage>()->SetWall(sprite) goes here (next: room arrangement).
}

}  // namespace Vexalo::UI::UIState
