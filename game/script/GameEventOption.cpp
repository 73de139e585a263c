/*
 * Registers an option's caption and weighted outcomes as authored fields, and draws from those
 * outcomes through the same helper that panel-less events use.
 */
#include "game/script/GameEventOption.h"

#include "engine/TypeBuilder.h"
#include "game/run/GameUtility.h"

namespace Vexalo::GameEvent {

VEXALO_DEFINE_COMPONENT(GameEventOption, type.Field("m_buttonString", &GameEventOption::m_buttonString);
                        type.Field("m_results", &GameEventOption::m_results))

const std::vector<Engine::Ref<GameCommand::GameCommandBase>>* GameEventOption::RollResult() const {
    return GameUtility::RollGameEventResult(m_results);
}

}  // namespace Vexalo::GameEvent
