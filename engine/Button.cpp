/*
 * Keeps the pressed state of a button, derives its tint from it, and turns a click into calls of
 * its authored bindings and then its listeners. Pointer down and up change the tint, while the
 * click makes its own check of whether the button is interactable. Constructors and destructors
 * keep a shared set of the existing buttons.
 */
#include "engine/Button.h"

#include "engine/Barrier.h"
#include "engine/PlayerActions.h"
#include "engine/TypeBuilder.h"

namespace Engine {

namespace {

std::unordered_set<const Button*>& LiveButtons() {
    static std::unordered_set<const Button*> buttons;
    return buttons;
}

}  // namespace

VEXALO_DEFINE_COMPONENT(Button, type.Field("interactable", &Button::m_interactable);
                        type.Field("targetGraphic", &Button::m_targetGraphic);
                        type.Field("onClick", &Button::m_onClick); type.Field("normalColor", &Button::m_normalColor);
                        type.Field("pressedColor", &Button::m_pressedColor);
                        type.Field("disabledColor", &Button::m_disabledColor))

Button::Button() { LiveButtons().insert(this); }

Button::~Button() { LiveButtons().erase(this); }

const std::unordered_set<const Button*>& Button::Live() { return LiveButtons(); }

bool Button::Binds(const std::string& typeName, const std::string& method) const {
    for (const auto& b : m_onClick) {
        if (b.Binds(typeName, method)) return true;
    }
    return false;
}

Graphic* Button::GetTargetGraphic() const {
    Graphic* target = m_targetGraphic.Get();
    return target != nullptr ? target : GetComponent<Graphic>();
}

Color Button::CurrentTint() const {
    // Tested before m_pressed because SetInteractable(false) during a press leaves m_pressed set.
    if (!m_interactable) return m_disabledColor;
    return m_pressed ? m_pressedColor : m_normalColor;
}

void Button::OnPointerDown() { m_pressed = m_interactable; }

void Button::OnPointerUp() { m_pressed = false; }

void Button::OnPointerClick() {
    if (!IsInteractable()) return;
    // Copies: a handler may rebind this button or destroy it.
    auto bindings = m_onClick;
    auto listeners = m_listeners;
    // A click with nothing bound returns before any action is announced.
    if (bindings.empty() && listeners.empty()) return;
    PlayerActions::Action action{"press", &GetGameObject(), {}, {}, {}};
    for (const auto& b : bindings) action.Handlers.push_back(b.Handler);
    // All listeners share one "onClick" entry, so two bindings and three listeners give three
    // handler names.
    if (!listeners.empty()) action.Handlers.emplace_back("onClick");
    const PlayerActions::Dispatch told(action);
    Ref<Button> self(this);
    for (const auto& b : bindings) {
        if (b.Call) Barrier::Run(b.Target.Get() != nullptr ? b.Target.Get() : this, b.Method, b.Call);
    }
    // If a binding destroyed the button, self yields null and a throwing listener is logged under
    // "engine".
    for (const auto& l : listeners) Barrier::Run(self.Get() != nullptr ? self.Get() : nullptr, "onClick", l);
}

}  // namespace Engine
