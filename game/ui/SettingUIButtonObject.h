#pragma once
// One side of a switch of the settings page: the "on" or the "off" picture, with what choosing it does.

#include <vector>

#include "engine/Component.h"
#include "engine/HandlerBinding.h"

namespace Vexalo::UI {

// The object a switch shows for one of its two states; showing it runs its authored action (the music or the
// sound effects turned on or off), so the switch's picture and the game's sound never disagree.
class SettingUIButtonObject : public Engine::Component {
    VEXALO_COMPONENT(SettingUIButtonObject, Engine::Component)

public:
    // Records the state; when shown, runs the action first; then shows or hides the object.
    void EnableButton(bool enable);
    // Whether the object was last shown.
    bool IsEnabled() const { return m_isEnabled; }

private:
    // What showing this side does, bound in content like a button's press
    // ({"target": "SettingUIPage", "handler": "SettingUIPage.EnableBGM", "argument": true}).
    std::vector<Engine::HandlerBinding> m_onEnabled;
    // Whether the object was last shown.
    bool m_isEnabled = false;
};

}  // namespace Vexalo::UI
