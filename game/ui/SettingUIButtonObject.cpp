/*
 * Runs the bound actions in list order when the object is switched on, then sets its visibility;
 * switching off runs none of them.
 */
#include "game/ui/SettingUIButtonObject.h"

#include "engine/Barrier.h"
#include "engine/GameObject.h"
#include "engine/TypeBuilder.h"

namespace Vexalo::UI {

VEXALO_DEFINE_COMPONENT(SettingUIButtonObject, type.Field("m_onEnabled", &SettingUIButtonObject::m_onEnabled);
                        type.Field("m_isEnabled", &SettingUIButtonObject::m_isEnabled))

void SettingUIButtonObject::EnableButton(bool enable) {
    m_isEnabled = enable;
    if (enable) {
        // A copy: an action may rebind this object's list.
        const auto bindings = m_onEnabled;  // NOLINT(performance-unnecessary-copy-initialization)
        for (const auto& b : bindings) {
            // A binding without a call is skipped, and one without a target runs on this component
            // instead.
            if (b.Call) Engine::Barrier::Run(b.Target.Get() != nullptr ? b.Target.Get() : this, b.Method, b.Call);
        }
    }
    GetGameObject().SetActive(enable);
}

}  // namespace Vexalo::UI
