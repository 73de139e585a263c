#include "game/ui/state/ShowSettingState.h"

namespace Vexalo::UI::UIState {

void ShowSettingState::OnStart() {
    // GetPage<SettingUIPage>()->EnablePage(this, true) goes here (next: settings page).
}

void ShowSettingState::OnStop() {
    // GetPage<SettingUIPage>()->EnablePage(this, false) goes here (next: settings page).
}

}  // namespace Vexalo::UI::UIState
