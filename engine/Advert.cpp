/*
 * Takes one advert slot from load to close. Load only decides the outcome and starts a countdown,
 * AdvanceLoad finishes it in a later frame, Show puts the loaded advert on screen, and EarnReward
 * and Close report how it ended. Load state and showing flag are separate, so the next advert can
 * load behind the current one. State changes come before the matching notification, so a handler
 * sees the new state.
 */
#include "engine/Advert.h"

#include <fmt/format.h>

#include "engine/AdvertisingService.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "engine/Time.h"

namespace Engine {

namespace {

// Slack for the countdown of a load: frames that add up exactly to its time must complete it in that frame.
constexpr double TIME_EPSILON = 1e-4;

const char* KindName(AdvertKind kind) { return kind == AdvertKind::Rewarded ? "rewarded" : "interstitial"; }

}  // namespace

Advert::Advert(AdvertKind kind, std::string unitId) : m_kind(kind), m_unitId(std::move(unitId)) {}

void Advert::Load(const AdvertRequest& request, std::string_view unitId) {
    // Checked before the unit changes, so an advert already loading or loaded keeps the unit it
    // was requested for.
    if (m_loadState != LoadState::Empty) return;
    m_unitId = std::string(unitId);
    Load(request);
}

void Advert::Load(const AdvertRequest&) {
    if (m_loadState != LoadState::Empty) return;
    AdvertisingService::EnsureDriver();
    m_loadTimeLeft = AdvertisingService::LoadSeconds();
    m_loadStartFrame = Time::FrameCount();
    // The first reason that applies wins and is fixed here; losing the connection during the
    // countdown no longer changes the result.
    if (!AdvertisingService::IsInitialized()) {
        m_loadFailure = "the advertising service has not been initialised";
    } else if (m_unitId.empty()) {
        m_loadFailure = "no advert unit was named";
    } else if (Application::InternetReachability() == NetworkReachability::NotReachable) {
        m_loadFailure = "the internet is not reachable";
    } else if (Settings::GetInt(AdvertisingService::FAIL_LOADS_KEY, 0) == 1) {
        m_loadFailure = fmt::format("no advert to fill the request ({} is 1)", AdvertisingService::FAIL_LOADS_KEY);
    } else {
        m_loadFailure.clear();
    }
    m_loadState = LoadState::Loading;
}

void Advert::AdvanceLoad(float deltaTime) {
    // The starting frame is skipped: a load of 1 s begun in frame 10 with frames of 0.25 s
    // completes in frame 14.
    if (m_loadState != LoadState::Loading || Time::FrameCount() <= m_loadStartFrame) return;
    m_loadTimeLeft -= deltaTime;
    if (m_loadTimeLeft > TIME_EPSILON) return;
    if (m_loadFailure.empty()) {
        m_loadState = LoadState::Loaded;
        OnAdLoaded.Raise();
        return;
    }
    m_loadState = LoadState::Empty;
    // Copied: a handler may start the next load, which decides its own failure.
    const std::string failure = m_loadFailure;
    Log::Info(fmt::format("[AdvertisingService] the {} advert of '{}' failed to load: {}", KindName(m_kind), m_unitId,
                          failure));
    OnAdFailedToLoad.Raise(failure);
}

bool Advert::Show() {
    if (!IsLoaded()) {
        Log::Warning(
            fmt::format("[AdvertisingService] no {} advert of '{}' is loaded to show", KindName(m_kind), m_unitId));
        return false;
    }
    if (AdvertisingService::IsAdvertShowing()) {
        Log::Warning(fmt::format("[AdvertisingService] the {} advert of '{}' waits: another advert is on screen",
                                 KindName(m_kind), m_unitId));
        return false;
    }
    // Emptied before any notification, so a handler of the opening or closing can already start
    // the next load.
    m_loadState = LoadState::Empty;
    m_showing = true;
    m_rewardEarned = false;
    if (AdvertisingService::OpenPage(*this) == nullptr) {
        // The advert is spent; closing it tells whoever waits on it that it is over, without a reward.
        m_showing = false;
        OnAdClosed.Raise();
        return false;
    }
    OnAdOpening.Raise();
    return true;
}

void Advert::EarnReward() {
    // Show resets the earned flag, so each showing grants at most one reward.
    if (!m_showing || m_kind != AdvertKind::Rewarded || m_rewardEarned) return;
    m_rewardEarned = true;
    OnAdRewarded.Raise(AdvertReward{});
}

void Advert::Close() {
    // A repeated close does nothing, which keeps OnAdClosed to once per showing.
    if (!m_showing) return;
    m_showing = false;
    OnAdClosed.Raise();
}

}  // namespace Engine
