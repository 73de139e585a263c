#pragma once
// The advertising component: starts the advertising service, keeps one rewarded and one interstitial advert
// loaded and turns the service's notifications into the game's callback lists.

#include <memory>
#include <optional>
#include <string>

#include "core/CallbackList.h"
#include "engine/Advert.h"
#include "engine/Component.h"
#include "game/ads/IAdmobInterstitialVideo.h"
#include "game/ads/IAdmobRewardVideo.h"

namespace Pomerith {

// The one advertising component, on its own "AdmobManager" object, made by the advertisement facade. The rewarded
// notifications only set flags; the per-frame step acts on them, so the game hears of a closed or rewarded advert
// in the frame loop, the reward after the after-close list.
class AdmobManager : public Engine::Component, public IAdmobRewardVideo, public IAdmobInterstitialVideo {
    VEXALO_COMPONENT(AdmobManager, Engine::Component)

public:
    // Identifies one subscription; the same type on both interfaces.
    using Token = IAdmobRewardVideo::Token;

    // The rewarded unit identifier used when the stored setting REWARD_ID_SETTING holds none.
    static constexpr const char* ANDROID_ADMOB_REWARD_ID = "vexalo-rewarded";
    // The interstitial unit identifier used when the stored setting INTERSTITIAL_ID_SETTING holds none.
    static constexpr const char* ANDROID_ADMOB_INTERSTITIAL_ID = "vexalo-interstitial";
    // The stored settings (strings) that name the two units.
    static constexpr const char* REWARD_ID_SETTING = "Ads.RewardedUnitId";
    static constexpr const char* INTERSTITIAL_ID_SETTING = "Ads.InterstitialUnitId";
    // The stored setting (a string) with the identifier the service is started with; the rewarded unit when absent.
    static constexpr const char* APP_ID_SETTING = "Ads.AppId";

    // Adds a callback for an earned reward; the token removes it.
    Token SubscribeGetAdReward(std::function<void()> callback) override;
    // Removes a reward callback.
    void UnsubscribeGetAdReward(Token token) override;
    // Adds a callback for just before a rewarded advert shows.
    Token SubscribeInvokeRewardAdBeforeEvent(std::function<void()> callback) override;
    // Removes a before-show callback.
    void UnsubscribeInvokeRewardAdBeforeEvent(Token token) override;
    // Adds a callback for a rewarded advert that has closed.
    Token SubscribeInvokeRewardAdAfterEvent(std::function<void()> callback) override;
    // Removes an after-close callback.
    void UnsubscribeInvokeRewardAdAfterEvent(Token token) override;
    // Adds a callback for a rewarded advert asked for with none loaded.
    Token SubscribeInvokeNotReceivedAdEvent(std::function<void()> callback) override;
    // Removes a not-received callback.
    void UnsubscribeInvokeNotReceivedAdEvent(Token token) override;
    // Adds a callback for a rewarded advert closed without its reward; raised in the per-frame step after the
    // after-close list, so a request can tell its caller it failed instead of leaving it waiting.
    Token SubscribeInvokeRewardAdSkippedEvent(std::function<void()> callback);
    // Removes a closed-without-reward callback.
    void UnsubscribeInvokeRewardAdSkippedEvent(Token token);
    // Empties the reward list and the interstitial after-close list, and no other.
    void ClearAllReward() override;
    // Raises the before-show list and shows the loaded rewarded advert, or raises the not-received list.
    void ShowRewardVideoAd() override;
    // Whether the service holds a loaded rewarded advert.
    bool IsRewardVideoAdLoaded() const override;
    // Whether a rewarded advert is on screen.
    bool IsRewardVideoAdPlaying() const override { return m_isRewardVideoPlaying; }

