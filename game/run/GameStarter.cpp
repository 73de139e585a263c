#include "game/run/GameStarter.h"

#include <fmt/format.h>

#include "engine/Analytics.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/TypeBuilder.h"
#include "game/ads/AdvertisementManager.h"
#include "game/data/PlayerManager.h"
#include "game/run/GameManager.h"
#include "game/run/GameUtility.h"
#include "game/ui/LoadingUIPage.h"

namespace Vexalo {

VEXALO_DEFINE_COMPONENT(GameStarter)

void GameStarter::Start() {
    Engine::Log::Info("GameStarter Start");
    SetLoadingShown(true);
    Manager::PlayerManager::Instance().InitPlayerData();
    // The run manager is made now, while nothing else runs: it reads the tuning asset and looks up its pages
    // once, and every page has registered by the time the first frame starts.
    Manager::GameManager::Instance();
    GameUtility::CheckConnection([this](bool having) { OnConnectionChecked(having); });
}

void GameStarter::Update() { Engine::Time::SetTargetFrameRate(TARGET_FRAME_RATE); }

void GameStarter::OnConnectionChecked(bool having) {
    Engine::Log::Info(std::string("CheckConnection: ") + (having ? "True" : "False"));
    if (!having) {
        // Offline: nothing of the analytics or advertising services is touched until the next launch.
        SetLoadingShown(false);
        return;
    }
    StartInitAnalytics();
}

void GameStarter::StartInitAnalytics() {
    Engine::Log::Info("StartInitAnalytics");
    Engine::Ref<GameStarter> self(this);
    Engine::Analytics::Start([self](bool ready) {
        if (GameStarter* starter = self.Get()) starter->OnAnalyticsInited(ready);
    });
    StartPreloadAd();
}

void GameStarter::OnAnalyticsInited(bool ready) {
    Engine::Log::Info(fmt::format("OnAnalyticsInited: {0}", ready ? "True" : "False"));
    Engine::Analytics::SetAnalyticsCollectionEnabled(true);
}

void GameStarter::StartPreloadAd() {
    Engine::Log::Info("StartPreloadAd");
    m_adTimer = TIME_OUT_TIME;
    // Its first use starts the advertising service, which begins loading one advert of each kind.
    Manager::AdvertisementManager::Instance();
    if (UI::LoadingUIPage* overlay = UI::LoadingUIPage::Instance()) {
        // Adverts go on loading behind the game, so the player may leave this wait at any time.
        Engine::Ref<GameStarter> self(this);
        overlay->Show([self] {
            if (GameStarter* starter = self.Get()) starter->m_adTimer = 0.0f;
        });
    }
    StartCoroutine(IEWaitADLoading());
}

Engine::Routine GameStarter::IEWaitADLoading() {
    for (;;) {
        Engine::Log::Info(fmt::format("IEWaitADLoading:{0}", m_adTimer));
        if (m_adTimer <= 0.0f) break;
        const Manager::AdvertisementManager& ads = Manager::AdvertisementManager::Instance();
        if (ads.IsRewardVideoAdLoaded() && ads.IsInterstitialVideoAdLoaded()) {
            Engine::Log::Info("AD Loaded");
            break;
        }
        co_await Engine::NextFrame{};
        m_adTimer -= Engine::Time::DeltaTime();
    }
    // Adverts still loading go on loading in the background; the game is playable either way.
    SetLoadingShown(false);
}

void GameStarter::SetLoadingShown(bool shown) {
    if (UI::LoadingUIPage* overlay = UI::LoadingUIPage::Instance()) {
        if (shown) {
            overlay->Show();
        } else {
            overlay->Hide();
        }
    } else {
        Engine::Log::Warning("[GameStarter] no LoadingUIPage in the scene to cover the start");
    }
}

}  // namespace Vexalo
