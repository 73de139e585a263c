#pragma once
// Either of two conditions: the combinator that lets authors join tests into trees.

#include "core/ConditionBase.h"
#include "engine/Ref.h"

namespace OstrelGameCore::Common {

// Asked afresh on every call: true when either operand is unset; otherwise A or B, B asked only when A fails.
class OrCondition : public ConditionBase {
    VEXALO_COMPONENT(OrCondition, ConditionBase)

public:
    // Evaluates the two operands now, A first.
    bool IsTrue() override;

private:
    // The first operand.
    Engine::Ref<ConditionBase> m_conditionA;
    // The second operand.
    Engine::Ref<ConditionBase> m_conditionB;
};

}  // namespace OstrelGameCore::Common
