// The in-process advertising service: how long loads take and when they fail, the house advert page over the
// game, the reward only after its countdown, and closing early.
#include "engine/AdvertisingService.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Driver.h"
#include "engine/AdvertPage.h"
#include "engine/Application.h"
#include "engine/Canvas.h"
#include "engine/Log.h"
#include "engine/ProcessState.h"
#include "engine/Settings.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "tests/engine/TemporaryFolder.h"

namespace Engine {
namespace {

using Testing::TemporaryFolder;

// Records every notification of the slots it is attached to, in order.
struct Probe {
    // Short words in the order they arrive. The tests compare the whole list, so an extra, missing
    // or misplaced notification fails them.
    std::vector<std::string> Events;
    std::vector<std::string> Failures;

    // The handlers hold this probe's address, so it has to stay where it is while the advert can
    // still notify. Attaching after a load has finished would miss its "loaded".
    void Attach(Advert& advert) {
        advert.OnAdLoaded.Subscribe([this] { Events.push_back("loaded"); });
        advert.OnAdFailedToLoad.Subscribe([this](const std::string& why) {
            Events.push_back("failed");
            Failures.push_back(why);
        });
        advert.OnAdOpening.Subscribe([this] { Events.push_back("opening"); });
        advert.OnAdRewarded.Subscribe([this](const AdvertReward&) { Events.push_back("rewarded"); });
        advert.OnAdClosed.Subscribe([this] { Events.push_back("closed"); });
    }
};

class AdvertisingServiceTest : public ::testing::Test {
protected:
    void SetUp() override { Fresh(); }
    void TearDown() override { ProcessState::TearDown(); }

    // A new process state over the same data folder, with no settings.
    void Fresh() {
        // The tear-down comes first because it also forgets the data folder. The folder is given
        // again before the settings are deleted, so that the deletion works on this test's own
        // stored settings.
        ProcessState::TearDown();
        Application::SetPersistentDataPath(m_folder.Path());
        Application::SetContentPath(VEXALO_TEST_CONTENT_DIR);
        Settings::DeleteAll();
    }

    // At the default half second, two frames cover the default load of one second and ten cover
    // the default countdown of five.
    static void Frames(int count, float seconds = 0.5f) {
        for (int i = 0; i < count; ++i) World::Instance().Tick(seconds);
    }

    // The rewarded slot, loaded for "unit" with the probe attached.
    Advert& LoadedRewarded() {
        AdvertisingService::Initialize("app");
        Advert& advert = AdvertisingService::RewardedVideo();
        m_probe.Attach(advert);
        advert.Load(AdvertRequest{}, "unit");
        Frames(2);
        EXPECT_TRUE(advert.IsLoaded());
        // Drops the "loaded" entry, so the lists the callers compare begin with "opening".
        m_probe.Events.clear();
        return advert;
    }

    static Text& Countdown() {
        GameObject* text = World::Instance().Find("HouseAdvert/Countdown");
        EXPECT_NE(text, nullptr);
        return *text->GetComponent<Text>();
    }

    void Press(const std::string& target) {
        auto result = m_driver.Execute("press " + target);
        EXPECT_TRUE(result.Ok) << result.Error;
    }

