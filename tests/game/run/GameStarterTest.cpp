// Start-up on the real main scene: the loading overlay over the title page until the profile is ready and,
// online, until both first adverts are loaded or fifteen seconds of frames have passed.
#include "game/run/GameStarter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Driver.h"
#include "app/Session.h"
#include "engine/AdvertisingService.h"
#include "engine/Analytics.h"
#include "engine/Log.h"
#include "engine/ProcessState.h"
#include "engine/Settings.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "game/ads/AdvertisementManager.h"
#include "game/data/PlayerManager.h"
#include "game/ui/LoadingUIPage.h"
#include "tests/engine/TemporaryFolder.h"

namespace {

using Vexalo::GameStarter;

// Boots a whole session on the real content for a test and moves it on by ticking the world by
// hand, so the waits are measured in ticked seconds and not on a clock. Settings, world and
// managers belong to the process, not to the fixture, which is why TearDown has to reset them
// before another test boots.
class GameStarterTest : public ::testing::Test {
protected:
    // A failed assertion here keeps a test body from running on a session that did not boot. The
    // fixed seed makes random draws repeat from run to run.
    void SetUp() override {
        App::CommandLine line;
        line.ContentDir = VEXALO_TEST_CONTENT_DIR;
        line.DataDir = m_data.Path().string();
        line.Seed = 3;
        auto faults = App::Session::Boot(line);
        ASSERT_TRUE(faults.empty()) << Engine::FormatContentErrors(faults);
    }
    void TearDown() override { Engine::ProcessState::TearDown(); }

    // The scene's starter, added when the scene does not carry one; it starts at the next frame it is shown in.
    static GameStarter& EnsureStarter() {
        // Looks for a starter in the scene first, so that a second one is not added beside it and
        // does not run the start-up twice.
        for (Engine::Component* component : Engine::World::Instance().AllComponents()) {
            if (auto* starter = dynamic_cast<GameStarter*>(component)) return *starter;
        }
        return *Engine::GameObject::Create("GameStarter")->AddComponent<GameStarter>();
    }
    // At the default half second, thirty ticks make up the fifteen-second wait.
    static void Frames(int count, float seconds = 0.5f) {
        for (int i = 0; i < count; ++i) Engine::World::Instance().Tick(seconds);
    }
    // A missing page counts as not shown. The hierarchy is asked, not the page's own flag, so a
    // page under an inactive parent is also not shown.
    static bool OverlayShown() {
        Vexalo::UI::LoadingUIPage* overlay = Vexalo::UI::LoadingUIPage::Instance();
        return overlay != nullptr && overlay->GetGameObject().ActiveInHierarchy();
    }
    // The captured lines that begin with `prefix`.
    static std::vector<std::string> Lines(const Engine::LogCapture& log, const std::string& prefix) {
        std::vector<std::string> lines;
        for (const Engine::LogEntry& entry : log.Entries()) {
            if (entry.Message.starts_with(prefix)) lines.push_back(entry.Message);
        }
        return lines;
    }

