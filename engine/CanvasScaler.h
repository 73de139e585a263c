#pragma once
// How a canvas drawn for the reference resolution is scaled to the screen.

#include "engine/Component.h"
#include "engine/EnumNames.h"
#include "engine/Math.h"

namespace Engine {

// Scaling modes of a canvas.
enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };
VEXALO_ENUM_NAMES(ScaleMode, ConstantPixelSize, ScaleWithScreenSize)

// A canvas scaler: scale with the screen, matching its width (0) or height (1) or in between.
class CanvasScaler : public Component {
    VEXALO_COMPONENT(CanvasScaler, Component)

public:
    ScaleMode GetScaleMode() const { return m_uiScaleMode; }
    void SetScaleMode(ScaleMode mode) { m_uiScaleMode = mode; }
    Vector2 GetReferenceResolution() const { return m_referenceResolution; }
    void SetReferenceResolution(Vector2 resolution) { m_referenceResolution = resolution; }
    float GetMatchWidthOrHeight() const { return m_matchWidthOrHeight; }
    void SetMatchWidthOrHeight(float match) { m_matchWidthOrHeight = match; }

private:
    ScaleMode m_uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 m_referenceResolution{1080.0f, 1920.0f};
    float m_matchWidthOrHeight = 0.0f;
};

}  // namespace Engine
