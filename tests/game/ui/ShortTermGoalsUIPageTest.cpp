// The goals page: what it shows of a stage, its opening, the completion mark that holds the confirm button back,
// and what closing it does.
#include "game/ui/ShortTermGoalsUIPage.h"

#include <gtest/gtest.h>

#include <string>

#include "core/Manager.h"
#include "engine/Animator.h"
#include "engine/StringFormat.h"
#include "tests/game/ui/RunPageTest.h"

namespace {

using OstrelGameCore::Interface::Manager;
using Vexalo::UI::ShortTermGoalsUIPage;

// Checks the goals page mostly by calling it directly: a test sets the texts, numbers and
// completion mark, enables the page with no owner, then reads the scene or lets game time pass.
// The mark and the confirm button depend on time, so the waits decide what may be visible. The
// last test reaches the page through a real new run instead, to check what the game itself puts
// there.
const std::string GOALS_CARD = "Canvas/SafeArea/ShortTermGoalsUIPage/Root/Card";

class ShortTermGoalsUIPageTest : public VexaloTest::RunPageTest {
protected:
    static ShortTermGoalsUIPage& Page() { return *Manager::GetPage<ShortTermGoalsUIPage>(); }
    bool ConfirmShown() { return Pressable("ShortTermGoalsUIPage", "ShortTermGoalsUIPage.Button_Close"); }
    static bool MarkShown() { return Shown(GOALS_CARD + "/CompleteImage"); }
};

TEST_F(ShortTermGoalsUIPageTest, AStageGoalShowsItsTextsWithThousandSeparatorsAndPopsOpen) {
    ShortTermGoalsUIPage& page = Page();
    page.SetTitleText("第二階段");
    page.SetMainText("在第 20 天前達成目標。");
    page.SetCurrentSubs(12345);
    page.SetGoalSubs(1000000);
    page.ShowComplete(false);
    page.EnablePage(nullptr, true);

    EXPECT_EQ(Goals(), "第二階段 | 總訂閱 12,345 | 目標 1,000,000");
    EXPECT_EQ(TextOn("ShortTermGoalsUIPage", "/MainText"), "在第 20 天前達成目標。");
    EXPECT_EQ(At(GOALS_CARD).GetComponent<Engine::Animator>()->GetCurrentState(), "eu_pop_01");
    EXPECT_TRUE(ConfirmShown()) << "without the mark the page can be closed at once";
    EXPECT_FALSE(MarkShown());
}

TEST_F(ShortTermGoalsUIPageTest, TheCompletionMarkComesAfterASecondAndTheConfirmButtonOnlyOnceItHasPlayed) {
    ShortTermGoalsUIPage& page = Page();
    page.ShowComplete(true);
    page.EnablePage(nullptr, true);
    EXPECT_FALSE(ConfirmShown());
    EXPECT_FALSE(MarkShown());
    // The waits add up from the opening: at 0.95 s the mark is still due, at 1.05 s it is up, and
    // at 1.70 s it has finished playing and the button is back.
    Run("wait 0.95");
    EXPECT_FALSE(MarkShown());
    Run("wait 0.1");
    EXPECT_TRUE(MarkShown());
    EXPECT_EQ(TextOn("ShortTermGoalsUIPage", "/CompleteImage/Label"), "達成");
    EXPECT_FALSE(ConfirmShown()) << "the mark is still playing";
    Run("wait 0.65");
    EXPECT_TRUE(ConfirmShown());

    // Closed and opened again without the mark before a new mark's second is up: that mark never appears.
    page.EnablePage(nullptr, false);
    // ShowComplete(true) still holds from above, so this opening starts a second countdown, which
    // the next line cuts short.
    page.EnablePage(nullptr, true);
    page.EnablePage(nullptr, false);
    page.ShowComplete(false);
    page.EnablePage(nullptr, true);
    // Longer than the 1.70 s the first mark needed in full, so a countdown left over from the
    // closed opening would have shown itself by now.
    Run("wait 1.8");
    EXPECT_FALSE(MarkShown());
    EXPECT_TRUE(ConfirmShown());
}

TEST_F(ShortTermGoalsUIPageTest, ClosingSoundsHidesThePageAndRunsTheClosingEachTimeUntilCleared) {
    ShortTermGoalsUIPage& page = Page();
    int closed = 0;
    // Starts as true so that the check fails both when the closing never runs and when it runs
    // while the page is still enabled.
    bool shownWhenCalled = true;
    page.SetOnClosed([&] {
        ++closed;
        shownWhenCalled = page.IsEnabled();
    });
    page.EnablePage(nullptr, true);
    Run("press ShortTermGoalsUIPage.Button_Close");
    EXPECT_EQ(LastSound(), "SE/Cancel x1");
    EXPECT_FALSE(page.IsEnabled());
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(shownWhenCalled) << "the page is hidden before its closing runs";

    page.EnablePage(nullptr, true);
    Run("press ShortTermGoalsUIPage.Button_Close");
    EXPECT_EQ(closed, 2) << "the closing stays set";
    // The next press still closes the page, but the count must stay at 2.
    page.ClearOnClosedEvent();
    page.EnablePage(nullptr, true);
    Run("press ShortTermGoalsUIPage.Button_Close");
    EXPECT_EQ(closed, 2);
}

TEST_F(ShortTermGoalsUIPageTest, ANewRunOpensOnTheFirstStagesGoalWithTheRunsSubscribers) {
    Run("press StartGameUIPage.Button_StartGame");
    Run("press SelectCharacterUIPage.Button_Select");
    ReadTheOpening();
    // The goal is formatted from the tuning's first stage, so it follows a change there, while the
    // 351 starting subscribers are written out and must be updated by hand.
    EXPECT_EQ(Goals(), "第一階段：踏出第一步 | 總訂閱 351 | 目標 " +
                           Engine::StringFormat::Grouped(Tuning().gameStages.front().needSubs));
    CloseGoals();
    EXPECT_EQ(Goals(), "hidden");
}

}  // namespace
