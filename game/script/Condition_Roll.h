#pragma once
// A die roll: passes with an authored chance in percent.

#include "core/ConditionBase.h"

namespace Vexalo::Condition {

// Draws a real number from 0 to 100, both ends possible, afresh on every call; passes when it is at most the
// chance, so 100 or more always passes and below 0 never does.
class Condition_Roll : public OstrelGameCore::Common::ConditionBase {
    VEXALO_COMPONENT(Condition_Roll, OstrelGameCore::Common::ConditionBase)

public:
    // Rolls.
    bool IsTrue() override;

private:
    // The chance of passing, in percent.
    float m_chance = 0.0f;
};

}  // namespace Vexalo::Condition
