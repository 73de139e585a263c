#include "game/script/GameEvent_WithOption.h"

#include "engine/TypeBuilder.h"

namespace Vexalo::GameEvent {

VEXALO_DEFINE_COMPONENT(GameEvent_WithOption, type.Field("m_content", &GameEvent_WithOption::m_content);
                        type.Field("m_options", &GameEvent_WithOption::m_options))

GameEvent_WithOption::GameEvent_WithOption() : m_options(2) {}

}  // namespace Vexalo::GameEvent
