#include "game/ads/AdmobManager.h"

#include "engine/AdvertisingService.h"
#include "engine/Ref.h"
#include "engine/Settings.h"
#include "engine/TypeBuilder.h"

namespace Pomerith {

VEXALO_DEFINE_COMPONENT(AdmobManager)

namespace {

// A notification handler that reaches the component only while it lives: the service's slots outlive it.
template <class... Args>
std::function<void(Args...)> While(AdmobManager* self, void (AdmobManager::*handler)(Args...)) {
    Engine::Ref<AdmobManager> ref(self);
    return [ref, handler](Args... args) {
        if (AdmobManager* live = ref.Get()) (live->*handler)(args...);
    };
}

}  // namespace

std::string AdmobManager::RewardUnitIdSetting() {
    return Engine::Settings::GetString(REWARD_ID_SETTING, ANDROID_ADMOB_REWARD_ID);
}

std::string AdmobManager::InterstitialUnitIdSetting() {
    return Engine::Settings::GetString(INTERSTITIAL_ID_SETTING, ANDROID_ADMOB_INTERSTITIAL_ID);
}

void AdmobManager::Awake() {
    adRewardVideoUnitId = RewardUnitIdSetting();
    Engine::AdvertisingService::Initialize(Engine::Settings::GetString(APP_ID_SETTING, adRewardVideoUnitId));

    rewardBasedVideo = Engine::AdvertisingService::RewardedVideo().shared_from_this();
    rewardBasedVideo->OnAdFailedToLoad.Subscribe(While(this, &AdmobManager::OnRewardedFailedToLoad));
    rewardBasedVideo->OnAdOpening.Subscribe(While(this, &AdmobManager::OnRewardedStarted));
    rewardBasedVideo->OnAdRewarded.Subscribe(While(this, &AdmobManager::OnRewardedEarned));
    rewardBasedVideo->OnAdClosed.Subscribe(While(this, &AdmobManager::OnRewardedClosed));
    rewardRequest = Engine::AdvertRequest{};
    if (rewardRequest) LoadRewardVideo();

    adInterstitialUnitId = InterstitialUnitIdSetting();
    interstitial = Engine::AdvertisingService::CreateInterstitial(adInterstitialUnitId);
    interstitial->OnAdOpening.Subscribe(While(this, &AdmobManager::OnInterstitialOpening));
    interstitial->OnAdClosed.Subscribe(While(this, &AdmobManager::OnInterstitialClosed));
    interstitialRequest = Engine::AdvertRequest{};
    if (interstitialRequest) interstitial->Load(*interstitialRequest);
}

void AdmobManager::Update() {
    if (!isRewardVideoClosed) return;
    isRewardVideoPlaying = false;
    InvokeRewardAdAfterEvent.Invoke();
    LoadRewardVideo();
    if (isRewarded) {
        GetAdReward.Invoke();
        LoadRewardVideo();
        isRewarded = false;
    } else {
        InvokeRewardAdSkippedEvent.Invoke();
    }
    isRewardVideoClosed = false;
}

void AdmobManager::LoadRewardVideo() {
    if (rewardBasedVideo && rewardRequest) rewardBasedVideo->Load(*rewardRequest, adRewardVideoUnitId);
}

void AdmobManager::OnRewardedFailedToLoad(const std::string&) { LoadRewardVideo(); }

void AdmobManager::OnRewardedStarted() { isRewardVideoPlaying = true; }

void AdmobManager::OnRewardedEarned(const Engine::AdvertReward&) { isRewarded = true; }

void AdmobManager::OnRewardedClosed() { isRewardVideoClosed = true; }

void AdmobManager::OnInterstitialOpening() { isInterstitialPlaying = true; }

void AdmobManager::OnInterstitialClosed() {
    isInterstitialPlaying = false;
    InvokeInterstitialAdAfterEvent.Invoke();
    if (interstitial && interstitialRequest) interstitial->Load(*interstitialRequest);
}

void AdmobManager::ShowRewardVideoAd() {
    if (IsRewardVideoAdLoaded()) {
        InvokeRewardAdBeforeEvent.Invoke();
        rewardBasedVideo->Show();
    } else {
        InvokeNotReceivedAdEvent.Invoke();
    }
}

void AdmobManager::ShowInterstitialAdmob() {
    if (!IsInterstitialVideoAdLoaded()) return;
    InvokeInterstitialAdBeforeEvent.Invoke();
    interstitial->Show();
}

bool AdmobManager::IsRewardVideoAdLoaded() const { return rewardBasedVideo && rewardBasedVideo->IsLoaded(); }

bool AdmobManager::IsInterstitialVideoAdLoaded() const { return interstitial && interstitial->IsLoaded(); }

void AdmobManager::ClearAllReward() {
    GetAdReward.Clear();
    InvokeInterstitialAdAfterEvent.Clear();
}

AdmobManager::Token AdmobManager::SubscribeGetAdReward(std::function<void()> callback) {
    return GetAdReward.Subscribe(std::move(callback));
}
void AdmobManager::UnsubscribeGetAdReward(Token token) { GetAdReward.Unsubscribe(token); }

AdmobManager::Token AdmobManager::SubscribeInvokeRewardAdBeforeEvent(std::function<void()> callback) {
    return InvokeRewardAdBeforeEvent.Subscribe(std::move(callback));
}
void AdmobManager::UnsubscribeInvokeRewardAdBeforeEvent(Token token) { InvokeRewardAdBeforeEvent.Unsubscribe(token); }

AdmobManager::Token AdmobManager::SubscribeInvokeRewardAdAfterEvent(std::function<void()> callback) {
    return InvokeRewardAdAfterEvent.Subscribe(std::move(callback));
}
void AdmobManager::UnsubscribeInvokeRewardAdAfterEvent(Token token) { InvokeRewardAdAfterEvent.Unsubscribe(token); }

AdmobManager::Token AdmobManager::SubscribeInvokeNotReceivedAdEvent(std::function<void()> callback) {
    return InvokeNotReceivedAdEvent.Subscribe(std::move(callback));
}
void AdmobManager::UnsubscribeInvokeNotReceivedAdEvent(Token token) { InvokeNotReceivedAdEvent.Unsubscribe(token); }

AdmobManager::Token AdmobManager::SubscribeInvokeRewardAdSkippedEvent(std::function<void()> callback) {
    return InvokeRewardAdSkippedEvent.Subscribe(std::move(callback));
}
void AdmobManager::UnsubscribeInvokeRewardAdSkippedEvent(Token token) { InvokeRewardAdSkippedEvent.Unsubscribe(token); }

AdmobManager::Token AdmobManager::SubscribeInvokeInterstitialAdBeforeEvent(std::function<void()> callback) {
    return InvokeInterstitialAdBeforeEvent.Subscribe(std::move(callback));
}
void AdmobManager::UnsubscribeInvokeInterstitialAdBeforeEvent(Token token) {
    InvokeInterstitialAdBeforeEvent.Unsubscribe(token);
}

AdmobManager::Token AdmobManager::SubscribeInvokeInterstitialAdAfterEvent(std::function<void()> callback) {
    return InvokeInterstitialAdAfterEvent.Subscribe(std::move(callback));
}
void AdmobManager::UnsubscribeInvokeInterstitialAdAfterEvent(Token token) {
    InvokeInterstitialAdAfterEvent.Unsubscribe(token);
}

}  // namespace Pomerith
