#pragma once
// An event that acts at once: one of its weighted outcomes is drawn and its commands run.

#include <functional>
#include <vector>

#include "game/script/GameEventBase.h"

namespace Vexalo::GameEvent {

// An event with no panel.
class GameEvent_DoGameCommand : public GameEventBase {
    VEXALO_COMPONENT(GameEvent_DoGameCommand, GameEventBase)

public:
    // Draws an outcome and runs its commands, then `onCompleted`; an outcome without commands completes at once.
    void Do(std::function<void()> onCompleted);

private:
    // The weighted outcomes.
    std::vector<ResultData> m_results;
};

}  // namespace Vexalo::GameEvent
