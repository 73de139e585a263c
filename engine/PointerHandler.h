#pragma once
// What a component implements to take the pointer: a press (down), a release (up) and a click.

namespace Engine {

// The pointer events a component can take; the driver and the window send them to the topmost target.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerDown() {}
    virtual void OnPointerUp() {}
    // A down and an up on the same target.
    virtual void OnPointerClick() {}
    // Whether the target takes the pointer now (a button that is not interactable still blocks it).
    virtual bool IsInteractable() const { return true; }
};

}  // namespace Engine
