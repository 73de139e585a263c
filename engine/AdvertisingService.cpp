/*
 * Keeps the process-wide state of the advert slots and drives their loads, while each Advert
 * advances its own. Slots are listed weakly as they are made, and the driver component's Update
 * passes the frame's duration to those still alive. OpenPage instantiates the page prefab, records
 * it as the page on screen and begins it; PageClosed clears that record. Simple queries check that
 * the state exists before reading it, so asking does not create it.
 */
#include "engine/AdvertisingService.h"

#include <charconv>
#include <climits>
#include <cmath>

#include <fmt/format.h>

#include "engine/AdvertPage.h"
#include "engine/Barrier.h"
#include "engine/Log.h"
#include "engine/Prefab.h"
#include "engine/ProcessState.h"
#include "engine/Resources.h"
#include "engine/SceneLoader.h"
#include "engine/Settings.h"
#include "engine/Time.h"
#include "engine/TypeBuilder.h"

namespace Engine {

VEXALO_DEFINE_COMPONENT(AdvertisingService)

AdvertisingService::State& AdvertisingService::GetState() { return Singleton<State>::Instance(); }

void AdvertisingService::Initialize(std::string_view appId) {
    State& state = GetState();
    if (appId.empty()) {
        Log::Error("[AdvertisingService] cannot start without an application identifier");
        return;
    }
    // Repeating the same identifier is silent; only a different one is worth a warning.
    if (state.m_initialized) {
        if (state.m_appId != appId) {
            Log::Warning(
                fmt::format("[AdvertisingService] already started for '{}'; '{}' is ignored", state.m_appId, appId));
        }
        return;
    }
    state.m_initialized = true;
    state.m_appId = std::string(appId);
    Log::Info(fmt::format("[AdvertisingService] started for '{}'", state.m_appId));
}

bool AdvertisingService::IsInitialized() { return Singleton<State>::Exists() && GetState().m_initialized; }

void AdvertisingService::SetDefaultLoadSeconds(double seconds) {
    // NaN, infinity and negative values select DEFAULT_LOAD_SECONDS, not the value set before.
    // Zero is accepted.
    GetState().m_defaultLoadSeconds = std::isfinite(seconds) && seconds >= 0.0 ? seconds : DEFAULT_LOAD_SECONDS;
}

double AdvertisingService::LoadSeconds() {
    const double fallback = Singleton<State>::Exists() ? GetState().m_defaultLoadSeconds : DEFAULT_LOAD_SECONDS;
    return SecondsSetting(LOAD_SECONDS_KEY, fallback);
}

std::string AdvertisingService::AppId() { return Singleton<State>::Exists() ? GetState().m_appId : std::string(); }

Advert& AdvertisingService::RewardedVideo() {
    State& state = GetState();
    // The state owns this slot, so the returned reference stays valid until the state is dropped.
    if (!state.m_rewarded) {
        state.m_rewarded = std::make_shared<Advert>(AdvertKind::Rewarded, std::string());
        state.m_adverts.push_back(state.m_rewarded);
    }
    return *state.m_rewarded;
}

std::shared_ptr<Advert> AdvertisingService::CreateInterstitial(std::string_view unitId) {
    auto advert = std::make_shared<Advert>(AdvertKind::Interstitial, std::string(unitId));
    // The list holds only a weak entry. Once the caller lets go of the slot, the entry expires and
    // the driver's next Update removes it.
    GetState().m_adverts.push_back(advert);
    return advert;
}

bool AdvertisingService::IsAdvertShowing() { return ShowingPage() != nullptr; }

AdvertPage* AdvertisingService::ShowingPage() { return Singleton<State>::Exists() ? GetState().m_page.Get() : nullptr; }

double AdvertisingService::SecondsSetting(std::string_view key, double defaultValue) {
    if (!Settings::HasKey(key)) return defaultValue;
    const std::string text = Settings::GetString(key, "");
    if (!text.empty()) {
        double value = 0.0;
        const char* end = text.data() + text.size();
        auto [next, error] = std::from_chars(text.data(), end, value);
        // The whole text must be a number: "2.5" gives 2.5, "2.5s" stops before the end, and "inf"
        // or "-1" parses but fails the range checks.
        if (error == std::errc() && next == end && std::isfinite(value) && value >= 0.0) return value;
    } else {
        // INT_MIN marks a value that is not an integer. It is negative and would be refused as a
        // length anyway, so no usable setting is lost to it.
        const int value = Settings::GetInt(key, INT_MIN);
        if (value != INT_MIN && value >= 0) return value;
    }
    Log::Warning(
        fmt::format("[AdvertisingService] the setting {} is not a number of seconds; {} is used", key, defaultValue));
    return defaultValue;
}

void AdvertisingService::EnsureDriver() {
    if (GetState().m_driver) return;
    GameObject* object = GameObject::Create("[AdvertisingService]");
    object->DontDestroyOnLoad();
    // The new component claims m_driver in its Awake; nothing is stored here.
    object->AddComponent<AdvertisingService>();
}

void AdvertisingService::Awake() {
    State& state = GetState();
    if (state.m_driver && state.m_driver.Get() != this) {
        Destroy(&GetGameObject());
        return;
    }
    state.m_driver = this;
}

void AdvertisingService::OnDestroy() {
    // The state may already be dropped when the object goes; GetState would then make it again.
    if (!Singleton<State>::Exists()) return;
    State& state = GetState();
    // Only the holder of the role gives it up, so a surplus driver being destroyed leaves the real
    // one in place.
    if (state.m_driver.Get() == this) state.m_driver = nullptr;
}

void AdvertisingService::Update() {
    State& state = GetState();
    // A surplus driver may still be updated before its object is gone; without this check the
    // loads would advance twice in that frame.
    if (state.m_driver.Get() != this) return;
    const float dt = Time::DeltaTime();
    std::erase_if(state.m_adverts, [](const std::weak_ptr<Advert>& advert) { return advert.expired(); });
    // A copy: a handler of a completed load may make another slot.
    const std::vector<std::weak_ptr<Advert>> adverts = state.m_adverts;
    for (const auto& weak : adverts) {
        // The lock keeps the slot alive through the call, even if a handler drops the last outside
        // reference to it.
        if (std::shared_ptr<Advert> advert = weak.lock()) {
            // Each slot in its own barrier, so a failing handler holds up no other slot's load.
            Barrier::Run(this, "advert load", [&] { advert->AdvanceLoad(dt); });
        }
    }
}

AdvertPage* AdvertisingService::OpenPage(Advert& advert) {
    State& state = GetState();
    // A failed load leaves the pointer empty, so the next advert tries again.
    if (!state.m_pagePrefab) state.m_pagePrefab = Resources::Load<Prefab>(PAGE_PREFAB);
    if (!state.m_pagePrefab) {
        Log::Error(
            fmt::format("[AdvertisingService] there is no advert page prefab {}; the advert is dropped", PAGE_PREFAB));
        return nullptr;
    }
    LoadResult result = SceneLoader::Instantiate(*state.m_pagePrefab, nullptr);
    if (!result.Ok() || result.Roots.empty()) {
        Log::Error(fmt::format("[AdvertisingService] the advert page cannot be made:\n{}",
                               FormatContentErrors(result.Errors)));
        return nullptr;
    }
    GameObject* root = result.Roots.front();
    AdvertPage* page = root->GetComponent<AdvertPage>();
    if (page == nullptr) {
        Log::Error(fmt::format(
            "[AdvertisingService] the prefab {} has no AdvertPage on its root; the advert is dropped", PAGE_PREFAB));
        // The instance already exists at this point and would otherwise stay in the game without
        // anything to close it.
        Destroy(root);
        return nullptr;
    }
    root->SetName(PAGE_OBJECT_NAME);
    // The advert stays on top until the player closes it, whatever the game loads meanwhile.
    root->DontDestroyOnLoad();
    // Recorded before Begin, so the page already counts as showing while it starts.
    state.m_page = page;
    // weak_from_this needs an advert owned by a shared_ptr, as both slot makers ensure. The
    // countdown setting is read for each page, so a change applies to the next advert.
    page->Begin(advert.weak_from_this(), SecondsSetting(COUNTDOWN_SECONDS_KEY, DEFAULT_COUNTDOWN_SECONDS));
    return page;
}

void AdvertisingService::PageClosed(const AdvertPage& page) {
    if (!Singleton<State>::Exists()) return;
    State& state = GetState();
    // A page that closes after another has taken its place must not clear the newer one's record.
    if (state.m_page.Get() == &page) state.m_page = nullptr;
}

}  // namespace Engine
