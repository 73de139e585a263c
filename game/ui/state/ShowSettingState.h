#pragma once
// The state of the settings page, started directly from the title page.

#include "game/ui/state/UIStateBase.h"

namespace Vexalo::UI::UIState {

// Opens the settings page for as long as it runs; the page's close and force-end buttons stop it.
class ShowSettingState : public UIStateBase {
protected:
    // Shows the settings page for this state.
    void OnStart() override;
    // Hides the settings page.
    void OnStop() override;
};

}  // namespace Vexalo::UI::UIState
