/*
 * Ties three authored names to the scaler's mode, reference resolution and width-or-height match,
 * which its getters return unchanged.
 */
#include "engine/CanvasScaler.h"

#include "engine/TypeBuilder.h"

namespace Engine {

VEXALO_DEFINE_COMPONENT(CanvasScaler, type.Field("uiScaleMode", &CanvasScaler::m_uiScaleMode);
                        type.Field("referenceResolution", &CanvasScaler::m_referenceResolution);
                        type.Field("matchWidthOrHeight", &CanvasScaler::m_matchWidthOrHeight))

}  // namespace Engine
