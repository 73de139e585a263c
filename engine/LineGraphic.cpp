/*
 * Registers the authored points and width, and starts each line with its raycast flag off.
 */
#include "engine/LineGraphic.h"

#include "engine/TypeBuilder.h"

namespace Engine {

VEXALO_DEFINE_COMPONENT(LineGraphic, type.Field("points", &LineGraphic::m_points);
                        type.Field("width", &LineGraphic::m_width))

LineGraphic::LineGraphic() { SetRaycastTarget(false); }

}  // namespace Engine