    TemporaryFolder m_folder;
    Probe m_probe;
    App::Driver m_driver;
};

TEST_F(AdvertisingServiceTest, ALoadCompletesInTheFrameLoopOnceItsSetTimeHasPassed) {
    struct Case {
        const char* name;
        void (*set)();
        int frames;  // of a quarter second
    };
    // Each frame count is the expected load time divided by a quarter second: "2.5" gives 10 and 3
    // gives 12. Text that is no number and negative values give 4, the same as the default of one
    // second, and zero still costs one frame.
    const Case cases[] = {
        {"default second", [] {}, 4},
        {"seconds as text", [] { Settings::SetString(AdvertisingService::LOAD_SECONDS_KEY, "2.5"); }, 10},
        {"seconds as an integer", [] { Settings::SetInt(AdvertisingService::LOAD_SECONDS_KEY, 3); }, 12},
        {"no time still waits for a frame", [] { Settings::SetString(AdvertisingService::LOAD_SECONDS_KEY, "0"); }, 1},
        {"not a number falls back", [] { Settings::SetString(AdvertisingService::LOAD_SECONDS_KEY, "soon"); }, 4},
        {"negative falls back", [] { Settings::SetInt(AdvertisingService::LOAD_SECONDS_KEY, -2); }, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        // Runs after Fresh, which would delete the setting again, and before the load that is to
        // use it.
        c.set();
        AdvertisingService::Initialize("app");
        Advert& advert = AdvertisingService::RewardedVideo();
        Probe probe;
        probe.Attach(advert);
        advert.Load(AdvertRequest{}, "unit");
        EXPECT_TRUE(advert.IsLoading());
        // One frame short of the expected time nothing may have arrived. For the zero case this
        // runs no frame at all, so the checks show that Load did not complete inside its own call.
        Frames(c.frames - 1, 0.25f);
        EXPECT_FALSE(advert.IsLoaded());
        EXPECT_TRUE(probe.Events.empty());
        Frames(1, 0.25f);
        EXPECT_TRUE(advert.IsLoaded());
        advert.Load(AdvertRequest{}, "unit");  // already holds one
        // Twenty quarter seconds are five seconds, more than the longest load in the table, so a
        // second load started by the repeated call would have added another "loaded" by now.
        Frames(20, 0.25f);
        EXPECT_EQ(probe.Events, std::vector<std::string>{"loaded"});
        EXPECT_EQ(advert.GetUnitId(), "unit");
    }
}

TEST_F(AdvertisingServiceTest, ALoadFailsAfterItsTimeWithTheReason) {
    struct Case {
        const char* name;
        void (*set)();
        const char* unit;
        const char* reason;
    };
    // Each row spoils one condition for a load and leaves the others in order, so the reason found
    // belongs to that condition. It need only be part of the message.
    const Case cases[] = {
        {"told to fail", [] { Settings::SetInt(AdvertisingService::FAIL_LOADS_KEY, 1); }, "unit", "Ads.FailLoads"},
        {"not started", [] {}, "unit", "not been initialised"},
        {"no unit", [] {}, "", "no advert unit"},
        {"offline", [] { Settings::SetInt("Reachability", 0); }, "unit", "not reachable"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        c.set();
        if (std::string(c.name) != "not started") AdvertisingService::Initialize("app");
        std::shared_ptr<Advert> advert = AdvertisingService::CreateInterstitial(c.unit);
        Probe probe;
        probe.Attach(*advert);
        advert->Load(AdvertRequest{});
        Frames(1);
        EXPECT_TRUE(probe.Events.empty()) << "a failure also takes the load time";
        Frames(1);
        EXPECT_EQ(probe.Events, std::vector<std::string>{"failed"});
        ASSERT_EQ(probe.Failures.size(), 1u);
        EXPECT_NE(probe.Failures[0].find(c.reason), std::string::npos) << probe.Failures[0];
        EXPECT_FALSE(advert->IsLoaded());
        EXPECT_FALSE(advert->IsLoading());
        EXPECT_FALSE(advert->Show());
    }
}

TEST_F(AdvertisingServiceTest, LoadingAgainFromTheFailureHandlerRetriesOncePerFrameNotInsideTheCall) {
    Settings::SetInt(AdvertisingService::FAIL_LOADS_KEY, 1);
    Settings::SetString(AdvertisingService::LOAD_SECONDS_KEY, "0");
    AdvertisingService::Initialize("app");
    Advert& advert = AdvertisingService::RewardedVideo();
    int failures = 0;
    // The handler starts the next load while the failure is still being reported. With a load time
    // of zero that load waits for the next frame, so three frames give three failures; one that
    // failed inside the call would come back here without end.
    advert.OnAdFailedToLoad.Subscribe([&](const std::string&) {
        ++failures;
        advert.Load(AdvertRequest{}, "unit");
    });
    advert.Load(AdvertRequest{}, "unit");
    Frames(3);
    EXPECT_EQ(failures, 3);

    Settings::SetInt(AdvertisingService::FAIL_LOADS_KEY, 0);
    // The third failure has already started a load under the failing setting, so the first of
    // these frames brings failure four. Its handler loads again with the setting off, and the
    // second frame completes that load.
    Frames(2);
    EXPECT_EQ(failures, 4) << "the load already started when the setting changed still fails";
    EXPECT_TRUE(advert.IsLoaded());
}

TEST_F(AdvertisingServiceTest, ARewardedAdvertCoversTheGameAndEarnsItsRewardOnlyWhenTheCountdownRunsOut) {
    Advert& advert = LoadedRewarded();
    ASSERT_TRUE(advert.Show());
    EXPECT_EQ(m_probe.Events, std::vector<std::string>{"opening"});
    EXPECT_FALSE(advert.IsLoaded()) << "a shown advert is spent";
    EXPECT_TRUE(advert.IsShowing());

    GameObject* page = World::Instance().Find("HouseAdvert");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetParent(), nullptr);
    EXPECT_GE(page->GetComponent<Canvas>()->GetSortingOrder(), 1000) << "drawn over every page of the game";
    EXPECT_EQ(Countdown().GetText(), "5 秒後獲得獎勵");

    // Nine half seconds leave 0.5 s of the five, shown as 1, so the remaining time is rounded up.
    // The tenth frame reaches five seconds and brings the reward.
    Frames(9);
    EXPECT_EQ(Countdown().GetText(), "1 秒後獲得獎勵");
    EXPECT_EQ(m_probe.Events, std::vector<std::string>{"opening"});
    Frames(1);
    EXPECT_EQ(m_probe.Events, (std::vector<std::string>{"opening", "rewarded"}));
    EXPECT_EQ(Countdown().GetText(), "已獲得獎勵");
    Frames(10);
    EXPECT_EQ(m_probe.Events.size(), 2u) << "one reward, and the page waits to be closed";

    Press("HouseAdvert/CloseButton");
    EXPECT_EQ(m_probe.Events, (std::vector<std::string>{"opening", "rewarded", "closed"}));
    EXPECT_FALSE(advert.IsShowing());
    EXPECT_FALSE(AdvertisingService::IsAdvertShowing());
    Frames(1);
    EXPECT_EQ(World::Instance().Find("HouseAdvert"), nullptr);
}

TEST_F(AdvertisingServiceTest, ClosingBeforeTheCountdownEndsEarnsNothing) {
    Settings::SetInt(AdvertisingService::COUNTDOWN_SECONDS_KEY, 3);
    Advert& advert = LoadedRewarded();
    ASSERT_TRUE(advert.Show());
    EXPECT_EQ(Countdown().GetText(), "3 秒後獲得獎勵");
    // 2.5 s of the three have passed when the page is closed. The ten frames afterwards would
    // carry a countdown still running well past its end, so a late reward would show up in the
    // list.
    Frames(5);
    Press("AdvertPage.Button_Close");
    Frames(10);
    EXPECT_EQ(m_probe.Events, (std::vector<std::string>{"opening", "closed"}));
    EXPECT_EQ(World::Instance().Find("HouseAdvert"), nullptr);
}

TEST_F(AdvertisingServiceTest, AnInterstitialCountsDownToClosingAndNeverRewards) {
    AdvertisingService::Initialize("app");
    std::shared_ptr<Advert> advert = AdvertisingService::CreateInterstitial("inter");
    m_probe.Attach(*advert);
    advert->Load(AdvertRequest{});
    Frames(2);
    ASSERT_TRUE(advert->Show());
    EXPECT_EQ(Countdown().GetText(), "5 秒後可關閉");
    // Six seconds, one more than the countdown. The final list has no "rewarded" although the time
    // ran out.
    Frames(12);
    EXPECT_EQ(Countdown().GetText(), "可以關閉廣告");
    Press("AdvertPage.Button_Close");
    EXPECT_EQ(m_probe.Events, (std::vector<std::string>{"loaded", "opening", "closed"}));
}

TEST_F(AdvertisingServiceTest, OneAdvertAtATimeAndAPageRemovedOtherwiseStillClosesItsAdvert) {
    AdvertisingService::Initialize("app");
    Advert& rewarded = AdvertisingService::RewardedVideo();
    EXPECT_FALSE(rewarded.Show()) << "nothing loaded";
    std::shared_ptr<Advert> interstitial = AdvertisingService::CreateInterstitial("inter");
    // Only the interstitial is recorded, so the list at the end shows that the refused show sent
    // no "opening" and the later one sent just one.
    m_probe.Attach(*interstitial);
    rewarded.Load(AdvertRequest{}, "unit");
    interstitial->Load(AdvertRequest{});
    Frames(2);

    ASSERT_TRUE(rewarded.Show());
    LogCapture log;
    EXPECT_FALSE(interstitial->Show());
    EXPECT_TRUE(log.Contains("another advert is on screen", LogLevel::Warning));
    EXPECT_TRUE(interstitial->IsLoaded()) << "a refused show keeps the advert";

    // A scene change or anything else that removes the page must not leave the slot on screen for ever.
    Destroy(World::Instance().Find("HouseAdvert"));
    // One frame after the page is gone its slot is free again, and the interstitial loaded earlier
    // can be shown without a new load.
    Frames(1);
    EXPECT_FALSE(rewarded.IsShowing());
    ASSERT_TRUE(interstitial->Show());
    EXPECT_EQ(m_probe.Events, (std::vector<std::string>{"loaded", "opening"}));
}

}  // namespace
}  // namespace Engine
