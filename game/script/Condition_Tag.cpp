/*
 * Searches the current run's tags for an exact match and compares the finding with the authored
 * wish.
 */
#include "game/script/Condition_Tag.h"

#include <algorithm>

#include "engine/TypeBuilder.h"
#include "game/script/ScriptContext.h"

namespace Vexalo::Condition {

VEXALO_DEFINE_COMPONENT(Condition_Tag, type.Field("m_isContains", &Condition_Tag::m_isContains);
                        type.Field("m_tag", &Condition_Tag::m_tag))

bool Condition_Tag::IsTrue() {
    const auto& tags = ScriptContext::CurrentRun(*this).Tags;
    // With m_isContains false, an empty tag list passes.
    return (std::find(tags.begin(), tags.end(), m_tag) != tags.end()) == m_isContains;
}

}  // namespace Vexalo::Condition
