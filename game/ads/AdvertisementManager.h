#pragma once
// The one way the game asks for a video advert: a network check, a wait of at most TIME_OUT_TIME seconds under
// the loading overlay, the advert, and the caller's success or failure callback.

#include <functional>

#include "core/Manager.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "game/ads/AdmobManager.h"

namespace Vexalo::Manager {

// The advertisement facade. Its first use makes the advertising component, which starts the service and the
// first loads. Requests are not queued: a second request of a kind while one waits restarts that kind's shared
// timer and replaces the callbacks, and every wait still running counts the same timer down.
class AdvertisementManager : public OstrelGameCore::Interface::Manager {
public:
    // Seconds a request waits for its advert to be loaded.
    static constexpr float TIME_OUT_TIME = 15.0f;

    // The facade, made with its "AdmobManager" object on first use and kept until the process state is torn down.
    static AdvertisementManager& Instance();

    // Shows a rewarded advert. `onADCompleted` runs once the player has earned the reward; `onFailed` runs when the
    // player confirms the error window of a failed request (no network, no advert within TIME_OUT_TIME), and also,
    // with no window, when the player closes the advert before earning the reward. Either may be empty.
    void ShowAD(std::function<void()> onADCompleted, std::function<void()> onFailed);
    // Shows an interstitial advert. `onADCompleted` runs when the advert has closed; `onFailed` as for ShowAD's
    // error windows.
    void ShowInterstitialVideoAd(std::function<void()> onADCompleted, std::function<void()> onFailed);

    // Whether a rewarded advert is loaded now.
    bool IsRewardVideoAdLoaded() const;
    // Whether an interstitial advert is loaded now.
    bool IsInterstitialVideoAdLoaded() const;
    // Gives up every wait for an advert now running (the loading overlay's cancel button): no advert is shown
    // for them and no error window; each request's `onFailed` runs at once.
    void CancelWaits();

private:
    AdvertisementManager() = default;

    // The rewarded wait: shows the advert as soon as it is loaded, or the loading-failed window once the timer
    // has run out; the loading overlay covers the screen meanwhile.
    Engine::Routine IEWaitADLoading(std::function<void()> onFailed);
    // The same for the interstitial side.
    Engine::Routine IEWaitInterstitialAdLoading(std::function<void()> onFailed);

    // Queues an error window with the keyed text `contentKey`; `onFailed` runs when the player confirms it.
    static void ShowErrorMessage(const char* contentKey, std::function<void()> onFailed);
    // Shows (with its cancel button, which gives up the waits) or hides the loading overlay, when the scene has
    // one.
    static void SetLoadingShown(bool shown);
    // The rewarded advert of the current request closed without its reward: the request has failed.
    void OnRewardSkipped();

    // The one advertising component, made together with the facade.
    static inline Engine::Ref<Pomerith::AdmobManager> admobManager;
    // The facade itself.
    static inline AdvertisementManager* m_instance = nullptr;
    // Seconds left for the rewarded request now waiting.
    float m_waitADLoadingTimer = 0.0f;
    // Seconds left for the interstitial request now waiting.
    float m_interstitialAdLoadingTimer = 0.0f;
    // Whether the player has given up the waits now running; a new request clears it.
    bool m_waitCancelled = false;
    // The failure callback of the rewarded request now running, told when its advert closes without a reward.
    std::function<void()> m_onRewardSkipped;
};

}  // namespace Vexalo::Manager
