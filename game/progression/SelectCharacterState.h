#pragma once
// The character selection: browsing the profile's characters, unlocking one with talent points and starting a
// new run with the one shown.

#include "engine/Ref.h"
#include "game/ui/state/UIStateBase.h"

namespace Vexalo::Data {
class CharacterData;
}

namespace Vexalo::UI {
class SelectCharacterUIPage;
}

namespace Vexalo::UI::UIState {

// Runs from the player's request for a new run until a character is chosen or the player goes back to the
// title page. Started directly by the run manager, never through the UI state machine; each request makes a
// new state, so the shown character starts at the first of the profile's list every time.
class SelectCharacterState : public UIStateBase {
public:
    // Shows the next character, after the last the first, passing over the hidden ones.
    void GoNext();
    // Shows the previous character, before the first the last, passing over the hidden ones.
    void GoPrevious();
    // Buys the shown character with talent points, or tells the player there are not enough.
    void UnlockCurrent();
    // Stops the selection and starts a new run with the shown character; a locked one cannot be chosen.
    void SelectCurrent();
    // Shows the title page again and stops the selection.
    void BackToStartUIPage();

    // Index of the shown character in the profile's character list.
    int CurrentCharacterIndex() const { return m_currentCharacterIndex; }
    // The shown character's record; null when the profile has no characters.
    Data::CharacterData* CurrentCharacter() const;

protected:
    // Finds the selection page, shows the character at the current index on it and opens it.
    void OnStart() override;
    // Closes the selection page.
    void OnStop() override;

private:
    // Moves the index one step in `step`'s direction, wrapping, until a character that is not hidden.
    void Move(int step);
    // Puts the shown character on the selection page.
    void ShowCurrent();

    // Index of the shown character in the profile's character list; 0 when the state is made.
    int m_currentCharacterIndex = 0;
    // The selection page, found at each start; empty when the scene has none.
    Engine::Ref<SelectCharacterUIPage> m_selectCharacterUIPage;
};

}  // namespace Vexalo::UI::UIState
