#pragma once
// A pressable widget that calls its bound handlers, tinting its graphic by state.

#include <functional>
#include <unordered_set>
#include <vector>

#include "engine/Component.h"
#include "engine/Graphic.h"
#include "engine/HandlerBinding.h"
#include "engine/PointerHandler.h"

namespace Engine {

// A button: authored handler bindings first, then listeners added by code, on every click.
class Button : public Component, public PointerHandler {
    VEXALO_COMPONENT(Button, Component)

public:
    Button();
    ~Button() override;
    // Every button that exists now, for finding the ones bound to a handler without walking the tree.
    static const std::unordered_set<const Button*>& Live();

    bool GetInteractable() const { return m_interactable; }
    void SetInteractable(bool interactable) { m_interactable = interactable; }
    bool IsInteractable() const override { return m_interactable && IsActiveAndEnabled(); }
    bool IsPressed() const { return m_pressed; }

    const std::vector<HandlerBinding>& GetBindings() const { return m_onClick; }
    // Whether a click calls `method` of a component of class `typeName`.
    bool Binds(const std::string& typeName, const std::string& method) const;
    void AddListener(std::function<void()> listener) { m_listeners.push_back(std::move(listener)); }
    void RemoveAllListeners() { m_listeners.clear(); }

    // The tint of a button that cannot be pressed; pages also use it to mark a chosen button.
    Color GetDisabledColor() const { return m_disabledColor; }
    // The tint its graphic is drawn with now (normal, pressed or disabled).
    Color CurrentTint() const;
    // The graphic it tints: the one set, else the graphic on its own object.
    Graphic* GetTargetGraphic() const;

    void OnPointerDown() override;
    void OnPointerUp() override;
    // Calls every binding and listener, each inside the barrier; nothing when not interactable.
    void OnPointerClick() override;

private:
    bool m_interactable = true;
    Ref<Graphic> m_targetGraphic;
    std::vector<HandlerBinding> m_onClick;
    Color m_normalColor = Color::White();
    Color m_pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color m_disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    std::vector<std::function<void()>> m_listeners;
    bool m_pressed = false;
};

}  // namespace Engine
