#pragma once
// A switch of the settings page (music, sound effects): two objects of which one shows, and the stored setting
// that keeps the choice across launches.

#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "game/ui/SettingUIButtonObject.h"

namespace Vexalo::UI {

// Toggles between its "on" and "off" objects and stores the choice (1 on, 0 off; on when nothing is stored).
// It sits on an object that stays active while the page is closed, so that it starts with the scene and the
// stored choice is heard (or not) from the title page on, before the page is first opened.
class SettingUIButtonGroup : public Engine::Component {
    VEXALO_COMPONENT(SettingUIButtonGroup, Engine::Component)

public:
    // The shown object's press: a click when `playSound`, then the other side shows (running its action) and
    // the choice is stored.
    void Select(bool playSound);

    // The object shown now; null before the switch has started.
    SettingUIButtonObject* CurrentSelect() const { return m_currentSelect.Get(); }

protected:
    // Lands on the stored choice: records the other side as shown and toggles once, which shows the stored
    // side, runs its action and stores the choice again.
    void Start() override;

private:
    // The "on" side.
    Engine::Ref<SettingUIButtonObject> m_onButtonOject;
    // The "off" side.
    Engine::Ref<SettingUIButtonObject> m_offButtonOject;
    // The stored setting's key.
    std::string m_defaultPrefs;
    // The side recorded as shown.
    Engine::Ref<SettingUIButtonObject> m_currentSelect;
};

}  // namespace Vexalo::UI
