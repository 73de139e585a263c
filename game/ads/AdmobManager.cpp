/*
 * Connects the advertising service's rewarded and interstitial slots to callback lists the game
 * can subscribe to. Awake starts the service, subscribes to both slots and requests the first
 * advert of each kind. Rewarded notifications that an advert was earned or closed only set flags,
 * which Update later turns into callbacks, while a closing interstitial raises its list straight
 * from the notification. After an advert closes, another of its kind is requested with the same
 * stored request.
 */
#include "game/ads/AdmobManager.h"

#include "engine/AdvertisingService.h"
#include "engine/Ref.h"
#include "engine/Settings.h"
#include "engine/TypeBuilder.h"

namespace Pomerith {

VEXALO_DEFINE_COMPONENT(AdmobManager)

namespace {

// Seconds reading a house advert takes: none, it is the game's own content.
constexpr double HOUSE_ADVERT_LOAD_SECONDS = 0.0;

// A notification handler that reaches the component only while it lives: the service's slots outlive it.
template <class... Args>
std::function<void(Args...)> While(AdmobManager* self, void (AdmobManager::*handler)(Args...)) {
    // The handler and reference are captured by value, because the returned function runs long
    // after this helper's own parameters are gone.
    Engine::Ref<AdmobManager> ref(self);
    return [ref, handler](Args... args) {
        if (AdmobManager* live = ref.Get()) (live->*handler)(args...);
    };
}

}  // namespace

std::string AdmobManager::RewardUnitIdSetting() {
    // Read only from Awake, so changing the stored setting later does not alter the unit already
    // in use.
    return Engine::Settings::GetString(REWARD_ID_SETTING, ANDROID_ADMOB_REWARD_ID);
}

std::string AdmobManager::InterstitialUnitIdSetting() {
    return Engine::Settings::GetString(INTERSTITIAL_ID_SETTING, ANDROID_ADMOB_INTERSTITIAL_ID);
}

void AdmobManager::Awake() {
    // Set before anything else because it is both the fallback identifier for starting the service
    // and the unit passed to every rewarded load.
    m_adRewardVideoUnitId = RewardUnitIdSetting();
    // The house adverts are the game's own content, ready at once: unless the settings
    // ask for a slow service, the start waits for nothing a player would notice.
    Engine::AdvertisingService::SetDefaultLoadSeconds(HOUSE_ADVERT_LOAD_SECONDS);
    // With neither the app nor the rewarded setting stored, the service is started with
    // "vexalo-rewarded".
    Engine::AdvertisingService::Initialize(Engine::Settings::GetString(APP_ID_SETTING, m_adRewardVideoUnitId));

    m_rewardBasedVideo = Engine::AdvertisingService::RewardedVideo().shared_from_this();
    // The handlers are attached before the first load, so that a failure of that load already
    // reaches the retry.
    m_rewardBasedVideo->OnAdFailedToLoad.Subscribe(While(this, &AdmobManager::OnRewardedFailedToLoad));
    m_rewardBasedVideo->OnAdOpening.Subscribe(While(this, &AdmobManager::OnRewardedStarted));
    m_rewardBasedVideo->OnAdRewarded.Subscribe(While(this, &AdmobManager::OnRewardedEarned));
    m_rewardBasedVideo->OnAdClosed.Subscribe(While(this, &AdmobManager::OnRewardedClosed));
    m_rewardRequest = Engine::AdvertRequest{};
    if (m_rewardRequest) LoadRewardVideo();

    m_adInterstitialUnitId = InterstitialUnitIdSetting();
    // The interstitial unit is fixed when the slot is created, so its loads pass only the request,
    // whereas rewarded loads name their unit each time.
    m_interstitial = Engine::AdvertisingService::CreateInterstitial(m_adInterstitialUnitId);
    m_interstitial->OnAdOpening.Subscribe(While(this, &AdmobManager::OnInterstitialOpening));
    m_interstitial->OnAdClosed.Subscribe(While(this, &AdmobManager::OnInterstitialClosed));
    m_interstitialRequest = Engine::AdvertRequest{};
    if (m_interstitialRequest) m_interstitial->Load(*m_interstitialRequest);
}

void AdmobManager::Update() {
    // A reward earned while the advert is still open waits here until the closing is reported.
    if (!m_isRewardVideoClosed) return;
    // Lowered before the lists are raised, so callbacks that ask whether an advert is playing get
    // false.
    m_isRewardVideoPlaying = false;
    m_invokeRewardAdAfterEvent.Invoke();
    LoadRewardVideo();
    // Each handled closing ends in exactly one of two ways: earned then closed raises the reward
    // list, closed alone raises the skipped list.
    if (m_isRewarded) {
        m_getAdReward.Invoke();
        LoadRewardVideo();
        m_isRewarded = false;
    } else {
        m_invokeRewardAdSkippedEvent.Invoke();
    }
    // Later frames leave at the early return again until another advert closes.
    m_isRewardVideoClosed = false;
}

void AdmobManager::LoadRewardVideo() {
    // Does nothing until Awake has set both the slot and the request.
    if (m_rewardBasedVideo && m_rewardRequest) m_rewardBasedVideo->Load(*m_rewardRequest, m_adRewardVideoUnitId);
}

// The message is ignored and every failure asks again, with no retry limit kept here.
void AdmobManager::OnRewardedFailedToLoad(const std::string&) { LoadRewardVideo(); }

void AdmobManager::OnRewardedStarted() { m_isRewardVideoPlaying = true; }

// The reward's details are dropped; subscribers learn only that one was earned.
void AdmobManager::OnRewardedEarned(const Engine::AdvertReward&) { m_isRewarded = true; }

void AdmobManager::OnRewardedClosed() { m_isRewardVideoClosed = true; }

void AdmobManager::OnInterstitialOpening() { m_isInterstitialPlaying = true; }

void AdmobManager::OnInterstitialClosed() {
    // Lowered before the list is raised, so an after-close callback already sees no interstitial
    // playing.
    m_isInterstitialPlaying = false;
    m_invokeInterstitialAdAfterEvent.Invoke();
    if (m_interstitial && m_interstitialRequest) m_interstitial->Load(*m_interstitialRequest);
}

void AdmobManager::ShowRewardVideoAd() {
    // This check also covers a missing slot, which is why the slot can be used directly below.
    if (IsRewardVideoAdLoaded()) {
        m_invokeRewardAdBeforeEvent.Invoke();
        m_rewardBasedVideo->Show();
    } else {
        m_invokeNotReceivedAdEvent.Invoke();
    }
}

void AdmobManager::ShowInterstitialAdmob() {
    // Unlike the rewarded side, no list reports the missing advert, so a caller that needs to know
    // must check for a loaded one first.
    if (!IsInterstitialVideoAdLoaded()) return;
    m_invokeInterstitialAdBeforeEvent.Invoke();
    m_interstitial->Show();
}

bool AdmobManager::IsRewardVideoAdLoaded() const { return m_rewardBasedVideo && m_rewardBasedVideo->IsLoaded(); }

bool AdmobManager::IsInterstitialVideoAdLoaded() const { return m_interstitial && m_interstitial->IsLoaded(); }

// Called by the facade before it subscribes a new request's callback, so an earlier request's
// callback is not run for the new advert. The skipped list must stay untouched, since the facade
// subscribes to it only once.
void AdmobManager::ClearAllReward() {
    m_getAdReward.Clear();
    m_invokeInterstitialAdAfterEvent.Clear();
}

AdmobManager::Token AdmobManager::SubscribeGetAdReward(std::function<void()> callback) {
    return m_getAdReward.Subscribe(std::move(callback));
}
void AdmobManager::UnsubscribeGetAdReward(Token token) { m_getAdReward.Unsubscribe(token); }

AdmobManager::Token AdmobManager::SubscribeInvokeRewardAdBeforeEvent(std::function<void()> callback) {
    return m_invokeRewardAdBeforeEvent.Subscribe(std::move(callback));
}
void AdmobManager::UnsubscribeInvokeRewardAdBeforeEvent(Token token) { m_invokeRewardAdBeforeEvent.Unsubscribe(token); }

AdmobManager::Token AdmobManager::SubscribeInvokeRewardAdAfterEvent(std::function<void()> callback) {
    return m_invokeRewardAdAfterEvent.Subscribe(std::move(callback));
}
void AdmobManager::UnsubscribeInvokeRewardAdAfterEvent(Token token) { m_invokeRewardAdAfterEvent.Unsubscribe(token); }

AdmobManager::Token AdmobManager::SubscribeInvokeNotReceivedAdEvent(std::function<void()> callback) {
    return m_invokeNotReceivedAdEvent.Subscribe(std::move(callback));
}
void AdmobManager::UnsubscribeInvokeNotReceivedAdEvent(Token token) { m_invokeNotReceivedAdEvent.Unsubscribe(token); }

AdmobManager::Token AdmobManager::SubscribeInvokeRewardAdSkippedEvent(std::function<void()> callback) {
    return m_invokeRewardAdSkippedEvent.Subscribe(std::move(callback));
}
void AdmobManager::UnsubscribeInvokeRewardAdSkippedEvent(Token token) {
    m_invokeRewardAdSkippedEvent.Unsubscribe(token);
}

AdmobManager::Token AdmobManager::SubscribeInvokeInterstitialAdBeforeEvent(std::function<void()> callback) {
    return m_invokeInterstitialAdBeforeEvent.Subscribe(std::move(callback));
}
void AdmobManager::UnsubscribeInvokeInterstitialAdBeforeEvent(Token token) {
    m_invokeInterstitialAdBeforeEvent.Unsubscribe(token);
}

AdmobManager::Token AdmobManager::SubscribeInvokeInterstitialAdAfterEvent(std::function<void()> callback) {
    return m_invokeInterstitialAdAfterEvent.Subscribe(std::move(callback));
}
void AdmobManager::UnsubscribeInvokeInterstitialAdAfterEvent(Token token) {
    m_invokeInterstitialAdAfterEvent.Unsubscribe(token);
}

}  // namespace Pomerith
