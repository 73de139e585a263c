/*
 * Displays one character at a time and turns button presses into requests to the selection state
 * that owns the page. EnablePage must first be accepted by m_manager; the browse, unlock, select
 * and close handlers later fetch the state from it. SetCharacterInfo redraws everything from the
 * record it is given and rebuilds the story list. Story buttons are recycled: m_allStoryBlocks
 * holds all that were made, m_activedBlocks those in use for the shown character, and a disabled
 * button counts as free.
 */
#include "game/ui/SelectCharacterUIPage.h"

#include <memory>
#include <stdexcept>
#include <string>

#include "core/GameDataManager.h"
#include "core/GameObjectPoolManager.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/StringFormat.h"
#include "engine/TypeBuilder.h"
#include "game/data/CharacterData.h"
#include "game/data/Const.h"
#include "game/data/PlayerManager.h"
#include "game/data/StoryData.h"
#include "game/progression/CharacterManager.h"
#include "game/progression/SelectCharacterState.h"
#include "game/progression/SkillManager.h"
#include "game/ui/SoundEffectPlayer.h"

namespace Vexalo::UI {

VEXALO_DEFINE_COMPONENT(SelectCharacterUIPage, type.Field("m_root", &SelectCharacterUIPage::m_root);
                        type.Field("m_talenText", &SelectCharacterUIPage::m_talenText);
                        type.Field("m_storyBlockTemplete", &SelectCharacterUIPage::m_storyBlockTemplete);
                        type.Field("m_scrollGrid", &SelectCharacterUIPage::m_scrollGrid);
                        type.Field("m_characterNickNameText", &SelectCharacterUIPage::m_characterNickNameText);
                        type.Field("m_characterNameText", &SelectCharacterUIPage::m_characterNameText);
                        type.Field("m_characterImage", &SelectCharacterUIPage::m_characterImage);
                        type.Field("m_lockBlock", &SelectCharacterUIPage::m_lockBlock);
                        type.Field("m_lockImageColor", &SelectCharacterUIPage::m_lockImageColor);
                        type.Field("m_unlockCostText", &SelectCharacterUIPage::m_unlockCostText);
                        type.Field("m_selectButton", &SelectCharacterUIPage::m_selectButton);
                        type.Field("m_characterLevelText", &SelectCharacterUIPage::m_characterLevelText);
                        type.Field("m_favorabilityValueImage", &SelectCharacterUIPage::m_favorabilityValueImage);
                        type.Field("m_characterSkillNameText", &SelectCharacterUIPage::m_characterSkillNameText);
                        type.Field("m_characterSkillDescriptionText",
                                   &SelectCharacterUIPage::m_characterSkillDescriptionText);
                        type.Field("m_ytButton", &SelectCharacterUIPage::m_ytButton);
                        type.Field("m_ytUrl", &SelectCharacterUIPage::m_ytUrl);
                        type.Field("m_storyLockObject", &SelectCharacterUIPage::m_storyLockObject);
                        type.Field("m_storyLockText", &SelectCharacterUIPage::m_storyLockText);
                        type.Field("m_storyText", &SelectCharacterUIPage::m_storyText);
                        type.Handler("Button_GoNextCharacter", &SelectCharacterUIPage::Button_GoNextCharacter);
                        type.Handler("Button_GoPreviousCharacter", &SelectCharacterUIPage::Button_GoPreviousCharacter);
                        type.Handler("Button_Unlock", &SelectCharacterUIPage::Button_Unlock);
                        type.Handler("Button_Select", &SelectCharacterUIPage::Button_Select);
                        type.Handler("Button_Close", &SelectCharacterUIPage::Button_Close))

namespace {

using Sound = SoundEffectPlayer::DefaultSoundEffect;
using UIState::SelectCharacterState;

// The only character whose video channel the page offers.
constexpr int CHANNEL_CHARACTER_ID = 3;

// The sound a button of the page makes before it acts.
void PlaySound(Sound sound) {
    // A scene without a sound player costs only the sound: the warning is logged and the button's
    // action still goes ahead.
    if (SoundEffectPlayer* sounds = SoundEffectPlayer::Instance()) {
        sounds->Play(sound);
    } else {
        Engine::Log::Warning("[SelectCharacterUIPage] no SoundEffectPlayer in the scene for the button");
    }
}

// Writes a text the page may lack.
void Show(const Engine::Ref<Engine::Text>& text, const std::string& value) {
    if (text) text->SetText(value);
}

// Shows or hides an object the page may lack.
void SetShown(const Engine::Ref<Engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

SelectCharacterUIPage::SelectCharacterUIPage()
    : m_manager(UIState::PageOwnership::ForClass<SelectCharacterState>(UIState::PageOwnership::ClassTest::Always)) {}

void SelectCharacterUIPage::OnViewAwake() {
    if (!m_ytButton) return;
    // The listener holds a reference and looks the page up at each press, so a press that finds no
    // page does nothing.
    Engine::Ref<SelectCharacterUIPage> self(this);
    m_ytButton->AddListener([self] {
        if (SelectCharacterUIPage* page = self.Get()) page->OpenYt();
    });
}

bool SelectCharacterUIPage::IsEnabled() const { return m_root && m_root->ActiveInHierarchy(); }

void SelectCharacterUIPage::EnablePage(OstrelGameCore::Interface::Manager* manager, bool enable) {
    // A refused call leaves the page exactly as it was, talent points included.
    if (!m_manager.Accept(manager, enable)) return;
    // The points are written on hiding as well as on showing, and even when the root is absent.
    ShowTalentPoints();
    if (!m_root) {
        Engine::Log::Error("[SelectCharacterUIPage] " + Describe() + " has no root to show or hide");
        return;
    }
    m_root->SetActive(enable);
}

void SelectCharacterUIPage::ShowTalentPoints() {
    const Data::PlayerData* player = Manager::PlayerManager::Instance().Player();
    Show(m_talenText, std::to_string(player != nullptr ? player->TalentPoint : 0));
}

void SelectCharacterUIPage::SetCharacterInfo(const Data::CharacterData& characterData) {
    Manager::CharacterManager& characters = Manager::CharacterManager::Instance();
    if (m_characterImage) m_characterImage->SetSprite(Manager::CharacterManager::GetCharacterSprite(characterData));
    Show(m_characterNickNameText, characterData.NickName);
    Show(m_characterNameText, characterData.Name);

    SetShown(m_lockBlock, characterData.Locked);
    // One image serves all characters, so the tint is written in both cases. Otherwise an unlocked
    // character shown after a locked one would stay dark.
    if (m_characterImage) m_characterImage->SetColor(characterData.Locked ? m_lockImageColor : Engine::Color::White());
    if (m_selectButton) m_selectButton->SetInteractable(!characterData.Locked);
    Show(m_unlockCostText, "天賦點 " + std::to_string(characters.GetUnlockCost(characterData.SourceID)));

    // The old buttons are given back before new ones are requested: disabling a button is what
    // makes GetUseableStoryBlock offer it again. Without this step each change of character would
    // add more copies. Detaching takes them out of the grid's layout.
    for (const auto& block : m_activedBlocks) {
        if (StoryBlock* story = block.Get()) {
            story->GetTransform().SetParent(nullptr);
            story->Enable(false);
        }
    }
    m_activedBlocks.clear();
    // The container's own order decides which story comes first and which position each one has in
    // the locked hint.
    for (const auto& [storyID, opened] : characterData.StoryIDToOpenState) {
        StoryBlock* story = GetUseableStoryBlock();
        // When no button can be made, the remaining stories are left out and those already placed
        // stay usable.
        if (story == nullptr) break;
        // An unreadable id is logged and looked up as 0 instead of being skipped, so the story
        // still takes a button and the positions after it do not shift.
        int id = 0;
        try {
            id = std::stoi(storyID);
        } catch (const std::exception&) {
            Engine::Log::Error("[SelectCharacterUIPage] story id \"" + storyID + "\" of " + characterData.Name +
                               " is not a number");
        }
        auto row = OstrelGameCore::Static::GameDataManager::LoadGameData<Data::StoryData>("StoryData", id);
        // Empty texts are written when the row is missing, because a recycled button may still
        // carry those of another character's story.
        story->SetContent(row != nullptr ? row->Content : std::string());
        story->SetButtonText(row != nullptr ? row->ButtonText : std::string());
        story->SetUnlocked(opened);
        Engine::Ref<SelectCharacterUIPage> self(this);
        story->SetOnClicked([self](StoryBlock* clicked) {
            if (SelectCharacterUIPage* page = self.Get()) page->Button_SelectStory(clicked);
        });
        m_activedBlocks.emplace_back(story);
        if (m_scrollGrid) story->GetTransform().SetParent(&m_scrollGrid->GetTransform());
        // The scale is set after the parent, so the button ends at local scale 1 whatever the
        // change of parent did to it.
        story->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
    }
    // This waits until the list is complete, since the handler searches m_activedBlocks to mark
    // the choice and find its position. Going through the handler also means that showing a
    // character with stories plays the click sound.
    if (!m_activedBlocks.empty()) Button_SelectStory(m_activedBlocks.front().Get());

    // One string serves as both the displayed name and the key for the description.
    std::string skill = characterData.GetCurrentCharacterSkill();
    Show(m_characterSkillNameText, skill);
    Show(m_characterSkillDescriptionText, Manager::SkillManager::Instance().GetDescrition(skill));

    int need = characters.GetRequireFavorability(characterData.SourceID, characterData.Level);
    // A requirement of 0 or less is read as the top level: the bar is full and the level number is
    // not shown. It also keeps zero out of the division below.
    if (need <= 0) {
        Show(m_characterLevelText, "Lv.Max");
        if (m_favorabilityValueImage) m_favorabilityValueImage->SetFillAmount(1.0f);
    } else {
        Show(m_characterLevelText, "Lv." + std::to_string(characterData.Level));
        if (m_favorabilityValueImage) {
            // The casts keep the fraction: 30 favorability with 120 needed fills 0.25 of the bar.
            m_favorabilityValueImage->SetFillAmount(static_cast<float>(characterData.Favorability()) /
                                                    static_cast<float>(need));
        }
    }
    if (m_ytButton) m_ytButton->GetGameObject().SetActive(characterData.SourceID == CHANNEL_CHARACTER_ID);
}

StoryBlock* SelectCharacterUIPage::GetUseableStoryBlock() {
    for (const auto& block : m_allStoryBlocks) {
        StoryBlock* story = block.Get();
        // Enabling the button here reserves it, so the next call in the same loop does not return
        // it again.
        if (story != nullptr && !story->IsEnabled()) {
            story->Enable(true);
            return story;
        }
    }
    auto copy = OstrelGameCore::Static::GameObjectPoolManager::CreateClone<StoryBlock>(m_storyBlockTemplete.Path);
    // The result is null both when no copy was made and when the copy's component is not a
    // StoryBlock; the two cases share the error below.
    StoryBlock* story = copy ? dynamic_cast<StoryBlock*>(copy->MonoBehaviour.Get()) : nullptr;
    if (story == nullptr) {
        Engine::Log::Error("[SelectCharacterUIPage] no story button could be made from '" + m_storyBlockTemplete.Path +
                           "'");
        return nullptr;
    }
    story->Enable(true);
    m_allStoryBlocks.emplace_back(story);
    return story;
}

void SelectCharacterUIPage::Button_SelectStory(StoryBlock* storyBlock) {
    PlaySound(Sound::ButtonClick);
    if (storyBlock == nullptr) return;
    bool unlocked = storyBlock->IsUnlocked();
    // The lock object and the story text are switched in opposition, so one story shows either its
    // text or the hint.
    SetShown(m_storyLockObject, !unlocked);
    if (m_storyText) m_storyText->GetGameObject().SetActive(unlocked);
    // Positions count from 1 for the player, so choosing the third button puts 3 into the hint. It
    // stays 0 for a button that is not in the current list.
    int position = 0;
    for (std::size_t i = 0; i < m_activedBlocks.size(); ++i) {
        StoryBlock* block = m_activedBlocks[i].Get();
        if (block == nullptr) continue;
        // Each current button is told whether it is the chosen one, which also clears the earlier
        // choice.
        block->SetSelected(block == storyBlock);
        if (block == storyBlock) position = static_cast<int>(i) + 1;
    }
    if (unlocked) {
        Show(m_storyText, storyBlock->GetContent());
    } else {
        Show(m_storyLockText,
             Engine::StringFormat::Format(Data::Const::Instance().GetConstString("TIP_LOCKED_STORY_HINT"), position));
    }
}

void SelectCharacterUIPage::OpenYt() {
    PlaySound(Sound::ButtonClick);
    Engine::Application::OpenURL(m_ytUrl);
}

void SelectCharacterUIPage::Button_GoNextCharacter() {
    PlaySound(Sound::ButtonClick);
    // The cast gives null when no selection state owns the page, and the press then has no effect
    // beyond its sound. The page redraws nothing here itself.
    if (auto* state = dynamic_cast<SelectCharacterState*>(m_manager.Get())) state->GoNext();
}

void SelectCharacterUIPage::Button_GoPreviousCharacter() {
    PlaySound(Sound::ButtonClick);
    if (auto* state = dynamic_cast<SelectCharacterState*>(m_manager.Get())) state->GoPrevious();
}

void SelectCharacterUIPage::Button_Unlock() {
    PlaySound(Sound::ButtonClick);
    if (auto* state = dynamic_cast<SelectCharacterState*>(m_manager.Get())) state->UnlockCurrent();
    // The points are read again after the request, as an unlock may have spent some. If nothing
    // was bought, the same number is written.
    ShowTalentPoints();
}

void SelectCharacterUIPage::Button_Select() {
    PlaySound(Sound::Confirm);
    if (auto* state = dynamic_cast<SelectCharacterState*>(m_manager.Get())) state->SelectCurrent();
}

void SelectCharacterUIPage::Button_Close() {
    PlaySound(Sound::Cancel);
    // The page does not hide itself here; leaving is up to the state.
    if (auto* state = dynamic_cast<SelectCharacterState*>(m_manager.Get())) state->BackToStartUIPage();
}

}  // namespace Vexalo::UI
