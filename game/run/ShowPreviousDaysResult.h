#pragma once
// The last end-of-day step: the day's takings in a message, then the day-ended scripted events.

#include <memory>

#include "game/run/EndDayStep.h"
#include "game/script/GameEventManager.h"

namespace Vexalo::Game {

// Shows the day's result at every end of day, also when nothing was earned; the chain goes on once the player
// has confirmed it and the day-ended events are over.
class ShowPreviousDaysResult : public EndDayStep {
public:
    // Queues the result message; `onDone` after its confirmation and the day-ended events.
    void Process(std::function<void()> onDone) override;

private:
    // The step's own event manager, for the day-ended events.
    std::shared_ptr<Manager::GameEventManager> m_gameEventManager = std::make_shared<Manager::GameEventManager>();
};

}  // namespace Vexalo::Game
