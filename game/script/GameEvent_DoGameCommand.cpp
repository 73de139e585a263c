/*
 * Draws one of the event's weighted outcomes and hands its commands to the command runner together
 * with the completion callback.
 */
#include "game/script/GameEvent_DoGameCommand.h"

#include "engine/TypeBuilder.h"
#include "game/run/GameUtility.h"
#include "game/script/GameCommandRunner.h"

namespace Vexalo::GameEvent {

VEXALO_DEFINE_COMPONENT(GameEvent_DoGameCommand, type.Field("m_results", &GameEvent_DoGameCommand::m_results))

void GameEvent_DoGameCommand::Do(std::function<void()> onCompleted) {
    const std::vector<Engine::Ref<GameCommand::GameCommandBase>>* commands =
        GameUtility::RollGameEventResult(m_results);
    // No outcomes or an empty outcome: the callback is called here, since no runner is started to
    // do it.
    if (commands == nullptr || commands->empty()) {
        if (onCompleted) onCompleted();
        return;
    }
    GameCommand::GameCommandRunner::Run(*commands, std::move(onCompleted));
}

}  // namespace Vexalo::GameEvent
