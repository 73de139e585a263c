#include "game/ui/PersonalUIPage.h"

#include <string>

#include "engine/Log.h"
#include "engine/StringFormat.h"
#include "engine/TextMarkup.h"
#include "engine/TypeBuilder.h"
#include "game/data/PlayerManager.h"
#include "game/progression/CharacterManager.h"
#include "game/progression/SkillManager.h"
#include "game/run/GameManager.h"
#include "game/run/GameUtility.h"
#include "game/script/SecretWordManager.h"
#include "game/ui/PageStack.h"
#include "game/ui/SoundEffectPlayer.h"
#include "game/ui/state/ShowCharacterInfoState.h"

namespace Vexalo::UI {

VEXALO_DEFINE_COMPONENT(PersonalUIPage, type.Field("m_root", &PersonalUIPage::m_root);
                        type.Field("m_channelNameText", &PersonalUIPage::m_channelNameText);
                        type.Field("m_loyaltyText", &PersonalUIPage::m_loyaltyText);
                        type.Field("m_inputField", &PersonalUIPage::m_inputField);
                        type.Field("m_characterImage", &PersonalUIPage::m_characterImage);
                        type.Field("m_skillTitleText", &PersonalUIPage::m_skillTitleText);
                        type.Field("m_skillDescriptionText", &PersonalUIPage::m_skillDescriptionText);
                        type.Field("m_animator", &PersonalUIPage::m_animator);
                        type.Field("m_moveStateName", &PersonalUIPage::m_moveStateName);
                        type.Handler("OnEndEdit", &PersonalUIPage::OnEndEdit);
                        type.Handler("Button_Close", &PersonalUIPage::Button_Close))

namespace {

// Writes a value into a text the page may lack, through the text's format.
template <class T>
void ShowItalic(const Engine::Ref<Engine::Text>& text, const char* format, const T& value) {
    if (text) text->SetText(Engine::StringFormat::Format(format, value));
}

// The channel's name in italics: the name is the player's own text, so none of it is read as markup.
void ShowChannelName(const Engine::Ref<Engine::Text>& text, const std::string& name) {
    ShowItalic(text, "<i>{0}</i>", Engine::TextMarkup::Escape(name));
}

// Whether a typed name has anything but spaces in it.
bool HasName(const std::string& name) { return name.find_first_not_of(" \t\r\n") != std::string::npos; }

}  // namespace

PersonalUIPage::PersonalUIPage()
    : m_manager(UIState::PageOwnership::ForClass<UIState::ShowCharacterInfoState>(
          UIState::PageOwnership::ClassTest::WhenEnabling)) {}

bool PersonalUIPage::IsEnabled() const { return m_root && m_root->ActiveInHierarchy(); }

void PersonalUIPage::EnablePage(OstrelGameCore::Interface::Manager* manager, bool enable) {
    // Asked for again while open under a page opened since (the portrait pressed over filming, say), the open
    // profile comes back on top; its owner stays the one that opened it.
    if (enable && IsEnabled()) PageStack::ShowOnTop(GetGameObject());
    if (!m_manager.Accept(manager, enable)) return;
    if (enable) {
        PageStack::ShowOnTop(GetGameObject());
        if (const Data::PlayerData* player = Manager::PlayerManager::Instance().Player()) {
            ShowChannelName(m_channelNameText, player->ChannelName);
        }
        Manager::GameManager& game = Manager::GameManager::Instance();
        if (const Data::GameData* run = game.CurrentGame()) ShowItalic(m_loyaltyText, "<i>{0}%</i>", run->Loyalty);
        if (const Data::CharacterData* character = game.CurrentCharacter()) {
            if (m_characterImage)
                m_characterImage->SetSprite(Manager::CharacterManager::GetCharacterSprite(*character));
            std::string skill = character->GetCurrentCharacterSkill();
            ShowItalic(m_skillTitleText, "<i>{0}</i>", skill);
            ShowItalic(m_skillDescriptionText, "<i>{0}</i>", Manager::SkillManager::Instance().GetDescrition(skill));
        } else {
            Engine::Log::Warning("[PersonalUIPage] no run character to show");
        }
        if (m_animator) m_animator->Play(m_moveStateName);
    }
    if (!m_root) {
        Engine::Log::Error("[PersonalUIPage] " + Describe() + " has no root to show or hide");
        return;
    }
    m_root->SetActive(enable);
}

void PersonalUIPage::OnEndEdit() {
    Data::PlayerData* player = Manager::PlayerManager::Instance().Player();
    if (player == nullptr || !m_inputField) return;
    const std::string& name = m_inputField->GetText();
    // Leaving the box empty keeps the channel's name: a channel with no name would read as a blank everywhere
    // the name is put into a text.
    if (!HasName(name)) return;
    player->ChannelName = name;
    ShowChannelName(m_channelNameText, player->ChannelName);
    // The name may be a secret word: its commands may change the profile, which is saved again once they are
    // over, and saved at once in case they wait for the player.
    Manager::SecretWordManager().EnterSecretWord(name, GameUtility::SavePlayer);
    GameUtility::SavePlayer();
}

void PersonalUIPage::Button_Close() {
    if (SoundEffectPlayer* sounds = SoundEffectPlayer::Instance()) {
        sounds->Play(SoundEffectPlayer::DefaultSoundEffect::Cancel);
    }
    m_manager.StopOwner();
}

}  // namespace Vexalo::UI
