// What lies under an effect or a message window takes no press: the filming effect over the film button and the
// bars, and the day's result over the bars, pressed through the driver as a finger would press them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Manager.h"
#include "game/film/FilmManager.h"
#include "game/ui/FilmingUIPage.h"
#include "tests/game/ui/RunPageTest.h"

namespace {

using OstrelGameCore::Interface::Manager;

// The bars' buttons a player might reach for while something is shown over them.
const std::vector<std::string> BARS{"DownUIPage.Button_EnableFilmingUI",  "DownUIPage.Button_EnableFilmStorage",
                                    "DownUIPage.Button_TryGoNextDay",     "DownUIPage.Button_ShowNews",
                                    "DownUIPage.Button_EnablePersonalUI", "TopUIPage.Button_ShowInfo"};

class CoveredPressTest : public VexaloTest::RunPageTest {
protected:
    void SetUp() override {
        RunPageTest::SetUp();
        StartRun();
    }
    // Why a press on the target was refused; empty when it went through.
    std::string Refused(const std::string& target) {
        auto result = m_driver.Execute("press " + target);
        return result.Ok ? "" : result.Error;
    }
    // Every one of the targets is refused as covered by an object whose path starts with `cover`, and
    // press-if passes over it.
    void ExpectCovered(const std::vector<std::string>& targets, const std::string& cover) {
        for (const std::string& target : targets) {
            const std::string why = Refused(target);
            EXPECT_NE(why.find("is covered by " + cover), std::string::npos) << target << ": " << why;
            EXPECT_EQ(Run("press-if " + target)["pressed"], false) << target;
        }
    }
};

// Broke: through the driver a second press of 開拍 while its effect played made a second film for a second
// budget, and the bars could be pressed under the effect.
TEST_F(CoveredPressTest, WhileAFilmIsMadeNothingUnderItsEffectTakesPressesAndOnePressMakesOneFilm) {
    Run("press DownUIPage.Button_EnableFilmingUI");
    WaitUntilReachable("FilmingUIPage.Button_EnableConfirmUI");
    const int money = Current().Money();
    const int quota = Current().FilmQuota();
    const int budget = Vexalo::Manager::FilmManager::Instance().GetTotalBudget();
    Run("press FilmingUIPage.Button_EnableConfirmUI");

    std::vector<std::string> under = BARS;
    under.push_back("FilmingUIPage.Button_EnableConfirmUI");
    const std::string effect = "Canvas/SafeArea/StartGameUIPage/eu_";
    ExpectCovered(under, effect);
    Run("frames 3");
    ExpectCovered(under, effect);

    Run("wait 2");
    EXPECT_FALSE(Manager::GetPage<Vexalo::UI::FilmingUIPage>()->IsEnabled()) << "closed after the effect";
    ASSERT_EQ(Current().WaitingFilmDatas->size(), 1u) << "one press, one film";
    EXPECT_EQ(Current().Money(), money - budget) << "the budget is spent once";
    EXPECT_EQ(Current().FilmQuota(), quota - 1);
    EXPECT_EQ(Refused("DownUIPage.Button_EnableFilmStorage"), "") << "the bars take presses again once it ends";
}

// Broke: through the driver the film button under the day's result window opened the filming page between days.
TEST_F(CoveredPressTest, TheDaysResultWindowTakesThePressesAimedAtTheBarsUnderIt) {
    Run("press DownUIPage.Button_TryGoNextDay");
    Run("press-if DownUIPage.Button_GoNextDay");
    for (int guard = 0; guard < 30 && Message() == "hidden"; ++guard) Run("wait 0.1");
    ASSERT_TRUE(Message().starts_with("新的一天: ")) << Message();
    const int money = Current().Money();

    ExpectCovered(BARS, "Canvas/SafeArea/CommonConfirmWindow");
    EXPECT_FALSE(Manager::GetPage<Vexalo::UI::FilmingUIPage>()->IsEnabled());
    EXPECT_TRUE(Current().WaitingFilmDatas->empty());
    EXPECT_EQ(Current().Money(), money);

    Settle();
    EXPECT_EQ(Refused("DownUIPage.Button_EnableFilmingUI"), "") << "once the day's messages are confirmed";
    EXPECT_TRUE(Manager::GetPage<Vexalo::UI::FilmingUIPage>()->IsEnabled());
}

}  // namespace
