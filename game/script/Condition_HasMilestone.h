#pragma once
// Whether the player has ever reached a milestone.

#include "core/ConditionBase.h"
#include "engine/Ref.h"
#include "game/script/Milestone.h"

namespace Vexalo::Condition {

// True when the player's lifetime list holds the milestone, in any run, with any character; false when the
// milestone is unset. Needs no run.
class Condition_HasMilestone : public OstrelGameCore::Common::ConditionBase {
    VEXALO_COMPONENT(Condition_HasMilestone, OstrelGameCore::Common::ConditionBase)

public:
    // Looks the milestone up in the profile now.
    bool IsTrue() override;

private:
    // The milestone asked about.
    Engine::Ref<Game::Milestone> m_milestone;
};

}  // namespace Vexalo::Condition
