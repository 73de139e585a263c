#pragma once
// A story button of the character selection: one of the shown character's stories, open or still locked.

#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Text.h"

namespace Vexalo::UI {

// A story button. The selection page makes these from its template once and reuses them for every character;
// a button not in use sits out of sight.
class StoryBlock : public Engine::Component {
    VEXALO_COMPONENT(StoryBlock, Engine::Component)

public:
    // Where a button not in use is moved, relative to its parent, to be out of sight.
    static constexpr float HIDDEN_X = 1000.0f;

    // Marks the button in use or free; a freed button also moves out of sight.
    void Enable(bool enable);
    // Whether the button is in use.
    bool IsEnabled() const { return m_isEnablded; }

    // The story's text, shown when the button is chosen.
    const std::string& GetContent() const { return m_content; }
    // Sets the story's text.
    void SetContent(std::string content) { m_content = std::move(content); }
    // The caption of the button.
    std::string GetButtonText() const;
    // Sets the caption of the button.
    void SetButtonText(const std::string& text);
    // Whether the story is open.
    bool IsUnlocked() const { return m_isUnlocked; }
    // Sets whether the story is open.
    void SetUnlocked(bool unlocked) { m_isUnlocked = unlocked; }
    // Shows or hides the mark of the chosen story.
    void SetSelected(bool selected);
    // Whether the mark of the chosen story shows.
    bool IsSelected() const;
    // What a click on the button calls, with the button.
    void SetOnClicked(std::function<void(StoryBlock*)> onClicked) { m_onClicked = std::move(onClicked); }

    // The button: the click, then the page's callback with this button.
    void Button_OnClicked();

private:
    // The button's visible part, moved out of sight when the button is freed.
    Engine::Ref<Engine::GameObject> m_root;
    // The caption.
    Engine::Ref<Engine::Text> m_buttonText;
    // The mark of the chosen story.
    Engine::Ref<Engine::GameObject> m_selectedImage;
    // The story's text.
    std::string m_content;
    // Whether the story is open.
    bool m_isUnlocked = false;
    // Called with this button when it is clicked.
    std::function<void(StoryBlock*)> m_onClicked;
    // Whether the button is in use.
    bool m_isEnablded = false;
};

}  // namespace Vexalo::UI
