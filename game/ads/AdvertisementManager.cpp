/*
 * Runs a request for a video advert from network check to outcome. Each request resets its timer,
 * replaces the component's completion callbacks and starts a coroutine that polls once per frame
 * until the advert is loaded, the player cancels or time runs out. The two kinds have separate
 * timers but share one cancel flag. Once a rewarded advert is showing, its outcome comes back
 * through the component's reward or skipped list.
 */
#include "game/ads/AdvertisementManager.h"

#include <utility>

#include "core/GeneralCoroutineRunner.h"
#include "engine/GameObject.h"
#include "engine/ProcessState.h"
#include "engine/Time.h"
#include "game/data/Const.h"
#include "game/run/ConfirmWindowManager.h"
#include "game/run/GameUtility.h"
#include "game/ui/LoadingUIPage.h"

namespace Vexalo::Manager {

AdvertisementManager& AdvertisementManager::Instance() {
    if (m_instance == nullptr) {
        m_instance = new AdvertisementManager();
        // Teardown resets all the static state together, so the next call to Instance builds a
        // fresh facade and component.
        Engine::ProcessState::Register("Vexalo::Manager::AdvertisementManager", [] {
            delete m_instance;
            m_instance = nullptr;
            admobManager = nullptr;
        });
        Engine::GameObject* object = Engine::GameObject::Create("AdmobManager");
        // The component is added only once, so its object has to survive scene changes.
        object->DontDestroyOnLoad();
        admobManager = object->AddComponent<Pomerith::AdmobManager>();
        // Captures nothing and checks the static pointer, so a notification after teardown finds
        // no facade and is ignored.
        admobManager->SubscribeInvokeRewardAdSkippedEvent([] {
            if (m_instance != nullptr) m_instance->OnRewardSkipped();
        });
    }
    return *m_instance;
}

void AdvertisementManager::ShowAD(std::function<void()> onADCompleted, std::function<void()> onFailed) {
    // The callbacks are moved into the lambda because the check gives its answer through it.
    auto onChecked = [this, onADCompleted = std::move(onADCompleted), onFailed = std::move(onFailed)](bool having) {
        if (!having) {
            ShowErrorMessage("ERROR_MSG_NO_CONNECTION", onFailed);
            return;
        }
        m_waitADLoadingTimer = TIME_OUT_TIME;
        m_waitCancelled = false;
        if (Pomerith::AdmobManager* admob = admobManager.Get()) {
            // Must come before subscribing, or the new callback would be cleared along with the
            // old ones.
            admob->ClearAllReward();
            if (onADCompleted) admob->SubscribeGetAdReward(onADCompleted);
        }
        // Kept besides the coroutine's copy: the coroutine reports a cancelled or timed-out wait,
        // this one an advert closed without its reward.
        m_onRewardSkipped = onFailed;
        OstrelGameCore::Static::GeneralCoroutineRunner::Instance()->StartCoroutine(IEWaitADLoading(onFailed));
    };
    GameUtility::CheckConnection(std::move(onChecked));
}

void AdvertisementManager::ShowInterstitialVideoAd(std::function<void()> onADCompleted,
                                                   std::function<void()> onFailed) {
    auto onChecked = [this, onADCompleted = std::move(onADCompleted), onFailed = std::move(onFailed)](bool having) {
        if (!having) {
            ShowErrorMessage("ERROR_MSG_NO_CONNECTION", onFailed);
            return;
        }
        m_interstitialAdLoadingTimer = TIME_OUT_TIME;
        m_waitCancelled = false;
        if (Pomerith::AdmobManager* admob = admobManager.Get()) {
            admob->ClearAllReward();
            // Completion here means the advert closed, so there is no skipped case and no failure
            // callback to store.
            if (onADCompleted) admob->SubscribeInvokeInterstitialAdAfterEvent(onADCompleted);
        }
        OstrelGameCore::Static::GeneralCoroutineRunner::Instance()->StartCoroutine(
            IEWaitInterstitialAdLoading(onFailed));
    };
    GameUtility::CheckConnection(std::move(onChecked));
}

bool AdvertisementManager::IsRewardVideoAdLoaded() const {
    // A component that no longer exists counts as not loaded, so a wait then ends by timeout or
    // cancel.
    const Pomerith::AdmobManager* admob = admobManager.Get();
    return admob != nullptr && admob->IsRewardVideoAdLoaded();
}

bool AdvertisementManager::IsInterstitialVideoAdLoaded() const {
    const Pomerith::AdmobManager* admob = admobManager.Get();
    return admob != nullptr && admob->IsInterstitialVideoAdLoaded();
}

// Takes the callback by value because the coroutine outlives the call that started it. The load
// check comes before the first frame wait, so an advert already loaded is shown without delay.
Engine::Routine AdvertisementManager::IEWaitADLoading(std::function<void()> onFailed) {
    while (true) {
        const bool loaded = IsRewardVideoAdLoaded();
        SetLoadingShown(!loaded);
        if (loaded) {
            if (Pomerith::AdmobManager* admob = admobManager.Get()) admob->ShowRewardVideoAd();
            co_return;
        }
        co_await Engine::NextFrame{};
        // Checked before the timer, so a wait cancelled in its last frame does not also open the
        // error window.
        if (m_waitCancelled) {
            // Given up by the player: no advert and no error window, only the caller told it failed.
            m_onRewardSkipped = nullptr;
            if (onFailed) onFailed();
            co_return;
        }
        m_waitADLoadingTimer -= Engine::Time::DeltaTime();
        // Zero still counts as time left: at 0.5 seconds a frame, a lone wait reaches 0.0 after 30
        // frames and fails on the 31st.
        if (m_waitADLoadingTimer < 0.0f) {
            // The request is over; an advert that loads later is not shown for it.
            m_onRewardSkipped = nullptr;
            ShowErrorMessage("ERROR_MSG_AD_LOADING_FAIL", onFailed);
            SetLoadingShown(false);
            co_return;
        }
    }
}

// Works like the rewarded wait on its own timer, but has no stored skipped callback to drop when
// it fails.
Engine::Routine AdvertisementManager::IEWaitInterstitialAdLoading(std::function<void()> onFailed) {
    while (true) {
        const bool loaded = IsInterstitialVideoAdLoaded();
        SetLoadingShown(!loaded);
        if (loaded) {
            if (Pomerith::AdmobManager* admob = admobManager.Get()) admob->ShowInterstitialAdmob();
            co_return;
        }
        co_await Engine::NextFrame{};
        if (m_waitCancelled) {
            // Given up by the player: no advert and no error window, only the caller told it failed.
            if (onFailed) onFailed();
            co_return;
        }
        m_interstitialAdLoadingTimer -= Engine::Time::DeltaTime();
        if (m_interstitialAdLoadingTimer < 0.0f) {
            ShowErrorMessage("ERROR_MSG_AD_LOADING_FAIL", onFailed);
            SetLoadingShown(false);
            co_return;
        }
    }
}

// Does nothing when the request gave no failure callback or its wait has already dropped it.
void AdvertisementManager::OnRewardSkipped() {
    // Taken out first: the callback may start the next request, which sets its own.
    std::function<void()> onFailed = std::exchange(m_onRewardSkipped, nullptr);
    if (onFailed) onFailed();
}

void AdvertisementManager::ShowErrorMessage(const char* contentKey, std::function<void()> onFailed) {
    const Data::Const& texts = Data::Const::Instance();
    ConfirmWindowManager::Instance().ShowCommonMessage(
        texts.GetConstString(contentKey), texts.GetConstString("CONFIRM_TITLE_ERROR"), std::move(onFailed));
}

void AdvertisementManager::SetLoadingShown(bool shown) {
    UI::LoadingUIPage* overlay = UI::LoadingUIPage::Instance();
    // Without an overlay the wait still runs, just with no cancel button.
    if (overlay == nullptr) return;
    if (!shown) {
        overlay->Hide();
        return;
    }
    overlay->Show([] {
        if (m_instance != nullptr) m_instance->CancelWaits();
    });
}

void AdvertisementManager::CancelWaits() {
    // Only raises the flag; each waiting coroutine sees it when it resumes and runs its own
    // failure callback. The overlay is hidden here because the cancelled branches do not hide it.
    m_waitCancelled = true;
    SetLoadingShown(false);
}

}  // namespace Vexalo::Manager
