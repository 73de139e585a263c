#pragma once
// One advert slot of our in-process advertising service: loads an advert of a unit in the frame loop, tells
// whether one is ready, shows it over the game as the house advert page and reports what became of it.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/AdvertNotification.h"

namespace Engine {

// The options of one load. The house adverts take none, so every request is the default one; it exists so that
// callers build their request once and reuse it, as they would with a service that has options.
struct AdvertRequest {};

// What a rewarded advert grants once watched to the end of its countdown.
struct AdvertReward {
    // How much is granted; the house adverts always grant one.
    double Amount = 1.0;
    // The name of what is granted.
    std::string Type = "reward";
};

// The two kinds of advert the service shows.
enum class AdvertKind { Rewarded, Interstitial };

// One advert slot. A slot holds at most one advert: loading, loaded, or on screen (a slot may load its next
// advert while the last one is still on screen). Every notification is raised on the main thread: load results
// in the frame loop, opening during Show, the reward when the page's countdown runs out, closing when the page
// closes. Made by AdvertisingService; main thread only.
class Advert : public std::enable_shared_from_this<Advert> {
public:
    // A slot of `kind` for the unit `unitId` (the service makes slots; use its RewardedVideo and CreateInterstitial).
    Advert(AdvertKind kind, std::string unitId);

    // Whether the slot shows rewarded or interstitial adverts.
    AdvertKind GetKind() const { return m_kind; }
    // The unit the slot loads for: the one it was made for, or the one the last Load named.
    const std::string& GetUnitId() const { return m_unitId; }

    // Starts loading an advert of the slot's unit. It completes in the frame loop once "Ads.LoadSeconds" (or the
    // service's default) of frame time have passed (never inside this call, so a handler may load again at once), with
    // OnAdLoaded, or with OnAdFailedToLoad when "Ads.FailLoads" is 1, the service is not initialised or there is no
    // unit. Does nothing while an advert is loading or loaded.
    void Load(const AdvertRequest& request);
    // The same for the unit `unitId`, which the slot keeps for later loads.
    void Load(const AdvertRequest& request, std::string_view unitId);

    // Whether an advert is loaded and not yet shown.
    bool IsLoaded() const { return m_loadState == LoadState::Loaded; }
    // Whether a load is in progress.
    bool IsLoading() const { return m_loadState == LoadState::Loading; }
    // Whether this slot's advert is on screen.
    bool IsShowing() const { return m_showing; }

    // Covers the screen with the loaded advert, which the slot then no longer holds, and raises OnAdOpening.
    // False, after a warning, when no advert is loaded or another advert is on screen; false, after an error and
    // OnAdClosed, when the advert page cannot be made (the advert is spent either way).
    bool Show();

    // A load has completed with an advert.
    AdvertNotification<> OnAdLoaded;
    // A load has completed without an advert; the text says why.
    AdvertNotification<const std::string&> OnAdFailedToLoad;
    // The advert is now on screen.
    AdvertNotification<> OnAdOpening;
    // The player watched a rewarded advert to the end of its countdown (rewarded slots only).
    AdvertNotification<const AdvertReward&> OnAdRewarded;
    // The advert has left the screen, rewarded or not.
    AdvertNotification<> OnAdClosed;

private:
    friend class AdvertisingService;
    friend class AdvertPage;

    // Where the slot's advert is.
    enum class LoadState { Empty, Loading, Loaded };

    // One frame of a load in progress; completes it when its time is up. Called by the service every frame.
    void AdvanceLoad(float deltaTime);
    // The page's countdown ran out on a rewarded advert.
    void EarnReward();
    // The page closed.
    void Close();

    // The kind of advert the slot shows.
    AdvertKind m_kind;
    // The unit the slot loads for.
    std::string m_unitId;
    // Where the slot's advert is.
    LoadState m_loadState = LoadState::Empty;
    // Seconds of frame time until the load in progress completes.
    double m_loadTimeLeft = 0.0;
    // The frame the load started in, which does not count towards its time.
    std::int64_t m_loadStartFrame = 0;
    // Why the load in progress will fail; empty when it will succeed. Decided when the load starts.
    std::string m_loadFailure;
    // Whether the slot's advert is on screen.
    bool m_showing = false;
    // Whether the advert on screen has earned its reward (a reward is earned once).
    bool m_rewardEarned = false;
};

}  // namespace Engine
