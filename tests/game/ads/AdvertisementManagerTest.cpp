// The advertisement facade on the real main scene: the network check, the wait under the loading overlay, the
// advert shown, and what each caller is told, played through the driver the way a player would.
#include "game/ads/AdvertisementManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/CommandLine.h"
#include "app/Driver.h"
#include "app/Session.h"
#include "core/Manager.h"
#include "engine/AdvertisingService.h"
#include "engine/Application.h"
#include "engine/ContentError.h"
#include "engine/Log.h"
#include "engine/ProcessState.h"
#include "engine/Settings.h"
#include "engine/World.h"
#include "game/ui/CommonConfirmWindow.h"
#include "game/ui/LoadingUIPage.h"
#include "tests/engine/TemporaryFolder.h"

namespace {

using Engine::AdvertisingService;
using Vexalo::Manager::AdvertisementManager;

// How often each of a request's callbacks ran.
struct Outcome {
    int completed = 0;
    int failed = 0;
};

// Each test boots a whole session in a fresh temporary folder, then moves time only by explicit
// ticks and driver commands, so every wait is exact and repeatable. TearDown runs before the
// members are destroyed, so the process-wide state is reset while the folder still exists.
class AdvertisementManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        App::CommandLine line;
        line.ContentDir = VEXALO_TEST_CONTENT_DIR;
        line.DataDir = m_folder.Path().string();
        line.Seed = 5;
        // Start-up offline, so it neither waits for adverts nor touches the advert service: each test makes
        // the first request itself.
        Engine::Application::SetPersistentDataPath(m_folder.Path());
        Engine::Settings::SetInt("Reachability", 0);
        auto faults = App::Session::Boot(line);
        ASSERT_TRUE(faults.empty()) << Engine::FormatContentErrors(faults);
        Frames(1);
        // The network comes back only after the boot and its first frame are over. With 0 left
        // here, every request would end in the no-connection message.
        Engine::Settings::SetInt("Reachability", 2);
    }
    void TearDown() override { Engine::ProcessState::TearDown(); }

    static void Frames(int count) {
        // A frame is half a second, and the frame counts in the tests rest on that: 20 frames are
        // 10 seconds, 30 are 15. Changing the step shifts every timing checked below.
        for (int i = 0; i < count; ++i) Engine::World::Instance().Tick(0.5f);
    }

    // Callbacks that count into `outcome`.
    static std::function<void()> Completed(Outcome& outcome) {
        // The counter is captured by reference, so the Outcome has to outlive every frame or
        // button press that could still run the callback.
        return [&outcome] { ++outcome.completed; };
    }
    static std::function<void()> Failed(Outcome& outcome) {
        return [&outcome] { ++outcome.failed; };
    }

    // The facade with both adverts loaded.
    static AdvertisementManager& Ready() {
        // Two ticks, one second in all, are enough for both kinds to load at the default load
        // time. The checks are EXPECT because an ASSERT cannot be used in a function that returns
        // a value; a failed load is recorded and the test runs on.
        AdvertisementManager& ads = AdvertisementManager::Instance();
        Frames(2);
        EXPECT_TRUE(ads.IsRewardVideoAdLoaded());
        EXPECT_TRUE(ads.IsInterstitialVideoAdLoaded());
        return ads;
    }

    static bool OverlayShown() {
        // The overlay counts as hidden both when no instance exists and when its object is
        // inactive.
        Vexalo::UI::LoadingUIPage* overlay = Vexalo::UI::LoadingUIPage::Instance();
        return overlay != nullptr && overlay->GetGameObject().ActiveInHierarchy();
    }
    // Both kinds of advert are found under this one object name, so the check does not tell a
    // rewarded advert from an interstitial.
    static bool AdvertShown() { return Engine::World::Instance().Find("HouseAdvert") != nullptr; }

    // The texts of the message window when it shows; empty when it does not.
    std::vector<std::string> Message() {
        auto* window = OstrelGameCore::Interface::Manager::GetPage<Vexalo::UI::CommonConfirmWindow>();
        if (window == nullptr || !window->IsEnabled()) return {};
        // The texts come from the driver's page dump rather than from the window's own members, so
        // the tests see what a player would. Writing the ordered result out and parsing it again
        // turns it into plain json.
        auto page = nlohmann::json::parse(Run("dump page CommonConfirmWindow").dump())["page"];
        std::vector<std::string> texts;
        for (const auto& text : page["texts"]) {
            // Hidden and empty labels are dropped, so a text found by Mentions is one that is on
            // screen.
            if (text["shown"] == true && !text["text"].get<std::string>().empty()) texts.push_back(text["text"]);
        }
        return texts;
    }
    static bool Mentions(const std::vector<std::string>& texts, const std::string& wanted) {
        for (const auto& text : texts) {
            // The whole label must match; a message that merely contains the wanted text does not
            // count.
            if (text == wanted) return true;
        }
        return false;
    }

    nlohmann::ordered_json Run(const std::string& command) {
        auto result = m_driver.Execute(command);
        // A failed command marks the test as failed with the driver's error, but the output is
        // still returned and the test goes on.
        EXPECT_TRUE(result.Ok) << command << ": " << result.Error;
        return result.Output;
    }

    Engine::Testing::TemporaryFolder m_folder;
    App::Driver m_driver;
};

