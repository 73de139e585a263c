/*
 * Shows the odds and pay of a part-time job and plays its effect, leaving the job itself to
 * PartTimeManager. EnablePage reads the manager and the current game each time the page is shown,
 * and the buttons pass their presses to the manager. PlayVFX locks the work button, starts the
 * effect and sets a timer that switches the effect off and then runs the caller's callback.
 */
#include "game/ui/PartTimeUIpage.h"

#include <string>
#include <utility>

#include "core/TimerManager.h"
#include "engine/Log.h"
#include "engine/TypeBuilder.h"
#include "game/data/GameData.h"
#include "game/progression/PartTimeManager.h"
#include "game/run/GameManager.h"
#include "game/ui/SoundEffectPlayer.h"

namespace Vexalo::UI {

VEXALO_DEFINE_COMPONENT(PartTimeUIpage, type.Field("m_root", &PartTimeUIpage::m_root).Required();
                        type.Field("m_chanceText", &PartTimeUIpage::m_chanceText);
                        type.Field("m_moneyText", &PartTimeUIpage::m_moneyText);
                        type.Field("m_noFilmQuataTip", &PartTimeUIpage::m_noFilmQuataTip);
                        type.Field("m_partTimeButton", &PartTimeUIpage::m_partTimeButton);
                        type.Field("m_partTimeVFX_bg", &PartTimeUIpage::m_partTimeVFX_bg);
                        type.Field("m_partTimeVFXs", &PartTimeUIpage::m_partTimeVFXs);
                        type.Handler("Button_DoPartTime", &PartTimeUIpage::Button_DoPartTime);
                        type.Handler("Button_Close", &PartTimeUIpage::Button_Close))

using Manager::PartTimeManager;

// A root that is active under an inactive parent counts as not showing.
bool PartTimeUIpage::IsEnabled() const { return m_root && m_root->ActiveInHierarchy(); }

void PartTimeUIpage::EnablePage(OstrelGameCore::Interface::Manager*, bool enable) {
    if (!m_root) {
        Engine::Log::Error("[PartTimeUIpage] " + Describe() + " has no root to show or hide");
        return;
    }
    if (enable) {
        PartTimeManager& partTime = PartTimeManager::Instance();
        if (m_chanceText) m_chanceText->SetText("<i>" + std::to_string(partTime.GetSuccessChance()) + "%</i>");
        if (m_moneyText) m_moneyText->SetText("<i>" + std::to_string(partTime.GetPredictMoney()) + "</i>");
        const Manager::GameManager* gameManager = Manager::GameManager::Existing();
        // Without a game manager or a running game the quota counts as used up: the tip shows and
        // the button is locked.
        const Data::GameData* game = gameManager != nullptr ? gameManager->CurrentGame() : nullptr;
        const bool hasQuota = game != nullptr && game->FilmQuota() > 0;
        if (m_noFilmQuataTip) m_noFilmQuataTip->SetActive(!hasQuota);
        // This is where the button locked by PlayVFX becomes usable again, if quota is left.
        if (m_partTimeButton) m_partTimeButton->SetInteractable(hasQuota);
    } else {
        // A page closed while its effect plays opens next time without it.
        ShowVFX(false);
    }
    m_root->SetActive(enable);
}

void PartTimeUIpage::PlayVFX(std::function<void()> onPlayed) {
    SoundEffectPlayer::PlayEffect(SoundEffectPlayer::DefaultSoundEffect::PartTime);
    // The manager takes a second press as a second job, so the button waits for the job's end: the page shown
    // again refreshes it.
    if (m_partTimeButton) m_partTimeButton->SetInteractable(false);
    // The effect objects are switched on before Play, since hiding the effect leaves them
    // inactive.
    ShowVFX(true);
    for (const auto& effect : m_partTimeVFXs) {
        if (effect) effect->Play();
    }
    // The timer holds a Ref and looks the page up again when it fires, so a page that is gone by
    // then is skipped while onPlayed still runs. Closing the page does not cancel the timer
    // either.
    Engine::Ref<PartTimeUIpage> self(this);
    OstrelGameCore::Static::TimerManager::Schedule(PartTimeManager::VFX_SECONDS,
                                                   [self, onPlayed = std::move(onPlayed)] {
                                                       if (PartTimeUIpage* page = self.Get()) page->ShowVFX(false);
                                                       if (onPlayed) onPlayed();
                                                   });
}

void PartTimeUIpage::ShowVFX(bool shown) {
    for (const auto& effect : m_partTimeVFXs) {
        if (!effect) continue;
        // Particles are stopped while their object is still active, then the object is switched
        // off.
        if (!shown) effect->Stop();
        effect->GetGameObject().SetActive(shown);
    }
    if (m_partTimeVFX_bg) m_partTimeVFX_bg->SetActive(shown);
}

void PartTimeUIpage::Button_DoPartTime() { PartTimeManager::Instance().DoPartTime(); }

void PartTimeUIpage::Button_Close() {
    SoundEffectPlayer::PlayEffect(SoundEffectPlayer::DefaultSoundEffect::Cancel);
    // The page does not hide its root here; closing is asked of the manager.
    PartTimeManager::Instance().CloseUI();
}

}  // namespace Vexalo::UI
