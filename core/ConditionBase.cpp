#include "core/ConditionBase.h"

#include "engine/TypeBuilder.h"

namespace OstrelGameCore::Common {

VEXALO_DEFINE_COMPONENT(ConditionBase)

}  // namespace OstrelGameCore::Common
