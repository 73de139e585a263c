/*
 * Turns presses on the bottom bar into actions on the rest of the game. The page buttons hand a
 * new state object to the UI state manager, the next-day buttons go through the run manager, and
 * part-time work has its own manager. Ending a day may take two presses: Button_TryGoNextDay
 * either ends it or shows a question, and Button_GoNextDay is the confirmed path. Both reach
 * GoNextDay, which does the closing and the day change.
 */
#include "game/ui/DownUIPage.h"

#include <memory>
#include <string>

#include "engine/Log.h"
#include "engine/TypeBuilder.h"
#include "game/progression/PartTimeManager.h"
#include "game/run/GameManager.h"
#include "game/ui/SoundEffectPlayer.h"
#include "game/ui/state/EditArrageState.h"
#include "game/ui/state/FilmingState.h"
#include "game/ui/state/GameUIStateManager.h"
#include "game/ui/state/ManageFilmState.h"
#include "game/ui/state/ShowBreakingNewsState.h"
#include "game/ui/state/ShowCharacterInfoState.h"

namespace Vexalo::UI {

// The strings are the names the type is registered with, separate from the C++ identifiers, so
// renaming a member here does not rename its registered field or handler.
VEXALO_DEFINE_COMPONENT(DownUIPage, type.Field("m_root", &DownUIPage::m_root);
                        type.Field("m_filmQuotaHintPanel", &DownUIPage::m_filmQuotaHintPanel);
                        type.Field("m_filmStorageTipBall", &DownUIPage::m_filmStorageTipBall);
                        type.Field("m_filmStorageTipBallText", &DownUIPage::m_filmStorageTipBallText);
                        type.Handler("Button_EnableFilmingUI", &DownUIPage::Button_EnableFilmingUI);
                        type.Handler("Button_EnableFilmStorage", &DownUIPage::Button_EnableFilmStorage);
                        type.Handler("Button_EnablePersonalUI", &DownUIPage::Button_EnablePersonalUI);
                        type.Handler("Button_ShowNews", &DownUIPage::Button_ShowNews);
                        type.Handler("Button_EditArrage", &DownUIPage::Button_EditArrage);
                        type.Handler("Button_TryGoNextDay", &DownUIPage::Button_TryGoNextDay);
                        type.Handler("Button_GoNextDay", &DownUIPage::Button_GoNextDay);
                        type.Handler("Button_CloseFilmQuotaHintPanel", &DownUIPage::Button_CloseFilmQuotaHintPanel);
                        type.Handler("Button_PartTime", &DownUIPage::Button_PartTime);
                        type.Handler("Button_Close", &DownUIPage::Button_Close))

namespace {

using Sound = SoundEffectPlayer::DefaultSoundEffect;
using UIState::GameUIStateManager;

// The sound a button of the bar makes before it acts.
void PlaySound(Sound sound) {
    // A scene without a sound player costs a warning, and the button's action still follows.
    if (SoundEffectPlayer* sounds = SoundEffectPlayer::Instance()) {
        sounds->Play(sound);
    } else {
        Engine::Log::Warning("[DownUIPage] no SoundEffectPlayer in the scene for the button");
    }
}

// Shows or hides an object the page may lack.
void SetShown(const Engine::Ref<Engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

bool DownUIPage::IsEnabled() const { return m_root && m_root->ActiveInHierarchy(); }

// The manager is left unnamed because the bar does not check who is calling.
void DownUIPage::EnablePage(OstrelGameCore::Interface::Manager*, bool enable) {
    if (!m_root) {
        Engine::Log::Error("[DownUIPage] " + Describe() + " has no root to show or hide");
        return;
    }
    m_root->SetActive(enable);
}

void DownUIPage::Button_EnableFilmingUI() {
    PlaySound(Sound::ButtonClick);
    GameUIStateManager::Instance().GoTo(std::make_shared<UIState::FilmingState>());
}

void DownUIPage::Button_EnableFilmStorage() {
    PlaySound(Sound::ButtonClick);
    SetShown(m_filmStorageTipBall, false);
    GameUIStateManager::Instance().GoTo(std::make_shared<UIState::ManageFilmState>());
}

void DownUIPage::Button_EnablePersonalUI() {
    PlaySound(Sound::ButtonClick);
    GameUIStateManager::Instance().GoTo(std::make_shared<UIState::ShowCharacterInfoState>());
}

void DownUIPage::Button_ShowNews() {
    PlaySound(Sound::ButtonClick);
    GameUIStateManager::Instance().GoTo(std::make_shared<UIState::ShowBreakingNewsState>());
}

void DownUIPage::Button_EditArrage() {
    PlaySound(Sound::ButtonClick);
    GameUIStateManager::Instance().GoTo(std::make_shared<UIState::EditArrageState>());
}

void DownUIPage::Button_TryGoNextDay() {
    PlaySound(Sound::ButtonClick);
    const Data::GameData* game = Manager::GameManager::Instance().CurrentGame();
    // Without a run there is no quota to read, so the press ends with its sound and a warning.
    if (game == nullptr) {
        Engine::Log::Warning("[DownUIPage] no run whose day could end");
        return;
    }
    // With a quota of 2 the question appears and the day goes on until Button_GoNextDay is
    // pressed; with 0 the day ends straight away.
    if (game->FilmQuota() <= 0) {
        GoNextDay();
    } else {
        SetShown(m_filmQuotaHintPanel, true);
    }
}

void DownUIPage::Button_GoNextDay() {
    PlaySound(Sound::ButtonClick);
    GoNextDay();
}

// The question is hidden on both paths, which does no harm when it was never shown. The open page
// is stopped before SkipDays, so that it is closed by the time the day changes.
void DownUIPage::GoNextDay() {
    SetShown(m_filmQuotaHintPanel, false);
    GameUIStateManager::Instance().Stop();
    Manager::GameManager::Instance().SkipDays(1);
}

void DownUIPage::Button_CloseFilmQuotaHintPanel() {
    PlaySound(Sound::ButtonClick);
    SetShown(m_filmQuotaHintPanel, false);
}

void DownUIPage::Button_PartTime() {
    PlaySound(Sound::ButtonClick);
    Manager::PartTimeManager::Instance().StartPartTime();
}

void DownUIPage::Button_Close() {
    PlaySound(Sound::Cancel);
    GameUIStateManager::Instance().Stop();
}

// The text is written even when the badge is hidden: 3 shows the badge with "3", while 0 hides it
// and leaves "0" in the unseen text.
void DownUIPage::SetFilmTipBall(int count) {
    SetShown(m_filmStorageTipBall, count > 0);
    if (m_filmStorageTipBallText) m_filmStorageTipBallText->SetText(std::to_string(count));
}

}  // namespace Vexalo::UI
