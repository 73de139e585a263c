/*
 * Compares two booleans, so with m_has false the answer is turned round: a skill that is held then
 * fails the condition.
 */
#include "game/script/Condition_Skill.h"

#include "engine/TypeBuilder.h"
#include "game/progression/SkillManager.h"

namespace Vexalo::Condition {

VEXALO_DEFINE_COMPONENT(Condition_Skill, type.Field("m_skillName", &Condition_Skill::m_skillName);
                        type.Field("m_has", &Condition_Skill::m_has))

bool Condition_Skill::IsTrue() { return Manager::SkillManager::Instance().Has(m_skillName) == m_has; }

}  // namespace Vexalo::Condition
