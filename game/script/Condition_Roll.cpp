/*
 * Passes on a random draw: with a chance of 30, 12.5 and 30 pass, 30.5 fails.
 */
#include "game/script/Condition_Roll.h"

#include "engine/Random.h"
#include "engine/TypeBuilder.h"

namespace Vexalo::Condition {

VEXALO_DEFINE_COMPONENT(Condition_Roll, type.Field("m_chance", &Condition_Roll::m_chance))

bool Condition_Roll::IsTrue() { return Engine::Random::Range(0.0f, 100.0f) <= m_chance; }

}  // namespace Vexalo::Condition