TEST_F(AdvertisementManagerTest, WithoutANetworkEitherKindFailsOnlyOnceThePlayerConfirmsTheMessage) {
    using Show = void (AdvertisementManager::*)(std::function<void()>, std::function<void()>);
    // Both requests share one signature, so a single body covers them through member pointers. The
    // second pass runs on the same session as the first.
    const Show kinds[] = {&AdvertisementManager::ShowAD, &AdvertisementManager::ShowInterstitialVideoAd};
    for (Show show : kinds) {
        AdvertisementManager& ads = Ready();
        // The network goes away after the adverts have loaded, which shows that the network check
        // comes before a ready advert is used.
        Engine::Settings::SetInt("Reachability", 0);
        Outcome outcome;
        (ads.*show)(Completed(outcome), Failed(outcome));
        std::vector<std::string> texts = Message();
        EXPECT_TRUE(Mentions(texts, "錯誤"));
        EXPECT_TRUE(Mentions(texts, "目前沒有網路連線，請確認網路後再試一次。"));
        EXPECT_FALSE(OverlayShown());
        Frames(4);
        EXPECT_EQ(outcome.failed, 0) << "not before the player confirms";
        Run("press CommonConfirmWindow.Confirm");
        EXPECT_EQ(outcome.failed, 1);
        EXPECT_TRUE(Message().empty());
        // Twenty seconds pass, more than the fifteen-second advert wait, so a request still
        // pending behind the message would show itself here.
        Frames(40);
        EXPECT_FALSE(AdvertShown());
        EXPECT_EQ(outcome.completed, 0);
        // The next pass starts with Ready(), which needs the network back for its adverts.
        Engine::Settings::SetInt("Reachability", 2);
    }
}

TEST_F(AdvertisementManagerTest, ALoadedRewardedAdvertShowsAtOnceAndSucceedsAfterTheRewardIsEarned) {
    AdvertisementManager& ads = Ready();
    Outcome outcome;
    ads.ShowAD(Completed(outcome), Failed(outcome));
    EXPECT_TRUE(AdvertShown()) << "in the same frame as the request";
    EXPECT_FALSE(OverlayShown());

    // Five seconds are enough to earn the reward. The test that closes its advert after 4 frames,
    // two seconds, gets the failure instead, so the reward falls somewhere between the two.
    Frames(10);
    EXPECT_EQ(outcome.completed, 0) << "not while the advert is on screen";
    Run("press AdvertPage.Button_Close");
    EXPECT_EQ(outcome.completed, 0) << "the game hears of the reward in the next per-frame step";
    Frames(1);
    EXPECT_EQ(outcome.completed, 1);
    EXPECT_EQ(outcome.failed, 0);
    // Two more frames let the follow-up advert load, and the count checked after them shows that
    // the reward is not reported twice.
    Frames(2);
    EXPECT_TRUE(ads.IsRewardVideoAdLoaded()) << "the next advert is requested";
    EXPECT_EQ(outcome.completed, 1);
}

