// Stage deadlines as the player meets them through the pages: the days the top bar counts down are the days a
// stage is judged by, extra end days included, and a run never ends without the player being told why.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/StringFormat.h"
#include "game/run/GameUtility.h"
#include "game/ui/EndUIPage.h"
#include "tests/game/ui/RunPageTest.h"

namespace {

std::string Grouped(int value) { return Engine::StringFormat::Grouped(value); }

// The stages are read from the shipped tuning, so the tests follow it.
class StageDeadlineTest : public VexaloTest::RunPageTest {
protected:
    static const Vexalo::Data::GameProperties::CheckGameStage& Stage(std::size_t index) {
        return Tuning().gameStages.at(index);
    }
    // The message ending a run one subscriber short of the first stage's goal.
    static std::string NotPassedByOne() {
        return "通知: 很可惜，這個階段的目標是 " + Grouped(Stage(0).needSubs) + " 位訂閱者，你的頻道只累積了 " +
               Grouped(Stage(0).needSubs - 1) + " 位。";
    }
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
        Current().SetDays(Stage(0).day);
        Current().SetSubs(subs);
        Current().SetTempAddCurrentStageEndDay(3);
        EXPECT_EQ(DaysLeft(), "剩 3 天");
        for (const char* left : {"剩 2 天", "剩 1 天"}) {
            SCOPED_TRACE(left);
            EXPECT_EQ(NextDay().size(), 1u) << "an ordinary day: only its result";
            ASSERT_NE(Game().CurrentGame(), nullptr) << "the run goes on into its extra days";
            EXPECT_FALSE(PageShown<Vexalo::UI::EndUIPage>());
            EXPECT_EQ(DaysLeft(), left);
            EXPECT_EQ(SubsMissing(), Grouped(Stage(0).needSubs - subs)) << "the first stage's goal";
        }
        EXPECT_EQ(Current().Days(), Stage(0).day + 2);

        Restart();
        Run("press StartGameUIPage.Button_StartGame");
        EXPECT_EQ(Settle(), std::vector<std::string>{});
        EXPECT_EQ(DaysLeft(), "剩 1 天") << "the extra days are kept with their stage";
    }
};

// Broke: the top bar counted down the extra days, but the stage was judged on its own day and the run ended the
// next morning without a word.
TEST_F(StageDeadlineTest, AnEarlierStageWithExtraDaysIsJudgedOnTheDayTheTopBarCountsDownTo) {
    ASSERT_NO_FATAL_FAILURE(PlayIntoTheExtraDays(Stage(0).needSubs - 1));
    Run("press DownUIPage.Button_TryGoNextDay");
    Run("press-if DownUIPage.Button_GoNextDay");
    Run("wait 3");
    for (int guard = 0; guard < 5 && Message() != "hidden" && Message() != NotPassedByOne(); ++guard) Confirm();
    EXPECT_EQ(Message(), NotPassedByOne());
    EXPECT_EQ(Current().Days(), Stage(0).day + 3);
    EXPECT_FALSE(PageShown<Vexalo::UI::EndUIPage>()) << "the run goes on until the player has read why it ends";
    Confirm();
    EXPECT_TRUE(PageShown<Vexalo::UI::EndUIPage>());
    Settle();
    EXPECT_EQ(Game().CurrentGame(), nullptr);
}

TEST_F(StageDeadlineTest, AnEarlierStagePassedOnItsExtraDaysLeavesTheNextStageItsOwnDayAndLaterExtraDays) {
    const int deadline = Stage(0).day;
    const int subs = Stage(0).needSubs;
    const std::string pay = Grouped(Vexalo::GameUtility::GetSubPayMoney(subs));
    ASSERT_NO_FATAL_FAILURE(PlayIntoTheExtraDays(subs));
    EXPECT_EQ(NextDay(), std::vector<std::string>{DayResult(pay)});
    EXPECT_EQ(Current().Days(), deadline + 4) << "passed on the last extra day, which is skipped";
    EXPECT_EQ(Current().TempAddCurrentStageEndDay(), 0) << "a pass clears the extra end days";
    EXPECT_EQ(DaysLeft(), "剩 " + std::to_string(Stage(1).day - deadline - 4) + " 天")
        << "the second stage keeps its own day";
    EXPECT_EQ(SubsMissing(), Grouped(Stage(1).needSubs - subs));

    // Extra days given now belong to the second stage, even within days of the first stage's day and its extra
    // days: the first stage, passed, never comes back.
    Current().SetTempAddCurrentStageEndDay(5);
    EXPECT_EQ(DaysLeft(), "剩 " + std::to_string(Stage(1).day + 5 - deadline - 4) + " 天");
    EXPECT_EQ(SubsMissing(), Grouped(Stage(1).needSubs - subs));
    EXPECT_EQ(NextDay(), std::vector<std::string>{DayResult(pay)}) << "an ordinary day";
    EXPECT_EQ(DaysLeft(), "剩 " + std::to_string(Stage(1).day + 5 - deadline - 5) + " 天");
}

}  // namespace
