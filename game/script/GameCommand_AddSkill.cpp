/*
 * Hands the authored skill name to the skill manager as a temporary skill, then reports completion
 * in the same call, with no message shown.
 */
#include "game/script/GameCommand_AddSkill.h"

#include "engine/TypeBuilder.h"
#include "game/progression/SkillManager.h"

namespace Vexalo::GameCommand {

VEXALO_DEFINE_COMPONENT(GameCommand_AddSkill, type.Field("m_skillName", &GameCommand_AddSkill::m_skillName))

void GameCommand_AddSkill::Process(std::function<void()> onCompleted) {
    Manager::SkillManager::Instance().AddTempSkill(m_skillName);
    if (onCompleted) onCompleted();
}

}  // namespace Vexalo::GameCommand
