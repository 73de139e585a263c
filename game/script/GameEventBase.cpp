#include "game/script/GameEventBase.h"

#include "engine/TypeBuilder.h"

namespace Vexalo::GameEvent {

VEXALO_DEFINE_STRUCT(GameEventBase::ResultData, type.Field("name", &GameEventBase::ResultData::name);
                     type.Field("weight", &GameEventBase::ResultData::weight);
                     type.Field("commands", &GameEventBase::ResultData::commands))

VEXALO_DEFINE_COMPONENT(GameEventBase, type.Field("m_condition", &GameEventBase::m_condition);
                        type.Field("m_triggerType", &GameEventBase::m_triggerType).Required();
                        type.Field("m_forceTrigger", &GameEventBase::m_forceTrigger);
                        type.Field("m_group", &GameEventBase::m_group))

bool GameEventBase::IsCanBeTriggered() const {
    OstrelGameCore::Common::ConditionBase* condition = m_condition.Get();
    return condition == nullptr || condition->IsTrue();
}

}  // namespace Vexalo::GameEvent