    // Adds a callback for just before an interstitial advert shows.
    Token SubscribeInvokeInterstitialAdBeforeEvent(std::function<void()> callback) override;
    // Removes an interstitial before-show callback.
    void UnsubscribeInvokeInterstitialAdBeforeEvent(Token token) override;
    // Adds a callback for an interstitial advert that has closed.
    Token SubscribeInvokeInterstitialAdAfterEvent(std::function<void()> callback) override;
    // Removes an interstitial after-close callback.
    void UnsubscribeInvokeInterstitialAdAfterEvent(Token token) override;
    // Raises the before-show list and shows the loaded interstitial advert; nothing when none is loaded.
    void ShowInterstitialAdmob() override;
    // Whether the service holds a loaded interstitial advert.
    bool IsInterstitialVideoAdLoaded() const override;
    // Whether an interstitial advert is on screen.
    bool IsInterstitialVideoAdPlaying() const override { return m_isInterstitialPlaying; }

protected:
    // Starts the service and the first load of each kind, rewarded side first.
    void Awake() override;
    // Acts on a rewarded advert that closed: the after-close list, the next load, then the reward if earned.
    void Update() override;

private:
    // The rewarded unit: the stored setting, else the built-in default.
    static std::string RewardUnitIdSetting();
    // The interstitial unit: the stored setting, else the built-in default.
    static std::string InterstitialUnitIdSetting();

    // A rewarded load failed: load again at once (the service answers in a later frame).
    void OnRewardedFailedToLoad(const std::string& message);
    // A rewarded advert is on screen.
    void OnRewardedStarted();
    // The reward was earned; handled in the per-frame step.
    void OnRewardedEarned(const Engine::AdvertReward& reward);
    // A rewarded advert closed; handled in the per-frame step.
    void OnRewardedClosed();
    // An interstitial advert is on screen.
    void OnInterstitialOpening();
    // An interstitial advert closed: the after-close list, then the next load.
    void OnInterstitialClosed();
    // Loads the next rewarded advert with the request and unit in use.
    void LoadRewardVideo();

    // Raised when the player has earned a reward.
    OstrelGameCore::Interface::CallbackList<> m_getAdReward;
    // Raised just before a rewarded advert is shown.
    OstrelGameCore::Interface::CallbackList<> m_invokeRewardAdBeforeEvent;
    // Raised after a rewarded advert has closed.
    OstrelGameCore::Interface::CallbackList<> m_invokeRewardAdAfterEvent;
    // Raised when a rewarded advert is asked for and none is loaded.
    OstrelGameCore::Interface::CallbackList<> m_invokeNotReceivedAdEvent;
    // Raised after the after-close list when the closed rewarded advert earned nothing.
    OstrelGameCore::Interface::CallbackList<> m_invokeRewardAdSkippedEvent;
    // The service's one rewarded slot.
    std::shared_ptr<Engine::Advert> m_rewardBasedVideo;
    // The request every rewarded load uses, built once.
    std::optional<Engine::AdvertRequest> m_rewardRequest;
    // The rewarded unit in use.
    std::string m_adRewardVideoUnitId;
    // The service said the rewarded advert closed; not yet handled.
    bool m_isRewardVideoClosed = false;
    // The service said the reward was earned; not yet handled.
    bool m_isRewarded = false;
    // A rewarded advert is on screen.
    bool m_isRewardVideoPlaying = false;

    // Raised just before an interstitial advert is shown.
    OstrelGameCore::Interface::CallbackList<> m_invokeInterstitialAdBeforeEvent;
    // Raised when an interstitial advert has closed.
    OstrelGameCore::Interface::CallbackList<> m_invokeInterstitialAdAfterEvent;
    // The interstitial slot for the interstitial unit.
    std::shared_ptr<Engine::Advert> m_interstitial;
    // The request every interstitial load uses, built once.
    std::optional<Engine::AdvertRequest> m_interstitialRequest;
    // The interstitial unit in use.
    std::string m_adInterstitialUnitId;
    // An interstitial advert is on screen.
    bool m_isInterstitialPlaying = false;
};

}  // namespace Pomerith
