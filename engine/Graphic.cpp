/*
 * Lists the authored fields, colour and pointer flag, that drawn widgets share.
 */
#include "engine/Graphic.h"

#include "engine/TypeBuilder.h"

namespace Engine {

VEXALO_DEFINE_COMPONENT(Graphic, type.Field("color", &Graphic::m_color);
                        type.Field("raycastTarget", &Graphic::m_raycastTarget))

}  // namespace Engine
