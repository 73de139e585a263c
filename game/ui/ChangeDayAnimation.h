#pragma once
// The effect between two days: the days left in the stage counting down by one.

#include "engine/Ref.h"
#include "engine/Text.h"
#include "game/ui/GeneralAnimationEventBoardcaster.h"

namespace Vexalo::UI {

// The day-change effect, taken from the effect pool by the run manager, refreshed, then played with the start
// of the new day as its end.
class ChangeDayAnimation : public GeneralAnimationEventBoardcaster {
    VEXALO_COMPONENT(ChangeDayAnimation, GeneralAnimationEventBoardcaster)

public:
    // Plays the day-change sound and shows the days left before (N + 1) and after (N) the change, N being the
    // current stage's end day less the run's day.
    void Refresh();

private:
    // The days left before the change.
    Engine::Ref<Engine::Text> m_preDayText;
    // The days left now.
    Engine::Ref<Engine::Text> m_nowDayText;
};

}  // namespace Vexalo::UI
