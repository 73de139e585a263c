#include "game/script/GameCommandBase.h"

#include "engine/TypeBuilder.h"

namespace Vexalo::GameCommand {

VEXALO_DEFINE_COMPONENT(GameCommandBase)

}  // namespace Vexalo::GameCommand
