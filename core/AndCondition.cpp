#include "core/AndCondition.h"

#include "engine/TypeBuilder.h"

namespace OstrelGameCore::Common {

VEXALO_DEFINE_COMPONENT(AndCondition, type.Field("m_conditionA", &AndCondition::m_conditionA);
                        type.Field("m_conditionB", &AndCondition::m_conditionB))

bool AndCondition::IsTrue() {
    ConditionBase* a = m_conditionA.Get();
    ConditionBase* b = m_conditionB.Get();
    // A half-wired combinator passes without asking the operand it has, as an unset condition does.
    if (a == nullptr || b == nullptr) return true;
    return a->IsTrue() && b->IsTrue();
}

}  // namespace OstrelGameCore::Common
