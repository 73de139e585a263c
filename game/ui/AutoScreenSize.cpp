/*
 * Compares how far the screen's width and height each stretch the canvas scaler's reference
 * resolution, then matches the side with the smaller scale.
 */
#include "game/ui/AutoScreenSize.h"

#include "engine/CanvasScaler.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/TypeBuilder.h"

namespace Pomerith {

VEXALO_DEFINE_COMPONENT(AutoScreenSize)

void AutoScreenSize::Awake() {
    auto* scaler = GetComponent<Engine::CanvasScaler>();
    if (scaler == nullptr) {
        Engine::Log::Error("[AutoScreenSize] " + Describe() + " has no canvas scaler beside it");
        return;
    }
    Engine::Vector2 reference = scaler->GetReferenceResolution();
    float widthScale = static_cast<float>(Engine::Screen::Width()) / reference.x;
    float heightScale = static_cast<float>(Engine::Screen::Height()) / reference.y;
    // For a 1920x1080 reference, a 2400x1080 screen scales by 1.25 and 1.0, so the height is
    // matched.
    scaler->SetMatchWidthOrHeight(widthScale > heightScale ? 1.0f : 0.0f);
}

}  // namespace Pomerith
