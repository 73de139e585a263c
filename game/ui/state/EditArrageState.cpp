#include "game/ui/state/EditArrageState.h"

#include "game/run/GameManager.h"
#include "game/run/GameUtility.h"
#include "game/ui/ArrangeObject.h"
#include "game/ui/ArrangeUIPage.h"
#include "game/ui/DownUIPage.h"
#include "game/ui/StartGameUIPage.h"
#include "game/ui/TopUIPage.h"

namespace Vexalo::UI::UIState {

namespace {

// Outside a run the room is opened from the title page, which it covers while it is open.
bool NoRunInProgress() {
    const Manager::GameManager* game = Manager::GameManager::Existing();
    return game == nullptr || game->CurrentGame() == nullptr;
}

}  // namespace

void EditArrageState::OnStart() {
    if (auto* page = GetPage<ArrangeUIPage>()) page->EnablePage(this, true);
    Refresh();
    if (auto* page = GetPage<ArrangeUIPage>()) page->ShowSubPage(0);
    if (NoRunInProgress()) {
        if (auto* title = GetPage<StartGameUIPage>()) title->EnablePage(this, false);
    }
    if (auto* bottomBar = GetPage<DownUIPage>()) bottomBar->EnablePage(this, false);
    if (auto* topBar = GetPage<TopUIPage>()) topBar->EnablePage(this, false);
}

void EditArrageState::OnStop() {
    if (auto* page = GetPage<ArrangeUIPage>()) page->EnablePage(this, false);
    if (NoRunInProgress()) {
        if (auto* title = GetPage<StartGameUIPage>()) title->EnablePage(this, true);
    }
    if (auto* bottomBar = GetPage<DownUIPage>()) bottomBar->EnablePage(this, true);
    if (auto* topBar = GetPage<TopUIPage>()) topBar->EnablePage(this, true);
    GameUtility::SavePlayer();
}

void EditArrageState::Refresh() {
    // A decoration keeps the state it was refreshed by; a state made on the stack hands it none, and the
    // decoration then makes its own.
    auto self = std::dynamic_pointer_cast<EditArrageState>(weak_from_this().lock());
    for (ArrangeObject* decoration : GetViews<ArrangeObject>()) decoration->Refresh(self);
    if (auto* page = GetPage<ArrangeUIPage>()) page->UpdateUI();
}

void EditArrageState::ShowSelecter(bool enable) {
    if (auto* page = GetPage<ArrangeUIPage>()) page->ShowSelecter(enable);
}

void EditArrageState::SetArrage(bool atRightPos, const std::shared_ptr<Engine::Sprite>& sprite) {
    if (auto* page = GetPage<ArrangeUIPage>()) page->SetArrage(atRightPos, sprite);
}

void EditArrageState::SetWallArrage(const std::shared_ptr<Engine::Sprite>& sprite, int pos) {
    if (auto* page = GetPage<ArrangeUIPage>()) page->SetWallArrage(sprite, pos);
}

void EditArrageState::SetWall(const std::shared_ptr<Engine::Sprite>& sprite) {
    if (auto* page = GetPage<ArrangeUIPage>()) page->SetWall(sprite);
}

}  // namespace Vexalo::UI::UIState
