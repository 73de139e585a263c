/*
 * Keeps the typed text within its limit and mirrors it to the text widget and the placeholder.
 * Awake and SetText both cut first and then call Show, so the widgets display what GetText
 * returns. EndEdit reports the action, then runs the bound handlers and after them the listeners.
 */
#include "engine/InputField.h"

#include "engine/Barrier.h"
#include "engine/PlayerActions.h"
#include "engine/TextElements.h"
#include "engine/TypeBuilder.h"

namespace Engine {

VEXALO_DEFINE_COMPONENT(InputField, type.Field("text", &InputField::m_text);
                        type.Field("characterLimit", &InputField::m_characterLimit);
                        type.Field("interactable", &InputField::m_interactable);
                        type.Field("textComponent", &InputField::m_textComponent);
                        type.Field("placeholder", &InputField::m_placeholder);
                        type.Field("onEndEdit", &InputField::m_onEndEdit))

void InputField::Awake() {
    // What is typed is shown as typed, on the one line of the box, its end (where the caret is) in sight.
    if (Text* t = m_textComponent.Get()) {
        t->SetRichText(false);
        t->SetOverflow(TextOverflow::KeepEnd);
    }
    m_text = TextElements::CutTo(m_text, m_characterLimit);
    Show();
}

void InputField::SetText(const std::string& text) {
    m_text = TextElements::CutTo(text, m_characterLimit);
    Show();
}

void InputField::Show() {
    if (Text* t = m_textComponent.Get()) t->SetText(m_text);
    // The placeholder is enabled only while there is no text.
    if (Graphic* p = m_placeholder.Get()) p->SetEnabled(m_text.empty());
}

void InputField::EndEdit() {
    // Cleared first, so handlers already see the field unfocused.
    m_focused = false;
    // A copy, so each listener gets the same text even if a handler calls SetText.
    std::string text = m_text;
    PlayerActions::Action action{"type", &GetGameObject(), {}, text, {}};
    for (const auto& b : m_onEndEdit) action.Handlers.push_back(b.Handler);
    // All listeners together count as one handler name.
    if (!m_endEditListeners.empty()) action.Handlers.emplace_back("onEndEdit");
    const PlayerActions::Dispatch told(action);
    // Iterates over a copy, as a handler may change the list while it runs.
    for (const auto& b : std::vector<HandlerBinding>(m_onEndEdit)) {
        if (b.Call) Barrier::Run(this, b.Method, b.Call);
    }
    for (const auto& l : std::vector<std::function<void(const std::string&)>>(m_endEditListeners)) {
        Barrier::Run(this, "onEndEdit", [&] { l(text); });
    }
}

}  // namespace Engine
