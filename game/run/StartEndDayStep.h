#pragma once
// The first end-of-day step: the day's money, the day counter, and the subscribers skills may add by chance.

#include "game/run/EndDayStep.h"

namespace Vexalo::Game {

// Pays the day, moves the day forward, then gives the random bonus of the "GainRandomSubCount" skills with a
// message the player confirms before the next step.
class StartEndDayStep : public EndDayStep {
public:
    // Adds the money and the days, then the bonus; `onDone` at once, or once the bonus message is confirmed.
    void Process(std::function<void()> onDone) override;
};

}  // namespace Vexalo::Game
