#pragma once
// The state of the talent tree page, started directly from the title page.

#include "game/ui/state/UIStateBase.h"

namespace Vexalo::UI {
class TalentObject;
}

namespace Vexalo::UI::UIState {

// Opens the talent page with itself as the owner; the page's close button stops it.
class ShowTalentUIState : public UIStateBase {
public:
    // Hands a chosen talent to the page's confirmation panel.
    void SelectTalentObject(TalentObject* talent);

protected:
    // Opens the talent page for this state.
    void OnStart() override;
    // Closes the talent page.
    void OnStop() override;
};

}  // namespace Vexalo::UI::UIState