TEST_F(AdvertisementManagerTest, AnAdvertThatLoadsWithinTheWaitIsShownWhenItLoads) {
    // Ten seconds of loading is longer than the moment Ready() allows, but shorter than the
    // fifteen-second limit, so the request has to wait and still succeeds.
    Engine::Settings::SetString(AdvertisingService::LOAD_SECONDS_KEY, "10");
    AdvertisementManager& ads = AdvertisementManager::Instance();
    Outcome outcome;
    ads.ShowAD(Completed(outcome), Failed(outcome));
    EXPECT_TRUE(OverlayShown());
    // 19 frames make 9.5 seconds, just short of the load; the single frame after the checks
    // reaches 10.0, and the advert replaces the overlay in that same frame.
    Frames(19);
    EXPECT_TRUE(OverlayShown());
    EXPECT_FALSE(AdvertShown());
    Frames(1);
    EXPECT_TRUE(AdvertShown());
    EXPECT_FALSE(OverlayShown());
    // Ten further seconds bring the total to twenty since the request, past the point where a
    // time-out left running would have opened its message.
    Frames(20);
    EXPECT_TRUE(Message().empty()) << "no time-out once the advert has shown";
    EXPECT_EQ(outcome.failed, 0);
}

TEST_F(AdvertisementManagerTest, AnAdvertNeverLoadedFailsAfterFifteenSecondsAndIsNotShownWhenItLoadsLater) {
    Engine::Settings::SetInt(AdvertisingService::FAIL_LOADS_KEY, 1);
    AdvertisementManager& ads = AdvertisementManager::Instance();
    Outcome outcome;
    ads.ShowAD(Completed(outcome), Failed(outcome));
    // 30 frames of 0.5 make exactly 15.0 seconds, which is still within the limit. The next frame,
    // at 15.5, is the first one past it.
    Frames(30);
    EXPECT_TRUE(OverlayShown()) << "at exactly fifteen seconds the wait goes on";
    EXPECT_TRUE(Message().empty());
    Frames(1);
    EXPECT_FALSE(OverlayShown());
    std::vector<std::string> texts = Message();
    EXPECT_TRUE(Mentions(texts, "錯誤"));
    EXPECT_TRUE(Mentions(texts, "廣告載入失敗，請稍後再試。"));
    EXPECT_EQ(outcome.failed, 0);
    Run("press CommonConfirmWindow.Confirm");
    EXPECT_EQ(outcome.failed, 1);

    // Loads may succeed again only after the request has failed. Three seconds are then enough for
    // a retry, and the advert it brings must stay off screen because nobody is waiting for it any
    // more.
    Engine::Settings::SetInt(AdvertisingService::FAIL_LOADS_KEY, 0);
    Frames(6);
    EXPECT_TRUE(ads.IsRewardVideoAdLoaded()) << "failed loads are retried";
    EXPECT_FALSE(AdvertShown());
    EXPECT_EQ(outcome.completed, 0);
}

