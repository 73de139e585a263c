// Stage deadlines as the player meets them through the pages: the days the top bar counts down are the days a
// stage is judged by, extra end days included, and a run never ends without the player being told why.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ui/EndUIPage.h"
#include "tests/game/ui/RunPageTest.h"

namespace {

// The message ending a run one subscriber short of the first stage's goal.
const std::string NOT_PASSED_999 = "通知: 很可惜，這個階段的目標是 1,000 位訂閱者，你的頻道只累積了 999 位。";

// The stages of the built-in tuning: days 10, 25, 45 and 70, needing 1,000, 5,000, 20,000 and 100,000.
class StageDeadlineTest : public VexaloTest::RunPageTest {
protected:
    // The next-day button, its "quota left" question answered; gives back every message the player then reads.
    std::vector<std::string> NextDay() {
        Run("press DownUIPage.Button_TryGoNextDay");
        Run("press-if DownUIPage.Button_GoNextDay");
        Run("wait 3");
        return Settle();
    }
    // The top bar's count of days left.
    std::string DaysLeft() { return TextOn("TopUIPage", "/Days/Text"); }
    // The top bar's count of subscribers the stage still needs.
    std::string SubsMissing() { return TextOn("TopUIPage", "/Goal/Text"); }
    // The day-result message of a day that earned `money`, the only message of an ordinary day.
    static std::string DayResult(const std::string& money) {
        return "新的一天: 訂閱者們的支持為頻道帶來了 " + money + " 元的收入。";
    }

    // A first run on the last day of the first stage, `subs` short of nothing, given three extra end days, then
    // played two days into them and left and continued: the first stage is still the one being played.
    void PlayIntoTheExtraDays(int subs) {
        StartRun();
        Current().SetDays(10);
        Current().SetSubs(subs);
        Current().SetTempAddCurrentStageEndDay(3);
        EXPECT_EQ(DaysLeft(), "剩 3 天");
        for (const char* left : {"剩 2 天", "剩 1 天"}) {
            SCOPED_TRACE(left);
            EXPECT_EQ(NextDay().size(), 1u) << "an ordinary day: only its result";
            ASSERT_NE(Game().CurrentGame(), nullptr) << "the run goes on into its extra days";
            EXPECT_FALSE(PageShown<Vexalo::UI::EndUIPage>());
            EXPECT_EQ(DaysLeft(), left);
            EXPECT_EQ(SubsMissing(), std::to_string(1000 - subs)) << "the first stage's goal";
        }
        EXPECT_EQ(Current().Days(), 12);

        Restart();
        Run("press StartGameUIPage.Button_StartGame");
        EXPECT_EQ(Settle(), std::vector<std::string>{});
        EXPECT_EQ(DaysLeft(), "剩 1 天") << "the extra days are kept with their stage";
    }
};

// Broke: the top bar counted down the extra days, but the stage was judged on its own day and the run ended the
// next morning without a word.
TEST_F(StageDeadlineTest, AnEarlierStageWithExtraDaysIsJudgedOnTheDayTheTopBarCountsDownTo) {
    ASSERT_NO_FATAL_FAILURE(PlayIntoTheExtraDays(999));
    Run("press DownUIPage.Button_TryGoNextDay");
    Run("press-if DownUIPage.Button_GoNextDay");
    Run("wait 3");
    for (int guard = 0; guard < 5 && Message() != "hidden" && Message() != NOT_PASSED_999; ++guard) Confirm();
    EXPECT_EQ(Message(), NOT_PASSED_999);
    EXPECT_EQ(Current().Days(), 13);
    EXPECT_FALSE(PageShown<Vexalo::UI::EndUIPage>()) << "the run goes on until the player has read why it ends";
    Confirm();
    EXPECT_TRUE(PageShown<Vexalo::UI::EndUIPage>());
    Settle();
    EXPECT_EQ(Game().CurrentGame(), nullptr);
}

TEST_F(StageDeadlineTest, AnEarlierStagePassedOnItsExtraDaysLeavesTheNextStageItsOwnDayAndLaterExtraDays) {
    ASSERT_NO_FATAL_FAILURE(PlayIntoTheExtraDays(1000));
    EXPECT_EQ(NextDay(), std::vector<std::string>{DayResult("500")});
    EXPECT_EQ(Current().Days(), 14) << "passed on day 13, which is skipped";
    EXPECT_EQ(Current().TempAddCurrentStageEndDay(), 0) << "a pass clears the extra end days";
    EXPECT_EQ(DaysLeft(), "剩 11 天") << "the second stage keeps its own day, 25";
    EXPECT_EQ(SubsMissing(), "4,000");

    // Extra days given now belong to the second stage, even within days of the first stage's day and its extra
    // days: the first stage, passed, never comes back.
    Current().SetTempAddCurrentStageEndDay(5);
    EXPECT_EQ(DaysLeft(), "剩 16 天");
    EXPECT_EQ(SubsMissing(), "4,000");
    EXPECT_EQ(NextDay(), std::vector<std::string>{DayResult("500")}) << "day 15, loyalty unchanged";
    EXPECT_EQ(DaysLeft(), "剩 15 天");
}

}  // namespace
