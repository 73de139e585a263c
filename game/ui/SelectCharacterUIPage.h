#pragma once
// The character selection page: each character's portrait, level and favorability, skill and stories, with
// browsing, unlocking and choosing, all on behalf of the selection state.

#include <string>
#include <vector>

#include "core/UIView.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/ResourcePath.h"
#include "engine/Text.h"
#include "game/ui/StoryBlock.h"
#include "game/ui/state/PageOwnership.h"

namespace Vexalo::Data {
class CharacterData;
}

namespace Vexalo::UI {

// The selection page, owned by a SelectCharacterState while it is open; its buttons ask that state to act.
class SelectCharacterUIPage : public OstrelGameCore::Interface::UIView {
    VEXALO_COMPONENT(SelectCharacterUIPage, OstrelGameCore::Interface::UIView)

public:
    // A page that obeys selection states only.
    SelectCharacterUIPage();

    // Whether the page is showing.
    bool IsEnabled() const override;
    // Shows or hides the page for the selection state that owns it, with the player's talent points.
    void EnablePage(OstrelGameCore::Interface::Manager* manager, bool enable) override;

    // Shows a character: portrait, names, lock, unlock cost, stories (the first one chosen), skill and level.
    void SetCharacterInfo(const Data::CharacterData& characterData);
    // A free story button, marked in use; a new copy of the template when every one is in use.
    StoryBlock* GetUseableStoryBlock();
    // Chooses a story: its text when open, the hint of when it opens when locked.
    void Button_SelectStory(StoryBlock* storyBlock);
    // Opens the video channel page offered for one character.
    void OpenYt();

    // Shows the next character.
    void Button_GoNextCharacter();
    // Shows the previous character.
    void Button_GoPreviousCharacter();
    // Buys the shown character with talent points.
    void Button_Unlock();
    // Starts a run with the shown character.
    void Button_Select();
    // Back to the title page.
    void Button_Close();

    // The story buttons of the character shown, in order.
    const std::vector<Engine::Ref<StoryBlock>>& ActivedBlocks() const { return m_activedBlocks; }
    // Every story button made so far.
    const std::vector<Engine::Ref<StoryBlock>>& AllStoryBlocks() const { return m_allStoryBlocks; }

protected:
    // Binds the channel button to OpenYt.
    void OnViewAwake() override;

private:
    // Writes the player's talent points.
    void ShowTalentPoints();

    // The whole page.
    Engine::Ref<Engine::GameObject> m_root;
    // The player's talent points.
    Engine::Ref<Engine::Text> m_talenText;
    // The template story buttons are copied from.
    Engine::PrefabPath m_storyBlockTemplete;
    // The parent the story buttons are laid out in.
    Engine::Ref<Engine::GameObject> m_scrollGrid;
    // The character's nickname.
    Engine::Ref<Engine::Text> m_characterNickNameText;
    // The character's name.
    Engine::Ref<Engine::Text> m_characterNameText;
    // The character's portrait.
    Engine::Ref<Engine::Image> m_characterImage;
    // Shown over a locked character.
    Engine::Ref<Engine::GameObject> m_lockBlock;
    // The portrait's tint while the character is locked.
    Engine::Color m_lockImageColor = Engine::Color::Black();
    // The unlock cost.
    Engine::Ref<Engine::Text> m_unlockCostText;
    // Starts the run with this character; pressable only for an unlocked one.
    Engine::Ref<Engine::Button> m_selectButton;
    // The character's level.
    Engine::Ref<Engine::Text> m_characterLevelText;
    // Favorability towards the next level.
    Engine::Ref<Engine::Image> m_favorabilityValueImage;
    // The current skill's name.
    Engine::Ref<Engine::Text> m_characterSkillNameText;
    // The current skill's description.
    Engine::Ref<Engine::Text> m_characterSkillDescriptionText;
    // Opens the video channel page.
    Engine::Ref<Engine::Button> m_ytButton;
    // The address the channel button opens.
    std::string m_ytUrl;
    // Shown for a locked story.
    Engine::Ref<Engine::GameObject> m_storyLockObject;
    // When a locked story opens.
    Engine::Ref<Engine::Text> m_storyLockText;
    // The chosen story's text.
    Engine::Ref<Engine::Text> m_storyText;
    // Every story button made so far.
    std::vector<Engine::Ref<StoryBlock>> m_allStoryBlocks;
    // The story buttons of the character shown.
    std::vector<Engine::Ref<StoryBlock>> m_activedBlocks;
    // The selection state the page is open for.
    UIState::PageOwnership m_manager;
};

}  // namespace Vexalo::UI
