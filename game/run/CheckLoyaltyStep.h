#pragma once
// The third end-of-day step: every few days the audience's loyalty turns into subscribers gained or lost.

#include "game/run/EndDayStep.h"

namespace Vexalo::Game {

// On days that are a multiple of the tuning's checkLoyaltyPerDyas, settles the loyalty gathered since the last
// check against the base value and resets it, telling the player what it did to the subscribers.
class CheckLoyaltyStep : public EndDayStep {
public:
    // The settlement with its message; `onDone` at once when there is nothing to tell.
    void Process(std::function<void()> onDone) override;
    // Subscribers the loyalty settles into: (loyalty - base) percent of the subscribers, in single precision,
    // rounded half to even; negative for a loss.
    static int GetLoyaltyGain(int loyalty, int loyaltyBaseValue, int subs);
};

}  // namespace Vexalo::Game
