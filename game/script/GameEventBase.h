#pragma once
// The base of the scripted events: when an event may fire (its moment, group and condition), whether it always
// fires or competes with the others, and its weighted outcomes.

#include <string>
#include <vector>

#include "core/ConditionBase.h"
#include "core/View.h"
#include "engine/AuthoredStruct.h"
#include "engine/LoadContext.h"
#include "engine/Ref.h"
#include "game/script/GameCommandBase.h"
#include "game/script/GameEventManager.h"

namespace Vexalo::GameEvent {

// A registered scene component; an event is known by the name of its object (skills name their events so).
class GameEventBase : public OstrelGameCore::Interface::View {
    VEXALO_COMPONENT(GameEventBase, OstrelGameCore::Interface::View)

public:
    // One weighted outcome: its commands, run in order when it is drawn. Authored as
    // {"name": "...", "weight": 3, "commands": ["path#GameCommand_Gain", ...]}.
    struct ResultData {
        // A label for authors; the game never reads it.
        std::string name;
        // Its share of the draw.
        int weight = 0;
        // What it does.
        std::vector<Engine::Ref<GameCommand::GameCommandBase>> commands;

        // The authored fields.
        static const Engine::StructInfo<ResultData>& AuthoredFields();
    };

    // The moment the event belongs to.
    Manager::GameEventManager::TriggerType TriggerType() const { return m_triggerType; }
    // The event's group: 0 for every film type, a film type's number for that type, 999 for every character's
    // part-time job, a character's id for that character's.
    int Group() const { return m_group; }
    // Whether it may fire now: its condition, asked afresh, or true when it has none.
    bool IsCanBeTriggered() const;
    // Whether it always fires when it may, rather than competing with the others of its moment.
    bool IsForceTrigger() const { return m_forceTrigger; }
    // Skills and saves name an event by its object's name: two events of one name in a load are a fault.
    void CheckAuthored(Engine::LoadContext& ctx) const;

private:
    // The event may fire only while this holds; none means always.
    Engine::Ref<OstrelGameCore::Common::ConditionBase> m_condition;
    // The moment the event belongs to.
    Manager::GameEventManager::TriggerType m_triggerType = Manager::GameEventManager::TriggerType::OnDayEnded;
    // Whether it always fires when it may.
    bool m_forceTrigger = false;
    // The event's group.
    int m_group = 0;
};

}  // namespace Vexalo::GameEvent
