#include "engine/Input.h"

#include "engine/PlayerActions.h"
#include "engine/ProcessState.h"

namespace Engine {

namespace {

// The pointer of the process; a fresh process state puts it back in the middle of the canvas.
struct Pointer {
    Vector2 position{0.0f, 0.0f};
};

}  // namespace

Vector3 Input::MousePosition() {
    const Vector2 p = Singleton<Pointer>::Instance().position;
    return {p.x, p.y, 0.0f};
}

void Input::SetPointerPosition(Vector2 canvasPoint) {
    Pointer& pointer = Singleton<Pointer>::Instance();
    const Vector2 delta = canvasPoint - pointer.position;
    pointer.position = canvasPoint;
    PlayerActions::PointerMoved(delta);
}

void Input::MovePointer(Vector2 delta) {
    Pointer& pointer = Singleton<Pointer>::Instance();
    pointer.position = pointer.position + delta;
    PlayerActions::PointerMoved(delta);
}

}  // namespace Engine
