/*
 * Turns button and switch handlers into calls on the sound players, the game manager and the save
 * transfers. Opening and closing go through m_manager, which accepts or refuses the caller, while
 * the closing buttons ask it to stop the owner instead of hiding the page themselves. ShowForRun
 * derives what is visible from HasRun, at each accepted opening and again after an import or
 * paste. Transfers end in a common message whose title depends on the outcome's problem.
 */
#include "game/ui/SettingUIPage.h"

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "engine/TypeBuilder.h"
#include "game/data/Const.h"
#include "game/data/PlayerManager.h"
#include "game/run/ConfirmWindowManager.h"
#include "game/run/GameManager.h"
#include "game/run/PortableSave.h"
#include "game/run/ProfileCode.h"
#include "game/ui/BGMPlayer.h"
#include "game/ui/SoundEffectPlayer.h"
#include "game/ui/state/ShowSettingState.h"

namespace Vexalo::UI {

// The handler names are the strings content binds to, as in "SettingUIPage.EnableBGM", so renaming
// one here breaks the bindings that use it.
VEXALO_DEFINE_COMPONENT(SettingUIPage, type.Field("m_root", &SettingUIPage::m_root).Required();
                        type.Field("m_hideWhenNoGame", &SettingUIPage::m_hideWhenNoGame);
                        type.Field("m_showWhenNoGame", &SettingUIPage::m_showWhenNoGame);
                        type.Handler("Button_CopyProfileCode", &SettingUIPage::Button_CopyProfileCode);
                        type.Handler("Button_PasteProfileCode", &SettingUIPage::Button_PasteProfileCode);
                        type.Field("m_animator", &SettingUIPage::m_animator);
                        type.Field("m_moveStateName", &SettingUIPage::m_moveStateName);
                        type.Field("m_privacyRoot", &SettingUIPage::m_privacyRoot).Required();
                        type.Handler("EnableSE", &SettingUIPage::EnableSE);
                        type.Handler("EnableBGM", &SettingUIPage::EnableBGM);
                        type.Handler("Button_Close", &SettingUIPage::Button_Close);
                        type.Handler("Button_BackToTitle", &SettingUIPage::Button_BackToTitle);
                        type.Handler("Button_ForceEndGame", &SettingUIPage::Button_ForceEndGame);
                        type.Handler("Button_Privacy", &SettingUIPage::Button_Privacy);
                        type.Handler("Button_ClosePrivacy", &SettingUIPage::Button_ClosePrivacy);
                        type.Handler("Button_ExportSave", &SettingUIPage::Button_ExportSave);
                        type.Handler("Button_ImportSave", &SettingUIPage::Button_ImportSave))

namespace {

// The engine's switch that keeps web pages from being opened on this machine.
constexpr const char* OPEN_URL_DISABLED_SETTING = "OpenURL.Disabled";

}  // namespace

// Ties the ownership to ShowSettingState once, so that EnablePage can leave the question of who
// may open or close the page to m_manager.
SettingUIPage::SettingUIPage()
    : m_manager(
          UIState::PageOwnership::ForClass<UIState::ShowSettingState>(UIState::PageOwnership::ClassTest::Always)) {}

// The root is hidden only while no owner is recorded: a state may have opened the page before
// Start ran, and hiding it then would undo that opening. The privacy text has no such exception,
// since EnablePage hides it on opening as well.
void SettingUIPage::Start() {
    if (m_root && !m_manager.Get()) m_root->SetActive(false);
    if (m_privacyRoot) m_privacyRoot->SetActive(false);
}

bool SettingUIPage::IsEnabled() const { return m_root && m_root->ActiveInHierarchy(); }

bool SettingUIPage::IsPrivacyShown() const { return m_privacyRoot && m_privacyRoot->ActiveInHierarchy(); }

// A loaded game answers at once; otherwise the player's IsPlaying flag decides, which covers a
// saved run that is not loaded. Without player data there is no run, so the result is false.
bool SettingUIPage::HasRun() {
    if (Manager::GameManager::Instance().CurrentGame() != nullptr) return true;
    const Data::PlayerData* player = Manager::PlayerManager::Instance().Player();
    return player != nullptr && player->IsPlaying;
}

void SettingUIPage::EnablePage(OstrelGameCore::Interface::Manager* manager, bool enable) {
    // This check must stay first: a refused caller then changes neither the visible objects nor
    // the animation.
    if (!m_manager.Accept(manager, enable)) return;
    if (enable) {
        // The content is brought up to date before the root is shown, so the page does not appear
        // with the buttons of an earlier opening or with the privacy text still over it.
        ShowForRun();
        if (m_privacyRoot) m_privacyRoot->SetActive(false);
        if (m_animator) m_animator->Play(m_moveStateName);
    }
    if (m_root) m_root->SetActive(enable);
}

void SettingUIPage::EnableSE(bool enable) {
    if (SoundEffectPlayer* sounds = SoundEffectPlayer::Instance()) {
        // The switch speaks of sound being on and the player of it being muted, hence the
        // inversion: EnableSE(true) sets mute to false.
        sounds->mute = !enable;
    } else {
        Engine::Log::Warning("[SettingUIPage] no SoundEffectPlayer in the scene to switch");
    }
}

// May run from a switch's bound action in a scene that has no music player; that case is logged
// and otherwise ignored.
void SettingUIPage::EnableBGM(bool enable) {
    BGMPlayer* music = BGMPlayer::Instance();
    if (music == nullptr) {
        Engine::Log::Warning("[SettingUIPage] no BGMPlayer in the scene to switch");
        return;
    }
    if (enable) {
        music->Resume();
    } else {
        music->Stop();
    }
}

void SettingUIPage::Button_Close() {
    SoundEffectPlayer::PlayEffect(SoundEffectPlayer::DefaultSoundEffect::Cancel);
    // The page is not hidden here. Stopping the owner lets the state close it, so state and page
    // end together; hiding m_root directly would leave the state running without its page.
    m_manager.StopOwner();
}

void SettingUIPage::Button_BackToTitle() {
    SoundEffectPlayer::PlayEffect(SoundEffectPlayer::DefaultSoundEffect::Cancel);
    // The run is stopped before the page is closed, and the closing itself is left to
    // Button_Close.
    Manager::GameManager::Instance().StopGame();
    Button_Close();
}

void SettingUIPage::Button_ForceEndGame() {
    SoundEffectPlayer::PlayEffect(SoundEffectPlayer::DefaultSoundEffect::ButtonClick);
    Manager::GameManager::Instance().ForceEndGame();
    // Stops the owner directly instead of calling Button_Close, whose Cancel sound would replace
    // the click just started, as all effects share one audio source.
    m_manager.StopOwner();
}

void SettingUIPage::Button_Privacy() {
    SoundEffectPlayer::PlayEffect(SoundEffectPlayer::DefaultSoundEffect::ButtonClick);
    const std::string url = Engine::Settings::GetString(PRIVACY_URL_SETTING, DEFAULT_PRIVACY_URL);
    // The web page where a browser may be opened; the game's own text where web pages are not opened on this
    // machine, or the browser could not be started.
    const bool opened = Engine::Application::OpenURL(url);
    // Either condition is enough to show the built-in text. With the setting at 1 it appears even
    // if OpenURL returned true, and with the setting absent, read as 0, it appears only if OpenURL
    // returned false.
    if (!opened || Engine::Settings::GetInt(OPEN_URL_DISABLED_SETTING, 0) == 1) {
        if (m_privacyRoot) m_privacyRoot->SetActive(true);
    }
}

void SettingUIPage::Button_ClosePrivacy() {
    SoundEffectPlayer::PlayEffect(SoundEffectPlayer::DefaultSoundEffect::Cancel);
    if (m_privacyRoot) m_privacyRoot->SetActive(false);
}

void SettingUIPage::Button_ExportSave() {
    SoundEffectPlayer::PlayEffect(SoundEffectPlayer::DefaultSoundEffect::ButtonClick);
    // The export is finished before the message is built, because both its text and its title come
    // from the outcome. Problem::None selects the transfer title, anything else the error title.
    const PortableSave::Outcome outcome = PortableSave::Export();
    const Data::Const& texts = Data::Const::Instance();
    Manager::ConfirmWindowManager::Instance().ShowCommonMessage(
        PortableSave::Message(outcome, true),
        texts.GetConstString(outcome.problem == PortableSave::Problem::None ? "SAVE_TRANSFER_TITLE"
                                                                            : "CONFIRM_TITLE_ERROR"),
        nullptr);
}

// The visible buttons are refreshed whatever the outcome, since HasRun simply reads the current
// state again. A hidden page is skipped because its next opening calls ShowForRun anyway.
void SettingUIPage::Button_ImportSave() {
    SoundEffectPlayer::PlayEffect(SoundEffectPlayer::DefaultSoundEffect::ButtonClick);
    const PortableSave::Outcome outcome = PortableSave::Import();
    const Data::Const& texts = Data::Const::Instance();
    // The run-ending buttons follow the imported profile.
    if (IsEnabled()) ShowForRun();
    Manager::ConfirmWindowManager::Instance().ShowCommonMessage(
        PortableSave::Message(outcome, false),
        texts.GetConstString(outcome.problem == PortableSave::Problem::None ? "SAVE_TRANSFER_TITLE"
                                                                            : "CONFIRM_TITLE_ERROR"),
        nullptr);
}

void SettingUIPage::Button_CopyProfileCode() {
    SoundEffectPlayer::PlayEffect(SoundEffectPlayer::DefaultSoundEffect::ButtonClick);
    const PortableSave::Outcome outcome = ProfileCode::CopyToClipboard();
    // The flag passed to ProfileCode::Message is true for copying and false for pasting; the
    // second argument of Tell only picks the title.
    Tell(ProfileCode::Message(outcome, true), outcome.problem == PortableSave::Problem::None);
}

void SettingUIPage::Button_PasteProfileCode() {
    SoundEffectPlayer::PlayEffect(SoundEffectPlayer::DefaultSoundEffect::ButtonClick);
    const PortableSave::Outcome outcome = ProfileCode::PasteFromClipboard();
    // A paste can change whether there is a run, so the buttons are set again before the message
    // is shown.
    if (IsEnabled()) ShowForRun();
    Tell(ProfileCode::Message(outcome, false), outcome.problem == PortableSave::Problem::None);
}

// The two lists are always set to opposite states from a single reading of HasRun. With a run,
// m_hideWhenNoGame is shown and m_showWhenNoGame hidden; without one, the reverse. Empty
// references are skipped.
void SettingUIPage::ShowForRun() {
    const bool hasRun = HasRun();
    for (const auto& object : m_hideWhenNoGame) {
        if (object) object->SetActive(hasRun);
    }
    for (const auto& object : m_showWhenNoGame) {
        if (object) object->SetActive(!hasRun);
    }
}

void SettingUIPage::Tell(const std::string& message, bool done) {
    const Data::Const& texts = Data::Const::Instance();
    Manager::ConfirmWindowManager::Instance().ShowCommonMessage(
        message, texts.GetConstString(done ? "SAVE_TRANSFER_TITLE" : "CONFIRM_TITLE_ERROR"), nullptr);
}

}  // namespace Vexalo::UI
