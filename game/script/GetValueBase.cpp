/*
 * Registers the abstract value source, which adds no authored fields itself.
 */
#include "game/script/GetValueBase.h"

#include "engine/TypeBuilder.h"

namespace Vexalo::Mathematics {

VEXALO_DEFINE_COMPONENT(GetValueBase)

}  // namespace Vexalo::Mathematics
