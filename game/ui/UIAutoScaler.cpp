/*
 * Compares the screen's shape with a fixed ratio once at creation, then sets the canvas scaling
 * and the interface's vertical insets from the result.
 */
#include "game/ui/UIAutoScaler.h"

#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/TypeBuilder.h"

namespace Vexalo::UI {

VEXALO_DEFINE_COMPONENT(UIAutoScaler, type.Field("m_rootScaler", &UIAutoScaler::m_rootScaler);
                        type.Field("m_uiCanvasRect", &UIAutoScaler::m_uiCanvasRect))

void UIAutoScaler::Awake() {
    m_screenWidth = Engine::Screen::Width();
    m_screenHeight = Engine::Screen::Height();
    // 1080 by 2400 gives 0.45 and is narrow; 1080 by 1920 gives exactly 0.5625 and is not. The
    // height test avoids dividing by zero.
    bool narrow =
        m_screenHeight > 0 && static_cast<float>(m_screenWidth) / static_cast<float>(m_screenHeight) < NARROW_RATIO;
    if (narrow) {
        // Matching the width keeps the layout's full width; the extra height goes to the insets.
        if (m_rootScaler) {
            m_rootScaler->SetMatchWidthOrHeight(0.0f);
        } else {
            Engine::Log::Error("[UIAutoScaler] " + Describe() + " has no root scaler");
        }
    }
    if (!m_uiCanvasRect) {
        Engine::Log::Error("[UIAutoScaler] " + Describe() + " has no interface rectangle to fit");
        return;
    }
    float inset = narrow ? NARROW_INSET : 0.0f;
    // The signs differ because the top edge moves down and the bottom edge up, taking 236 units
    // off the height when narrow.
    m_uiCanvasRect->SetOffsetMax({0.0f, -inset});
    m_uiCanvasRect->SetOffsetMin({0.0f, inset});
}

}  // namespace Vexalo::UI
