/*
 * Registers the authored fields of scripted events and their outcomes, and checks at load that
 * event names are unique. While the game runs, an event manager asks IsCanBeTriggered before it
 * queues an event.
 */
#include "game/script/GameEventBase.h"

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
    // The error falls on the later of two events with one name and gives the path of the earlier,
    // so the author can find both.
    if (const Engine::Component* other = ctx.EarlierOfTheSameName(*this, StaticType())) {
        ctx.Error("the event name \"" + GetGameObject().GetName() + "\" is taken already by " +
                  other->GetGameObject().GetPath());
    }
}

// The condition is evaluated on each call and nothing is cached, so the answer can change as the
// run does.
bool GameEventBase::IsCanBeTriggered() const {
    // A condition that fails (a value outside its enumeration) keeps its event from firing; the moment goes on.
    return OstrelGameCore::Common::ConditionBase::Holds(m_condition.Get());
}

}  // namespace Vexalo::GameEvent