// Broke: a wait for an advert that never loads was fifteen seconds of a still "載入中…" that nothing could end.
TEST_F(AdvertisementManagerTest, ALongWaitShowsARunningBarAndCanBeLeftWithNoRewardAndNoErrorWindow) {
    Engine::Settings::SetInt(AdvertisingService::FAIL_LOADS_KEY, 1);
    AdvertisementManager& ads = AdvertisementManager::Instance();
    Outcome outcome;
    ads.ShowAD(Completed(outcome), Failed(outcome));
    ASSERT_TRUE(OverlayShown());
    // The fill is read from the page dump by the image's full path. A bar that is missing gives -1
    // every time, so the readings would be equal and the comparison below would fail.
    auto barFill = [&] {
        const nlohmann::ordered_json page = Run("dump page LoadingUIPage")["page"];
        for (const auto& image : page["images"]) {
            if (image["path"] == "Canvas/LoadingUIPage/BarTrack/Bar") return image["fill"].get<float>();
        }
        return -1.0f;
    };
    std::vector<float> fills;
    for (int i = 0; i < 4; ++i) {
        Run("wait 0.25");
        fills.push_back(barFill());
    }
    // Only neighbouring readings have to differ, not grow, so a bar that starts over from empty
    // passes as well.
    for (std::size_t i = 1; i < fills.size(); ++i) EXPECT_NE(fills[i], fills[i - 1]) << "the bar runs while waiting";

    // The capture opens before the press, so an error logged by cancelling, or by the long wait
    // after it, is counted.
    Engine::LogCapture log;
    Run("press LoadingUIPage.Button_Cancel");
    EXPECT_FALSE(OverlayShown()) << "the wait is left at once";
    Run("frames 1");
    EXPECT_EQ(outcome.failed, 1) << "the caller is told the advert was not watched";
    // This wait runs past the fifteen seconds of the abandoned request; a timer that survived the
    // cancel would open the window or call the failure callback a second time.
    Run("wait 20");
    EXPECT_TRUE(Message().empty()) << "no error window for a wait the player gave up";
    EXPECT_EQ(outcome.failed, 1);
    EXPECT_EQ(log.Count("", Engine::LogLevel::Error), 0u);

    Engine::Settings::SetInt(AdvertisingService::FAIL_LOADS_KEY, 0);
    Frames(6);
    ASSERT_TRUE(ads.IsRewardVideoAdLoaded());
    EXPECT_FALSE(AdvertShown()) << "an advert loaded after the wait was left is not shown for it";
    EXPECT_EQ(outcome.completed, 0);
    // A new request straight after a cancelled one shows that giving up is remembered for that one
    // wait only.
    ads.ShowAD(Completed(outcome), Failed(outcome));
    EXPECT_TRUE(AdvertShown()) << "the next request is not given up with the last";
}

TEST_F(AdvertisementManagerTest, ARewardedAdvertClosedBeforeItsRewardTellsTheCallerItFailed) {
    AdvertisementManager& ads = Ready();
    Outcome outcome;
    ads.ShowAD(Completed(outcome), Failed(outcome));
    // Two seconds are too short to earn the reward, so closing now counts as not watched.
    Frames(4);
    Run("press AdvertPage.Button_Close");
    Frames(1);
    EXPECT_EQ(outcome.failed, 1) << "a chain waiting on the advert goes on";
    EXPECT_EQ(outcome.completed, 0);
    EXPECT_TRUE(Message().empty()) << "the player closed it; there is nothing to confirm";

    // The next request is told only of its own advert.
    Frames(2);
    // A second Outcome separates the two requests: the first must stay at one failure while the
    // second gets its own success.
    Outcome next;
    ads.ShowAD(Completed(next), Failed(next));
    Frames(10);
    Run("press AdvertPage.Button_Close");
    Frames(1);
    EXPECT_EQ(next.completed, 1);
    EXPECT_EQ(next.failed, 0);
    EXPECT_EQ(outcome.failed, 1);
}

TEST_F(AdvertisementManagerTest, AnInterstitialSucceedsWhenItClosesAndTheNextRequestDropsTheOldCallback) {
    AdvertisementManager& ads = Ready();
    Outcome first;
    ads.ShowInterstitialVideoAd(Completed(first), Failed(first));
    ASSERT_TRUE(AdvertShown());
    Frames(2);
    Run("press AdvertPage.Button_Close");
    // No frame is ticked between the press and this check, unlike for a rewarded advert, whose
    // result arrives one frame after closing.
    EXPECT_EQ(first.completed, 1) << "an interstitial has nothing to earn: closing it is its end";

    Frames(2);
    ASSERT_TRUE(ads.IsInterstitialVideoAdLoaded()) << "the next one is asked for when one closes";
    Outcome second;
    ads.ShowInterstitialVideoAd(Completed(second), Failed(second));
    Run("press AdvertPage.Button_Close");
    EXPECT_EQ(second.completed, 1);
    EXPECT_EQ(first.completed, 1) << "the first request's callback was cleared by the second";
    // The sum is zero only if neither request was told of a failure, since the counters only go
    // up.
    EXPECT_EQ(first.failed + second.failed, 0);
}

}  // namespace
