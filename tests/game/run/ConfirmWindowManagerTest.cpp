// The message window queue on the main scene, played through the driver: messages one at a time in the order
// asked for, each callback before the next message, the windows taking over from each other, and a scene
// without the common window.
#include "game/run/ConfirmWindowManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/World.h"
#include "tests/game/ui/MessageWindowText.h"
#include "tests/game/ui/TitleSceneTest.h"

namespace {

using Vexalo::Manager::ConfirmWindowManager;

// Drives one queue that feeds two windows, the common one and the milestone one. Tests put
// requests in through the manager and confirm them by pressing the window's button, as a player
// would. A confirmation runs the message's callback while its window still shows it, and only then
// is the next message shown or the window hidden. Callbacks note what they saw in m_seen, which
// gives the order of events.
class ConfirmWindowManagerTest : public VexaloTest::TitleSceneTest {
protected:
    // What a window shows: "title: text", or "hidden".
    std::string Showing(const std::string& window) { return VexaloTest::MessageWindowText(m_driver, window); }
    std::string Common() { return Showing("CommonConfirmWindow"); }
    std::string Milestone() { return Showing("MilestoneConfirmWindow"); }
    void Confirm(const std::string& window = "CommonConfirmWindow") { Run("press " + window + ".Confirm"); }

    // Drops a window from the scene before the queue first looks for it.
    static void Remove(const std::string& path) {
        // The flush makes the destruction take effect here, so the window is already gone when the
        // queue looks for it.
        Engine::Destroy(Engine::World::Instance().Find(path));
        Engine::World::Instance().FlushDestroyed();
    }

    std::vector<std::string> m_seen;
};

TEST_F(ConfirmWindowManagerTest, MessagesShowOneAtATimeAndEachCallbackRunsBeforeTheNextShows) {
    WaitForTheTitle();
    auto& queue = ConfirmWindowManager::Instance();
    for (const char* day : {"第一天", "第二天", "第三天"}) {
        // The lambda copies day, since the loop variable is gone when the callback runs, and calls
        // Common() only then, recording what the window showed at the moment of confirmation.
        queue.ShowCommonMessage(std::string(day) + "賺了錢", "新的一天",
                                [this, day] { m_seen.push_back(std::string(day) + " confirmed over " + Common()); });
    }
    Run("frames 1");
    EXPECT_EQ(Common(), "新的一天: 第一天賺了錢");
    Confirm();
    EXPECT_EQ(Common(), "新的一天: 第二天賺了錢") << "the next message takes the window without closing it";
    Confirm();
    Confirm();
    EXPECT_EQ(m_seen, (std::vector<std::string>{"第一天 confirmed over 新的一天: 第一天賺了錢",
                                                "第二天 confirmed over 新的一天: 第二天賺了錢",
                                                "第三天 confirmed over 新的一天: 第三天賺了錢"}));
    EXPECT_EQ(Common(), "hidden");
    EXPECT_EQ(Milestone(), "hidden");

    queue.ShowCommonMessage("又一則", "通知", nullptr);
    EXPECT_EQ(Common(), "通知: 又一則") << "once idle, a request shows at once";
    Confirm();
    EXPECT_EQ(Common(), "hidden") << "a message without a callback only advances the queue";
}

TEST_F(ConfirmWindowManagerTest, AMessageAskedForWhileOneShowsWaitsBehindThoseAlreadyWaiting) {
    auto& queue = ConfirmWindowManager::Instance();
    // The callback runs while "訂閱增加" is still waiting, so its new message lands behind that one
    // and shows third. Capturing the queue by reference is fine because it refers to the
    // singleton, not to a local object.
    queue.ShowCommonMessage("上傳成功", "上傳結果",
                            [&queue] { queue.ShowCommonMessage("獲得新技能", "通知", nullptr); });
    queue.ShowCommonMessage("訂閱增加", "通知", nullptr);
    EXPECT_EQ(Common(), "上傳結果: 上傳成功");
    Confirm();
    EXPECT_EQ(Common(), "通知: 訂閱增加") << "a message asked for from a callback joins the end of the queue";
    Confirm();
    EXPECT_EQ(Common(), "通知: 獲得新技能");
    Confirm();
    EXPECT_EQ(Common(), "hidden");
}

TEST_F(ConfirmWindowManagerTest, TheMilestoneWindowAndTheCommonWindowTakeOverFromEachOther) {
    // A null milestone is accepted and leaves the text empty, which is why the expected string
    // ends right after the title.
    auto& queue = ConfirmWindowManager::Instance();
    // The milestone's own texts come with milestones; the window and its keyed title are the queue's.
    queue.ShowMilestoneMessage(nullptr, [this] { m_seen.push_back("milestone confirmed"); });
    // Both kinds of message share one order: this one waits although its own window is free.
    queue.ShowCommonMessage("下一則", "通知", nullptr);
    EXPECT_EQ(Milestone(), "達成里程碑: ");
    EXPECT_EQ(Common(), "hidden");

    Confirm("MilestoneConfirmWindow");
    EXPECT_EQ(m_seen, (std::vector<std::string>{"milestone confirmed"}));
    EXPECT_EQ(Milestone(), "hidden");
    EXPECT_EQ(Common(), "通知: 下一則");

    // Now the other way round: the milestone is asked for while the common window is busy, and
    // appears only after that one is confirmed.
    queue.ShowMilestoneMessage(nullptr, nullptr);
    Confirm();
    EXPECT_EQ(Common(), "hidden");
    EXPECT_EQ(Milestone(), "達成里程碑: ");
    Confirm("MilestoneConfirmWindow");
    EXPECT_EQ(Milestone(), "hidden");
}

TEST_F(ConfirmWindowManagerTest, WithoutTheCommonWindowEveryRequestIsDroppedAndItsCallbackNeverRuns) {
    // Only the common window is removed. The milestone window is still in the scene, yet its
    // request is dropped as well, so the whole queue depends on the common window.
    Remove("Canvas/SafeArea/CommonConfirmWindow");
    auto& queue = ConfirmWindowManager::Instance();
    queue.ShowCommonMessage("錯誤", "ERROR", [this] { m_seen.push_back("common"); });
    queue.ShowMilestoneMessage(nullptr, [this] { m_seen.push_back("milestone"); });
    // A frame is run so that anything shown late would be caught by the checks below.
    Run("frames 1");
    EXPECT_EQ(Milestone(), "hidden");
    // Code that continues from a message's callback does not go on in such a scene.
    EXPECT_TRUE(m_seen.empty());
}

TEST_F(ConfirmWindowManagerTest, WithoutTheMilestoneWindowAMilestoneIsToldInTheCommonWindow) {
    Remove("Canvas/SafeArea/MilestoneConfirmWindow");
    // Capturing starts before the request, because the missing window is reported while the
    // request is handled.
    Engine::LogCapture log;
    bool confirmed = false;
    // The milestone falls back to the common window with its own title, and confirming it there
    // still runs the callback.
    ConfirmWindowManager::Instance().ShowMilestoneMessage(nullptr, [&confirmed] { confirmed = true; });
    EXPECT_EQ(Common(), "達成里程碑: ");
    EXPECT_TRUE(log.Contains("[ConfirmWindowManager] no MilestoneConfirmWindow", Engine::LogLevel::Error));
    Confirm();
    EXPECT_TRUE(confirmed) << "the chain waiting on the milestone goes on";
    EXPECT_EQ(Common(), "hidden");
}

}  // namespace
