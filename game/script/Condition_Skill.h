#pragma once
// Whether the player holds a skill, or lacks it.

#include <string>

#include "core/ConditionBase.h"

namespace Vexalo::Condition {

// True when holding the skill (a temporary skill of the run, any skill of the run's character, levels not yet
// reached included, or a talent skill) is what m_has asks.
class Condition_Skill : public OstrelGameCore::Common::ConditionBase {
    VEXALO_COMPONENT(Condition_Skill, OstrelGameCore::Common::ConditionBase)

public:
    // Asks the skill manager now.
    bool IsTrue() override;

private:
    // The skill's name.
    std::string m_skillName;
    // Whether the skill must be held (true) or must not be (false).
    bool m_has = true;
};

}  // namespace Vexalo::Condition
