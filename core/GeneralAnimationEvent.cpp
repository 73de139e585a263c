/*
 * Hides a chosen object when its Disable handler is called, with the switch and the target
 * registered under field names.
 */
#include "core/GeneralAnimationEvent.h"

#include "engine/TypeBuilder.h"

namespace OstrelGameCore::Static {

VEXALO_DEFINE_COMPONENT(GeneralAnimationEvent, type.Field("m_enable", &GeneralAnimationEvent::m_enable);
                        type.Field("m_root", &GeneralAnimationEvent::m_root);
                        type.Handler("Disable", &GeneralAnimationEvent::Disable))

void GeneralAnimationEvent::Disable() {
    // An unset m_root makes the call do nothing.
    if (m_enable && m_root) m_root->SetActive(false);
}

}  // namespace OstrelGameCore::Static
