#pragma once
// An editable line of text, shown as typed (never read as markup) with its end in sight; the end of editing
// calls its bound handlers and listeners with the text.

#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/HandlerBinding.h"
#include "engine/PointerHandler.h"
#include "engine/Text.h"

namespace Engine {

// A text input widget.
class InputField : public Component, public PointerHandler {
    VEXALO_COMPONENT(InputField, Component)

public:
    const std::string& GetText() const { return m_text; }
    // Sets the text (cut to the character limit, counted in the characters a reader sees: an emoji with its
    // variation selector or skin tone is one, and none is ever cut in half) and shows it.
    void SetText(const std::string& text);
    int GetCharacterLimit() const { return m_characterLimit; }
    bool GetInteractable() const { return m_interactable; }
    void SetInteractable(bool interactable) { m_interactable = interactable; }
    bool IsInteractable() const override { return m_interactable && IsActiveAndEnabled(); }
    bool IsFocused() const { return m_focused; }

    void AddEndEditListener(std::function<void(const std::string&)> listener) {
        m_endEditListeners.push_back(std::move(listener));
    }
    const std::vector<HandlerBinding>& GetEndEditBindings() const { return m_onEndEdit; }
    // Finishes editing: bound handlers, then listeners.
    void EndEdit();

    void OnPointerClick() override { m_focused = IsInteractable(); }

protected:
    void Awake() override;

private:
    void Show();
    std::string m_text;
    int m_characterLimit = 0;  // 0: no limit
    bool m_interactable = true;
    Ref<Text> m_textComponent;
    Ref<Graphic> m_placeholder;
    std::vector<HandlerBinding> m_onEndEdit;
    std::vector<std::function<void(const std::string&)>> m_endEditListeners;
    bool m_focused = false;
};

}  // namespace Engine
