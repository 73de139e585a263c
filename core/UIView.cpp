/*
 * Defines the component type of UIView, with no fields listed.
 */
#include "core/UIView.h"

#include "engine/TypeBuilder.h"

namespace OstrelGameCore::Interface {

VEXALO_DEFINE_COMPONENT(UIView)

}  // namespace OstrelGameCore::Interface
