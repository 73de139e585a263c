#include "core/OrCondition.h"

#include "engine/TypeBuilder.h"

namespace OstrelGameCore::Common {

VEXALO_DEFINE_COMPONENT(OrCondition, type.Field("m_conditionA", &OrCondition::m_conditionA);
                        type.Field("m_conditionB", &OrCondition::m_conditionB))

bool OrCondition::IsTrue() {
    ConditionBase* a = m_conditionA.Get();
    ConditionBase* b = m_conditionB.Get();
    // A half-wired combinator passes without asking the operand it has, as an unset condition does.
    if (a == nullptr || b == nullptr) return true;
    return a->IsTrue() || b->IsTrue();
}

}  // namespace OstrelGameCore::Common
