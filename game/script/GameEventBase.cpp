#include "game/script/GameEventBase.h"

#include "engine/Barrier.h"
#include "engine/TypeBuilder.h"

namespace Vexalo::GameEvent {

VEXALO_DEFINE_STRUCT(GameEventBase::ResultData, type.Field("name", &GameEventBase::ResultData::name);
                     type.Field("weight", &GameEventBase::ResultData::weight);
                     type.Field("commands", &GameEventBase::ResultData::commands))

VEXALO_DEFINE_COMPONENT(GameEventBase, type.Field("m_condition", &GameEventBase::m_condition);
                        type.Field("m_triggerType", &GameEventBase::m_triggerType).Required();
                        type.Field("m_forceTrigger", &GameEventBase::m_forceTrigger);
                        type.Field("m_group", &GameEventBase::m_group); type.Check(&GameEventBase::CheckAuthored))

void GameEventBase::CheckAuthored(Engine::LoadContext& ctx) const {
    if (ctx.Loaded == nullptr) return;
    const std::string& name = GetGameObject().GetName();
    for (const Engine::Component* other : *ctx.Loaded) {
        if (other == this) return;
        const auto* event = dynamic_cast<const GameEventBase*>(other);
        if (event != nullptr && event->GetGameObject().GetName() == name) {
            ctx.Error("the event name \"" + name + "\" is taken already by " + event->GetGameObject().GetPath());
            return;
        }
    }
}

bool GameEventBase::IsCanBeTriggered() const {
    OstrelGameCore::Common::ConditionBase* condition = m_condition.Get();
    if (condition == nullptr) return true;
    // A condition that fails (a value outside its enumeration) keeps its event from firing; the moment goes on.
    bool holds = false;
    if (!Engine::Barrier::Run(condition, "IsTrue", [&] { holds = condition->IsTrue(); })) return false;
    return holds;
}

}  // namespace Vexalo::GameEvent
