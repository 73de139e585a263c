#pragma once
// Where the pointer is: the one pointer of the game (mouse and touch alike), in canvas units.

#include "engine/Math.h"

namespace Engine {

// The pointer's position on the reference canvas: origin in its middle, y up, one unit per reference pixel
// (the units of RectTransform local positions under an unscaled canvas). The window sets it as the pointer
// goes down and moves; the driver sets it when it presses a target and moves it on request.
class Input {
public:
    // The pointer's position, z always 0.
    static Vector3 MousePosition();
    // Puts the pointer at a canvas point.
    static void SetPointerPosition(Vector2 canvasPoint);
    // Moves the pointer by a distance in canvas units.
    static void MovePointer(Vector2 delta);
};

}  // namespace Engine
