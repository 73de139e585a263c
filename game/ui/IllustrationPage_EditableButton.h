#pragma once
// A button of the gallery page: a character's portrait in the row of characters, or one of the character's
// milestones, pressable once reached.

#include <functional>
#include <memory>
#include <string>

#include "engine/Button.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"
#include "engine/Text.h"

namespace Vexalo::UI {

// One pooled copy of the gallery's character or milestone button template; the page gives each copy its
// picture, text and action as it lays the list out.
class IllustrationPage_EditableButton : public Engine::Component {
    VEXALO_COMPONENT(IllustrationPage_EditableButton, Engine::Component)

public:
    // The button's picture.
    void SetCharacterSprite(const std::shared_ptr<Engine::Sprite>& sprite);
    // Pressable or not; a button that cannot be pressed shows its lock cover, one that can shows its medal.
    void EnableButton(bool enable);
    // The button's text, repeated on its lock cover.
    void SetText(const std::string& text);
    // What a press does, in place of whatever it did before.
    void SetButtonAction(std::function<void()> action);

    // The character the button stands for.
    int intValue = 0;
    // The milestone the button stands for; empty on a character's button.
    std::string stringValue;

    // The button itself.
    Engine::Button* GetButton() const { return m_button.Get(); }

private:
    // The button itself.
    Engine::Ref<Engine::Button> m_button;
    // The portrait or icon.
    Engine::Ref<Engine::Image> m_characterImage;
    // The text on the lock cover, if the template has one.
    Engine::Ref<Engine::Text> m_lockObjText;
    // The button's text.
    Engine::Ref<Engine::Text> m_text;
    // The medal of a reached milestone, if the template has one.
    Engine::Ref<Engine::Image> m_metalImage;
    // The lock cover of a milestone not reached yet, if the template has one.
    Engine::Ref<Engine::GameObject> m_lockObjRoot;
};

}  // namespace Vexalo::UI
