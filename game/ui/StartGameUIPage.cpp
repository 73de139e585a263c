/*
 * Leads from the title page to a run, the daily challenge or another page. Whenever the page is
 * shown, it starts the menu music and rewrites the challenge texts for the current day. Buttons
 * that begin a run change the music and call the game manager; those for talents, settings,
 * gallery and room start a state that this page keeps no handle to, and the history page is opened
 * directly.
 */
#include "game/ui/StartGameUIPage.h"

#include <memory>

#include "core/Manager.h"
#include "engine/Log.h"
#include "engine/StringFormat.h"
#include "engine/TypeBuilder.h"
#include "game/data/Const.h"
#include "game/data/OriginalCharacterData.h"
#include "game/progression/CharacterManager.h"
#include "game/progression/ShowTalentUIState.h"
#include "game/run/DailyChallenge.h"
#include "game/run/GameManager.h"
#include "game/ui/BGMPlayer.h"
#include "game/ui/RunHistoryUIPage.h"
#include "game/ui/SoundEffectPlayer.h"
#include "game/ui/state/EditArrageState.h"
#include "game/ui/state/ShowIllustrationState.h"
#include "game/ui/state/ShowSettingState.h"

namespace Vexalo::UI {

VEXALO_DEFINE_COMPONENT(StartGameUIPage, type.Field("m_root", &StartGameUIPage::m_root);
                        type.Field("m_challengeDayText", &StartGameUIPage::m_challengeDayText);
                        type.Field("m_challengeBestText", &StartGameUIPage::m_challengeBestText);
                        type.Handler("Button_DailyChallenge", &StartGameUIPage::Button_DailyChallenge);
                        type.Handler("Button_StartGame", &StartGameUIPage::Button_StartGame);
                        type.Handler("Button_ShowTalentPage", &StartGameUIPage::Button_ShowTalentPage);
                        type.Handler("Button_ShowSettingPage", &StartGameUIPage::Button_ShowSettingPage);
                        type.Handler("Button_ShowIllustrationPage", &StartGameUIPage::Button_ShowIllustrationPage);
                        type.Handler("Button_EditArrage", &StartGameUIPage::Button_EditArrage);
                        type.Handler("Button_ShowHistory", &StartGameUIPage::Button_ShowHistory))

bool StartGameUIPage::IsEnabled() const { return m_root && m_root->ActiveInHierarchy(); }

// The manager argument is ignored, so any caller may show or hide the page. Music and challenge
// texts are touched only on showing; hiding leaves the music to whoever takes over.
void StartGameUIPage::EnablePage(OstrelGameCore::Interface::Manager*, bool enable) {
    if (!m_root) {
        Engine::Log::Error("[StartGameUIPage] " + Describe() + " has no root to show or hide");
        return;
    }
    m_root->SetActive(enable);
    if (enable) {
        PlayMusic(BGMPlayer::DefaultBGM::StartMenu);
        RefreshChallenge();
    }
}

void StartGameUIPage::OnEnable() {
    // Covers a component enabled while its root is already visible, where no EnablePage call has
    // to come first. With the root hidden it does nothing, so the menu music does not start behind
    // another page.
    if (!IsEnabled()) return;
    PlayMusic(BGMPlayer::DefaultBGM::StartMenu);
    RefreshChallenge();
}

void StartGameUIPage::Button_StartGame() {
    PlayClick();
    // The music changes before the run starts. A missing music player only logs a warning in
    // PlayMusic, so the run starts regardless.
    PlayMusic(BGMPlayer::DefaultBGM::Gaming);
    Manager::GameManager::Instance().StartGame();
}

void StartGameUIPage::Button_ShowTalentPage() {
    PlayClick();
    // Started directly, like the gallery: the talent page's own close button stops it.
    std::make_shared<UIState::ShowTalentUIState>()->Start();
}

void StartGameUIPage::Button_ShowSettingPage() {
    PlayClick();
    // Started directly, like the gallery: the settings page's own close button stops it.
    std::make_shared<UIState::ShowSettingState>()->Start();
}

void StartGameUIPage::Button_ShowIllustrationPage() {
    PlayClick();
    // Started directly, like the room: the gallery's own close button stops it.
    std::make_shared<UIState::ShowIllustrationState>()->Start();
}

void StartGameUIPage::Button_EditArrage() {
    PlayClick();
    // Started directly: the title page is no run's page, and the room's own close button stops it.
    std::make_shared<UIState::EditArrageState>()->Start();
}

void StartGameUIPage::Button_DailyChallenge() {
    PlayClick();
    // Follows the same order as Button_StartGame and differs only in the run it asks the game
    // manager for.
    PlayMusic(BGMPlayer::DefaultBGM::Gaming);
    Manager::GameManager::Instance().StartDailyChallenge();
}

void StartGameUIPage::RefreshChallenge() {
    // The date is read once and used for character, day and best result, so the two texts agree
    // even if midnight passes during the call.
    const std::string today = DailyChallenge::Today();
    const Data::Const& texts = Data::Const::Instance();
    if (m_challengeDayText) {
        // The character follows from the date alone, and its name is looked up by ID. If no row
        // matches, the name stays empty and the text is still written. The month and day go
        // through std::stoi, which drops leading zeros: 03 is shown as 3.
        const int character = DailyChallenge::CharacterOf(today);
        std::string name;
        for (const auto& row : Manager::CharacterManager::Instance().GetAllCharacterData()) {
            if (row->ID == character) name = row->Name;
        }
        // Today() is always a well-formed date: its month and day sit at fixed places.
        m_challengeDayText->SetText(Engine::StringFormat::Format(
            texts.GetConstString("CHALLENGE_DAY"), std::stoi(today.substr(5, 2)), std::stoi(today.substr(8, 2)), name));
    }
    if (m_challengeBestText) {
        // No result for the day selects the CHALLENGE_NO_BEST text. In a stored result, a missing
        // "subs" or "stagesPassed" entry counts as 0 instead of failing.
        const std::optional<nlohmann::ordered_json> best = DailyChallenge::BestOf(today);
        m_challengeBestText->SetText(
            best.has_value() ? Engine::StringFormat::Format(texts.GetConstString("CHALLENGE_BEST"),
                                                            best->value("subs", 0), best->value("stagesPassed", 0))
                             : texts.GetConstString("CHALLENGE_NO_BEST"));
    }
}

void StartGameUIPage::Button_ShowHistory() {
    PlayClick();
    // The history page is shown without a state or owner, hence the null manager. If no such page
    // is found, the button only clicks.
    if (auto* history = OstrelGameCore::Interface::Manager::GetPage<RunHistoryUIPage>())
        history->EnablePage(nullptr, true);
}

// Goes through Instance instead of the static PlayEffect so that a scene without a sound player
// leaves a warning in the log.
void StartGameUIPage::PlayClick() {
    if (SoundEffectPlayer* sounds = SoundEffectPlayer::Instance()) {
        sounds->Play(SoundEffectPlayer::DefaultSoundEffect::ButtonClick);
    } else {
        Engine::Log::Warning("[StartGameUIPage] no SoundEffectPlayer in the scene for the click");
    }
}

// Shared by the opening of the page and the run buttons; without a music player it logs a warning
// and returns normally, so callers need no check of their own.
void StartGameUIPage::PlayMusic(BGMPlayer::DefaultBGM music) {
    if (BGMPlayer* player = BGMPlayer::Instance()) {
        player->Play(music);
    } else {
        Engine::Log::Warning("[StartGameUIPage] no BGMPlayer in the scene for the music");
    }
}

}  // namespace Vexalo::UI
