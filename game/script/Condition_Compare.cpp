/*
 * Resolves two integer sources through the script context and applies the chosen comparison to the
 * results.
 */
#include "game/script/Condition_Compare.h"

#include <string>

#include "engine/Barrier.h"
#include "engine/TypeBuilder.h"
#include "game/script/ScriptContext.h"

namespace Vexalo::Condition {

VEXALO_DEFINE_COMPONENT(Condition_Compare, type.Field("m_base", &Condition_Compare::m_base).Required();
                        type.Field("m_compareType", &Condition_Compare::m_compareType);
                        type.Field("m_compareTo", &Condition_Compare::m_compareTo).Required())

bool Condition_Compare::IsTrue() {
    const int base = ScriptContext::Ask(m_base, *this, "m_base");
    const int compareTo = ScriptContext::Ask(m_compareTo, *this, "m_compareTo");
    // With 1000 against 1000 all three pass; with 999 against 1000 only Less does. A strict "more
    // than 5" is therefore authored as More with 6.
    switch (m_compareType) {
        case CompareType::More: return base >= compareTo;
        case CompareType::Less: return base <= compareTo;
        case CompareType::Is: return base == compareTo;
    }
    // Each case returns, so only a number outside the enumeration gets here.
    throw Engine::NotImplementedError(Describe() + " has no compare type " +
                                      std::to_string(static_cast<int>(m_compareType)));
}

}  // namespace Vexalo::Condition
