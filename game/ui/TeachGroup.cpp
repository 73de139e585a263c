/*
 * Registers a help page's content and dot as authored fields, both required.
 */
#include "game/ui/TeachGroup.h"

namespace Vexalo::UI {

VEXALO_DEFINE_STRUCT(TeachGroup, type.Field("m_teachObj", &TeachGroup::m_teachObj).Required();
                     type.Field("m_pointObj", &TeachGroup::m_pointObj).Required())

}  // namespace Vexalo::UI
