/*
 * Registers sortingOrder as the canvas's one authored field.
 */
#include "engine/Canvas.h"

#include "engine/TypeBuilder.h"

namespace Engine {

VEXALO_DEFINE_COMPONENT(Canvas, type.Field("sortingOrder", &Canvas::m_sortingOrder))

}  // namespace Engine
