/*
 * Shows the settings page as its owner on start and hides it on stop; without a page both do
 * nothing.
 */
#include "game/ui/state/ShowSettingState.h"

#include "game/ui/SettingUIPage.h"

namespace Vexalo::UI::UIState {

void ShowSettingState::OnStart() {
    if (auto* page = GetPage<SettingUIPage>()) page->EnablePage(this, true);
}

void ShowSettingState::OnStop() {
    if (auto* page = GetPage<SettingUIPage>()) page->EnablePage(this, false);
}

}  // namespace Vexalo::UI::UIState
