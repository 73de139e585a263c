#pragma once
// Fits the interface to a phone taller than 9:16: keeps the full width and pads the top and bottom.

#include "engine/CanvasScaler.h"
#include "engine/Component.h"
#include "engine/RectTransform.h"
#include "engine/Ref.h"

namespace Vexalo::UI {

// Placed on the root canvas; decides once, when created, how the canvas meets the screen.
class UIAutoScaler : public Engine::Component {
    VEXALO_COMPONENT(UIAutoScaler, Engine::Component)

public:
    // Screens narrower than this width-to-height ratio get the insets.
    static constexpr float NARROW_RATIO = 0.5625f;
    // How far the interface is moved in from the top and from the bottom of a narrow screen, in canvas units.
    static constexpr float NARROW_INSET = 118.0f;

protected:
    // Reads the screen and sets the scaler's match and the interface rectangle's offsets.
    void Awake() override;

private:
    // The root canvas's scaler.
    Engine::Ref<Engine::CanvasScaler> m_rootScaler;
    // The rectangle holding the pages, inset on narrow screens (where notches and rounded corners are).
    Engine::Ref<Engine::RectTransform> m_uiCanvasRect;
    // The screen's height when the component was created, in pixels.
    int m_screenHeight = 0;
    // The screen's width when the component was created, in pixels.
    int m_screenWidth = 0;
};

}  // namespace Vexalo::UI
