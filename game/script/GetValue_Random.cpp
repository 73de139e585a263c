#include "game/script/GetValue_Random.h"

#include <limits>

#include "engine/Random.h"
#include "engine/TypeBuilder.h"
#include "game/script/ScriptContext.h"

namespace Vexalo::Mathematics {

VEXALO_DEFINE_COMPONENT(GetValue_Random, type.Field("m_min", &GetValue_Random::m_min).Required();
                        type.Field("m_max", &GetValue_Random::m_max).Required())

int GetValue_Random::GetValue() {
    const int min = ScriptContext::Ask(m_min, *this, "m_min");
    const int max = ScriptContext::Ask(m_max, *this, "m_max");
    // The engine's integer draw excludes its upper bound; the greatest int cannot be passed one past itself,
    // so that draw gives up its top value.
    const int end = max == std::numeric_limits<int>::max() ? max : max + 1;
    return Engine::Random::Range(min, end);
}

}  // namespace Vexalo::Mathematics
