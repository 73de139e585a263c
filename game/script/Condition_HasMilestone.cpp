/*
 * Answers from the player's profile rather than the run, by searching its achieved milestones for
 * the authored one.
 */
#include "game/script/Condition_HasMilestone.h"

#include <algorithm>

#include "engine/TypeBuilder.h"
#include "game/data/PlayerManager.h"

namespace Vexalo::Condition {

VEXALO_DEFINE_COMPONENT(Condition_HasMilestone, type.Field("m_milestone", &Condition_HasMilestone::m_milestone))

bool Condition_HasMilestone::IsTrue() {
    const Game::Milestone* milestone = m_milestone.Get();
    const Data::PlayerData* player = Manager::PlayerManager::Instance().Player();
    // With no profile loaded the answer is also false, not an error.
    if (milestone == nullptr || player == nullptr) return false;
    const std::vector<std::string>& achieved = player->AchievedMilestoneUIDs;
    // Matched by UID, the form in which the profile keeps milestones.
    return std::find(achieved.begin(), achieved.end(), milestone->GetUID()) != achieved.end();
}

}  // namespace Vexalo::Condition