    // Members are destroyed after TearDown has run, so the folder is still there while the process
    // state is being reset.
    Engine::Testing::TemporaryFolder m_data;
};

TEST_F(GameStarterTest, OfflineTheOverlayGoesAtOnceAndNeitherAnalyticsNorAdvertsAreTouched) {
    // Zero means unreachable. It has to be set before the first tick, because the starter checks
    // the connection in the frame it starts in.
    Engine::Settings::SetInt("Reachability", 0);
    EnsureStarter();
    Engine::LogCapture log;
    Frames(1);

    EXPECT_FALSE(OverlayShown());
    ASSERT_NE(Vexalo::Manager::PlayerManager::Instance().Player(), nullptr);
    EXPECT_TRUE(std::filesystem::exists(m_data.Path() / "Resources/Datas/NEW/PlayerData.txt"));
    std::vector<std::string> sequence;
    // Keeps just the start-up's own lines, so that unrelated messages in the same frame cannot
    // upset the comparison of their order.
    for (const Engine::LogEntry& entry : log.Entries()) {
        if (entry.Message == "GameStarter Start" || entry.Message.starts_with("CheckConnection") ||
            entry.Message == "NotReachable") {
            sequence.push_back(entry.Message);
        }
    }
    EXPECT_EQ(sequence, (std::vector<std::string>{"GameStarter Start", "CheckConnection", "NotReachable",
                                                  "CheckConnection: False"}));
    // The lookup is by object name: finding nothing shows that the object was not created, which
    // is stronger than finding it idle.
    EXPECT_EQ(Engine::World::Instance().Find("[Analytics]"), nullptr);
    EXPECT_EQ(Engine::World::Instance().Find("AdmobManager"), nullptr);
    EXPECT_EQ(Engine::Time::TargetFrameRate(), GameStarter::TARGET_FRAME_RATE);
}

TEST_F(GameStarterTest, OnlineWithNoAdvertTheOverlayStaysUntilTheWaitReachesExactlyZero) {
    // With every load failing, the adverts cannot end the wait, so what the test sees is the
    // countdown alone.
    Engine::Settings::SetInt(Engine::AdvertisingService::FAIL_LOADS_KEY, 1);
    EnsureStarter();
    Engine::LogCapture log;
    Frames(1);
    EXPECT_TRUE(OverlayShown());
    // The first pass belongs to the starting frame and logs the full fifteen, before any time is
    // taken off.
    EXPECT_EQ(Lines(log, "IEWaitADLoading:"), (std::vector<std::string>{"IEWaitADLoading:15"}));

    // 29 frames of 0.5 take 14.5 seconds off the fifteen. Halves are exact in binary, so the count
    // lands on 0.5 and then on 0 with no rounding left over.
    Frames(29);
    EXPECT_TRUE(OverlayShown()) << "half a second is left";
    EXPECT_TRUE(Engine::Analytics::IsCollectionEnabled()) << "analytics was started without being waited for";
    Frames(1);
    EXPECT_FALSE(OverlayShown()) << "no time left ends the wait";
    const std::vector<std::string> passes = Lines(log, "IEWaitADLoading:");
    // The pass at 15 plus thirty steps of 0.5 down to 0 gives 31. The size is asserted first
    // because back() needs a non-empty vector.
    ASSERT_EQ(passes.size(), 31u);
    EXPECT_EQ(passes.back(), "IEWaitADLoading:0");
    EXPECT_FALSE(log.Contains("AD Loaded"));

    Frames(2);
    EXPECT_EQ(Lines(log, "IEWaitADLoading:").size(), 31u) << "the wait runs once per process";
}

// Broke: with adverts failing to load the start was fifteen seconds under the overlay with no way past it.
TEST_F(GameStarterTest, TheStartsAdvertWaitCanBeSkipped) {
    Engine::Settings::SetInt(Engine::AdvertisingService::FAIL_LOADS_KEY, 1);
    EnsureStarter();
    Frames(1);
    ASSERT_TRUE(OverlayShown());
    App::Driver driver;
    // Pressed after a single frame, with nearly the whole wait still to run, so the time running
    // out cannot be what hides the overlay.
    auto result = driver.Execute("press LoadingUIPage.Button_Cancel");
    ASSERT_TRUE(result.Ok) << result.Error;
    EXPECT_FALSE(OverlayShown());
    // One more frame shows that the interrupted wait does not bring the overlay back.
    Frames(1);
    EXPECT_FALSE(OverlayShown());
    auto start = driver.Execute("press StartGameUIPage.Button_StartGame");
    EXPECT_TRUE(start.Ok) << "the title takes presses at once: " << start.Error;
}

TEST_F(GameStarterTest, AdvertsAlreadyLoadedUncoverTheTitleInTheFrameOfTheStart) {
    // The starter is held back while the advertising service loads both adverts.
    Engine::GameObject& starter = EnsureStarter().GetGameObject();
    // Done before any tick, so the starter has not started yet and the frames below go to the
    // advertising service alone.
    starter.SetActive(false);
    Engine::Settings::SetString(Engine::AdvertisingService::LOAD_SECONDS_KEY, "0");
    Vexalo::Manager::AdvertisementManager& ads = Vexalo::Manager::AdvertisementManager::Instance();
    Frames(2);
    // Checks the premise: if an advert were still loading, the rest of the test would be about the
    // ordinary wait.
    ASSERT_TRUE(ads.IsRewardVideoAdLoaded() && ads.IsInterstitialVideoAdLoaded());

    starter.SetActive(true);
    Engine::LogCapture log;
    Frames(1);
    EXPECT_FALSE(OverlayShown());
    // One pass means the wait was entered, found both adverts and ended in the same frame.
    EXPECT_EQ(Lines(log, "IEWaitADLoading:"), (std::vector<std::string>{"IEWaitADLoading:15"}));
    EXPECT_TRUE(log.Contains("AD Loaded"));
    EXPECT_TRUE(log.Contains("StartInitAnalytics"));
}

// Broke: the start waited a second under the overlay for house adverts that are read from the game's own files.
TEST_F(GameStarterTest, WithTheDefaultSettingsTheAdvertsAreReadyAtOnceAndOnlyASlowServiceIsWaitedFor) {
    struct Case {
        const char* name;
        const char* loadSeconds;  // null: the setting is absent
        // True stands for three things at once: the adverts are not both loaded, the overlay is
        // shown and the title does not take a press.
        bool coveredAfterTheFirstFrames;
    };
    const Case cases[] = {
        {"the default", nullptr, false},
        {"a slow service asked for", "2", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture has already booted once, and the wait runs once per process, so each case
        // needs a fresh process state. The data folder stays the same for both.
        TearDown();
        SetUp();
        if (c.loadSeconds != nullptr) {
            Engine::Settings::SetString(Engine::AdvertisingService::LOAD_SECONDS_KEY, c.loadSeconds);
        }
        EnsureStarter();
        // A tenth of a second at the game's frame rate.
        Frames(3, 1.0f / GameStarter::TARGET_FRAME_RATE);
        const Vexalo::Manager::AdvertisementManager& ads = Vexalo::Manager::AdvertisementManager::Instance();
        EXPECT_EQ(ads.IsRewardVideoAdLoaded() && ads.IsInterstitialVideoAdLoaded(), !c.coveredAfterTheFirstFrames);
        EXPECT_EQ(OverlayShown(), c.coveredAfterTheFirstFrames);
        App::Driver driver;
        // press-if reports in its output whether the press happened, so a covered button is an
        // answer to compare here.
        EXPECT_EQ(driver.Execute("press-if StartGameUIPage.Button_StartGame").Output["pressed"],
                  !c.coveredAfterTheFirstFrames);
        if (c.coveredAfterTheFirstFrames) {
            // Five frames of half a second add 2.5 seconds: enough for the two-second load and far
            // short of fifteen, so the adverts end this wait and not the timeout.
            Frames(5);
            EXPECT_FALSE(OverlayShown()) << "the slow adverts came within the wait";
        }
    }
}

}  // namespace
