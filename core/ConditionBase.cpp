/*
 * Lets an owner test an optional condition, running its virtual IsTrue inside the barrier so that
 * a throw becomes a false result.
 */
#include "core/ConditionBase.h"

#include "engine/Barrier.h"
#include "engine/TypeBuilder.h"

namespace OstrelGameCore::Common {

VEXALO_DEFINE_COMPONENT(ConditionBase)

bool ConditionBase::Holds(ConditionBase* condition) {
    if (condition == nullptr) return true;
    bool holds = false;
    if (!Engine::Barrier::Run(condition, "IsTrue", [&] { holds = condition->IsTrue(); })) return false;
    return holds;
}

}  // namespace OstrelGameCore::Common
