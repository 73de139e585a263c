/*
 * Compares the authored id with the character of the run that the script context supplies, asked
 * afresh on each call.
 */
#include "game/script/Condition_IsCharacter.h"

#include "engine/TypeBuilder.h"
#include "game/script/ScriptContext.h"

namespace Vexalo::Condition {

VEXALO_DEFINE_COMPONENT(Condition_IsCharacter, type.Field("m_sourceID", &Condition_IsCharacter::m_sourceID))

bool Condition_IsCharacter::IsTrue() { return ScriptContext::CurrentRun(*this).Character == m_sourceID; }

}  // namespace Vexalo::Condition
