#include "engine/InputField.h"

#include "engine/Barrier.h"
#include "engine/TypeBuilder.h"

namespace Engine {

VEXALO_DEFINE_COMPONENT(InputField,
    type.Field("text", &InputField::m_text);
    type.Field("characterLimit", &InputField::m_characterLimit);
    type.Field("interactable", &InputField::m_interactable);
    type.Field("textComponent", &InputField::m_textComponent);
    type.Field("placeholder", &InputField::m_placeholder);
    type.Field("onEndEdit", &InputField::m_onEndEdit))

namespace {

// Cuts UTF-8 text after `limit` code points.
std::string CutToCharacters(const std::string& text, int limit) {
    if (limit <= 0) return text;
    int count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            if (count == limit) return text.substr(0, i);
            ++count;
        }
    }
    return text;
}

}  // namespace

void InputField::Awake() { Show(); }

void InputField::SetText(std::string text) {
    m_text = CutToCharacters(text, m_characterLimit);
    Show();
}

void InputField::Show() {
    if (Text* t = m_textComponent.Get()) t->SetText(m_text);
    if (Graphic* p = m_placeholder.Get()) p->SetEnabled(m_text.empty());
}

void InputField::EndEdit() {
    m_focused = false;
    std::string text = m_text;
    for (const auto& b : std::vector<HandlerBinding>(m_onEndEdit)) {
        if (b.Call) Barrier::Run(this, b.Method, b.Call);
    }
    for (const auto& l : std::vector<std::function<void(const std::string&)>>(m_endEditListeners)) {
        Barrier::Run(this, "onEndEdit", [&] { l(text); });
    }
}

}  // namespace Engine
