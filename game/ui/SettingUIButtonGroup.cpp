/*
 * Flips a two-sided switch and stores the side it lands on. Start reads the stored value and
 * reuses Select to apply it, so startup and a press share one path. m_currentSelect decides which
 * way the next flip goes.
 */
#include "game/ui/SettingUIButtonGroup.h"

#include "engine/Log.h"
#include "engine/Settings.h"
#include "engine/TypeBuilder.h"
#include "game/ui/SoundEffectPlayer.h"

namespace Vexalo::UI {

VEXALO_DEFINE_COMPONENT(SettingUIButtonGroup,
                        type.Field("m_onButtonOject", &SettingUIButtonGroup::m_onButtonOject).Required();
                        type.Field("m_offButtonOject", &SettingUIButtonGroup::m_offButtonOject).Required();
                        type.Field("m_defaultPrefs", &SettingUIButtonGroup::m_defaultPrefs).Required();
                        type.Handler("Select", &SettingUIButtonGroup::Select))

void SettingUIButtonGroup::Start() {
    // Without a key the switch never toggles at startup, and no side is recorded as shown.
    if (m_defaultPrefs.empty()) {
        Engine::Log::Error("[SettingUIButtonGroup] " + Describe() + " has no setting to keep its choice in");
        return;
    }
    // Any stored value other than 1 counts as off.
    const bool on = Engine::Settings::GetInt(m_defaultPrefs, 1) == 1;
    // With 1 stored, the off side is recorded, so Select flips to on and writes 1 back.
    m_currentSelect = on ? m_offButtonOject : m_onButtonOject;
    Select(false);
}

void SettingUIButtonGroup::Select(bool playSound) {
    if (playSound) SoundEffectPlayer::PlayEffect(SoundEffectPlayer::DefaultSoundEffect::ButtonClick);
    SettingUIButtonObject* on = m_onButtonOject.Get();
    SettingUIButtonObject* off = m_offButtonOject.Get();
    // Both sides are needed before anything changes, so a half-built switch stores no choice.
    if (on == nullptr || off == nullptr) {
        Engine::Log::Error("[SettingUIButtonGroup] " + Describe() + " lacks its on or off object");
        return;
    }
    if (m_currentSelect.Get() == off) {
        off->EnableButton(false);
        on->EnableButton(true);
        m_currentSelect = on;
        Engine::Settings::SetInt(m_defaultPrefs, 1);
    } else {
        on->EnableButton(false);
        off->EnableButton(true);
        m_currentSelect = off;
        Engine::Settings::SetInt(m_defaultPrefs, 0);
    }
}

}  // namespace Vexalo::UI
