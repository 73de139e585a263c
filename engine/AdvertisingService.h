#pragma once
// Our in-process advertising service: rewarded and interstitial house adverts, loaded in the frame loop and
// shown as a page of our own over the game. Loads take a set time and may be told to fail, so players and tests
// can try slow and missing adverts.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Advert.h"
#include "engine/Component.h"
#include "engine/Ref.h"

namespace Engine {

class AdvertPage;
class Prefab;

// The service. All state is process-wide and reached through static calls; the component, on an
// "[AdvertisingService]" object kept across scene loads, is only the per-frame driver of the loads.
class AdvertisingService : public Component {
    VEXALO_COMPONENT(AdvertisingService, Component)

public:
    // Seconds a load takes (a string such as "2.5" or an integer); the process's default (SetDefaultLoadSeconds,
    // else DEFAULT_LOAD_SECONDS) when absent.
    static constexpr const char* LOAD_SECONDS_KEY = "Ads.LoadSeconds";
    // Seconds a load takes when the setting is absent and nobody has said otherwise, as a network would take.
    static constexpr double DEFAULT_LOAD_SECONDS = 1.0;
    // At 1, every load started fails.
    static constexpr const char* FAIL_LOADS_KEY = "Ads.FailLoads";
    // Seconds of the advert page's countdown, after which a rewarded advert has earned its reward (a string or an
    // integer); DEFAULT_COUNTDOWN_SECONDS when absent.
    static constexpr const char* COUNTDOWN_SECONDS_KEY = "Ads.CountdownSeconds";
    // Seconds of the countdown when the setting is absent.
    static constexpr double DEFAULT_COUNTDOWN_SECONDS = 5.0;
    // The prefab of the advert page, put on top of everything while an advert shows.
    static constexpr const char* PAGE_PREFAB = "UI/HouseAdvert";
    // The name of the page's object once it is on screen.
    static constexpr const char* PAGE_OBJECT_NAME = "HouseAdvert";

    // Starts the service for the application `appId`; loads started before this fail. A later call with another
    // identifier is logged and changes nothing.
    static void Initialize(std::string_view appId);
    // Whether Initialize has run.
    static bool IsInitialized();
    // Seconds a load takes, for this process, when the setting is absent: adverts read from local content take
    // next to none.
    static void SetDefaultLoadSeconds(double seconds);
    // Seconds a load started now takes: the setting, else the process's default.
    static double LoadSeconds();
    // The identifier the service was started with; empty before.
    static std::string AppId();

    // The one rewarded slot of the process, made on first use; it loads for whichever unit its Load names.
    static Advert& RewardedVideo();
    // A new interstitial slot for the unit `unitId`; it lives as long as the caller keeps it.
    static std::shared_ptr<Advert> CreateInterstitial(std::string_view unitId);

    // Whether an advert page covers the screen.
    static bool IsAdvertShowing();
    // The advert page on screen; null when none.
    static AdvertPage* ShowingPage();

    // A length in seconds from the stored settings: a string holding a number, or an integer; `defaultValue` when
    // the key is absent, and after a warning when it holds anything else or a negative number.
    static double SecondsSetting(std::string_view key, double defaultValue);

protected:
    // The first driver takes the role and is kept across scene loads; a later one removes its own object.
    void Awake() override;
    // Advances every load in progress by the frame's duration.
    void Update() override;
    // The driver going away lets the next load make a new one.
    void OnDestroy() override;

private:
    friend class Advert;
    friend class AdvertPage;

    // The process-wide service state, dropped by the process-state teardown.
    struct State {
        // Whether Initialize has run.
        bool m_initialized = false;
        // The identifier it ran with.
        std::string m_appId;
        // Seconds a load takes when the setting is absent.
        double m_defaultLoadSeconds = DEFAULT_LOAD_SECONDS;
        // The rewarded slot; made on first use.
        std::shared_ptr<Advert> m_rewarded;
        // Every slot made, for the driver to advance their loads.
        std::vector<std::weak_ptr<Advert>> m_adverts;
        // The advert page on screen; empty when none.
        Ref<AdvertPage> m_page;
        // The page's prefab, read once.
        std::shared_ptr<Prefab> m_pagePrefab;
        // The per-frame driver; empty until the first load.
        Ref<AdvertisingService> m_driver;
    };
    // The state, made on first use.
    static State& GetState();
    // Makes the driver if there is none, so a load started now completes.
    static void EnsureDriver();
    // Puts `advert`'s page on top of the game; null, after an error, when the page cannot be made.
    static AdvertPage* OpenPage(Advert& advert);
    // The page has closed its advert; the screen is free for the next one.
    static void PageClosed(const AdvertPage& page);
};

}  // namespace Engine
