#pragma once
// A short motion played by an animator state or an animation clip: from an offset, a scale and an opacity
// back to the widget's own place, easing out.

#include <algorithm>

#include "engine/Math.h"

namespace Engine {

// Where a motion starts; it always ends at the widget's laid-out place, full size and fully opaque.
struct Tween {
    Vector2 FromOffset{0.0f, 0.0f};
    float FromScale = 1.0f;
    float FromAlpha = 1.0f;

    // The motion's state at `t` (0 to 1 of its length): offset, scale and opacity to draw with.
    struct Pose {
        Vector2 Offset{0.0f, 0.0f};
        float Scale = 1.0f;
        float Alpha = 1.0f;
    };
    Pose At(float t) const {
        float u = std::clamp(t, 0.0f, 1.0f);
        float left = 1.0f - u;
        float ease = left * left * left;  // ease-out cubic: quick start, gentle landing
        return Pose{FromOffset * ease, 1.0f + (FromScale - 1.0f) * ease, 1.0f + (FromAlpha - 1.0f) * ease};
    }
};

}  // namespace Engine
