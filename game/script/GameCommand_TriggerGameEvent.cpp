#include "game/script/GameCommand_TriggerGameEvent.h"

#include <memory>
#include <string>
#include <utility>

#include "engine/Barrier.h"
#include "engine/TypeBuilder.h"

namespace Vexalo::GameCommand {

VEXALO_DEFINE_COMPONENT(GameCommand_TriggerGameEvent,
                        type.Field("m_triggerType", &GameCommand_TriggerGameEvent::m_triggerType);
                        type.Field("m_group", &GameCommand_TriggerGameEvent::m_group))

void GameCommand_TriggerGameEvent::Process(std::function<void()> onCompleted) {
    if (EnumNamesOf(m_triggerType).NameOf(m_triggerType) == nullptr) {
        throw Engine::NotImplementedError("[GameCommand_TriggerGameEvent] no trigger type " +
                                          std::to_string(static_cast<int>(m_triggerType)));
    }
    if (m_group.empty()) {
        if (onCompleted) onCompleted();
        return;
    }
    // A manager of its own, so a command raised from inside another queue is not refused as that queue's
    // second request; the queue it plays keeps it alive until it is over.
    std::make_shared<Manager::GameEventManager>()->RiseGameEvent(m_triggerType, m_group, std::move(onCompleted));
}

}  // namespace Vexalo::GameCommand
