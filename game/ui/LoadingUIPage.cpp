/*
 * Uses the overlay object's own active flag as its shown state: Show and Hide switch it, and
 * Update moves the bar. The first copy to wake claims the shared place that Instance reads. A
 * cancel callback lasts until it is replaced, dropped by Hide or taken by a press.
 */
#include "game/ui/LoadingUIPage.h"

#include <cmath>
#include <utility>

#include "engine/SoleInstance.h"
#include "engine/Time.h"
#include "engine/TypeBuilder.h"
#include "game/ui/SoundEffectPlayer.h"

namespace Vexalo::UI {

VEXALO_DEFINE_COMPONENT(LoadingUIPage, type.Field("m_runningBar", &LoadingUIPage::m_runningBar);
                        type.Field("m_runSeconds", &LoadingUIPage::m_runSeconds);
                        type.Field("m_cancelButton", &LoadingUIPage::m_cancelButton);
                        type.Handler("Button_Cancel", &LoadingUIPage::Button_Cancel))

LoadingUIPage* LoadingUIPage::Instance() { return Engine::SoleInstance<LoadingUIPage>::Get(); }

void LoadingUIPage::Awake() {
    if (!Engine::SoleInstance<LoadingUIPage>::Claim(this)) {
        Engine::Destroy(&GetGameObject());
        return;
    }
}

void LoadingUIPage::OnDestroy() { Engine::SoleInstance<LoadingUIPage>::Release(this); }

void LoadingUIPage::Show(std::function<void()> onCancel) {
    // The bar restarts only when the overlay was hidden, so a second Show during a wait swaps the
    // callback without making the bar jump back.
    if (!IsShown()) m_runTime = 0.0f;
    m_onCancel = std::move(onCancel);
    if (m_cancelButton) m_cancelButton->GetGameObject().SetActive(static_cast<bool>(m_onCancel));
    GetGameObject().SetActive(true);
}

void LoadingUIPage::Hide() {
    m_onCancel = nullptr;
    if (m_cancelButton) m_cancelButton->GetGameObject().SetActive(false);
    GetGameObject().SetActive(false);
}

bool LoadingUIPage::IsShown() const { return GetGameObject().ActiveInHierarchy(); }

void LoadingUIPage::Button_Cancel() {
    SoundEffectPlayer::PlayEffect(SoundEffectPlayer::DefaultSoundEffect::Cancel);
    // Taken out first: giving up may start another wait, which brings its own callback.
    std::function<void()> onCancel = std::exchange(m_onCancel, nullptr);
    // Hiding comes before the callback: if the callback calls Show, a later Hide would close that
    // new wait and drop its callback.
    Hide();
    if (onCancel) onCancel();
}

void LoadingUIPage::Update() {
    if (!m_runningBar) return;
    // A length of 0 or less falls back to 1 second, which keeps the divisions below valid.
    const float length = m_runSeconds > 0.0f ? m_runSeconds : 1.0f;
    // The remainder carries over into the next run: with a length of 1.2, 1.1 plus 0.3 gives 0.2,
    // a fill of about 0.17.
    m_runTime = std::fmod(m_runTime + Engine::Time::DeltaTime(), length);
    m_runningBar->SetFillAmount(m_runTime / length);
}

}  // namespace Vexalo::UI
