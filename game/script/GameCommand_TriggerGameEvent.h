#pragma once
// The command that raises further events: a follow-up story, or a choice that leads to another.

#include <functional>
#include <vector>

#include "game/script/GameCommandBase.h"
#include "game/script/GameEventManager.h"

namespace Vexalo::GameCommand {

// Raises the events of a trigger type in its groups, on an event manager of its own.
class GameCommand_TriggerGameEvent : public GameCommandBase {
    VEXALO_COMPONENT(GameCommand_TriggerGameEvent, GameCommandBase)

public:
    // Raises the events and completes when they are over: at once when none may fire, while the tutorial
    // holds events back, or when no group is authored.
    void Process(std::function<void()> onCompleted) override;

private:
    // The moment whose events are raised.
    Manager::GameEventManager::TriggerType m_triggerType = Manager::GameEventManager::TriggerType::TriggeredByEvent;
    // The groups raised, in order: their forced events come group by group.
    std::vector<int> m_group;
};

}  // namespace Vexalo::GameCommand
