#pragma once
// Handlers called as the pointer goes down on an object and as it comes up again, for widgets that act while
// held (a button that repeats, a thumb that is dragged) rather than on a click.

#include <string>
#include <unordered_set>
#include <vector>

#include "engine/Component.h"
#include "engine/HandlerBinding.h"
#include "engine/PointerHandler.h"

namespace Engine {

// Authored handler bindings for the pointer's press and release, called in their order, each inside the
// barrier. A click does nothing of its own; a button beside it on the same object still takes the click.
class EventTrigger : public Component, public PointerHandler {
    VEXALO_COMPONENT(EventTrigger, Component)

public:
    EventTrigger();
    ~EventTrigger() override;
    // Every trigger that exists now, for finding the ones bound to a handler without walking the tree.
    static const std::unordered_set<const EventTrigger*>& Live();

    // The bindings called when the pointer goes down on the object.
    const std::vector<HandlerBinding>& GetPointerDownBindings() const { return m_onPointerDown; }
    // The bindings called when the pointer that went down on the object comes up, wherever it is.
    const std::vector<HandlerBinding>& GetPointerUpBindings() const { return m_onPointerUp; }
    // Whether a press or a release calls `method` of a component of class `typeName`.
    bool Binds(const std::string& typeName, const std::string& method) const;

    void OnPointerDown() override;
    void OnPointerUp() override;
    // Takes the pointer while shown and enabled.
    bool IsInteractable() const override { return IsActiveAndEnabled(); }

private:
    // Calls one list of bindings (the press's or the release's, `kind` "down" or "up"); copies it first, as a
    // handler may destroy the object.
    void Call(const char* kind, const std::vector<HandlerBinding>& bindings);

    // Called on the press.
    std::vector<HandlerBinding> m_onPointerDown;
    // Called on the release.
    std::vector<HandlerBinding> m_onPointerUp;
};

}  // namespace Engine
