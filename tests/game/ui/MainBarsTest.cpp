// The two bars of the main screen during a run: the top bar showing the run's numbers, the bottom bar's day
// actions and its next-day question, the finished-films badge, and the sound every button makes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Manager.h"
#include "engine/Image.h"
#include "engine/StringFormat.h"
#include "engine/Text.h"
#include "game/ui/DownUIPage.h"
#include "game/ui/PersonalUIPage.h"
#include "game/ui/TopUIPage.h"
#include "game/ui/state/GameUIStateManager.h"
#include "game/ui/state/ShowBreakingNewsState.h"
#include "game/ui/state/ShowCharacterInfoState.h"
#include "tests/game/ui/RunPageTest.h"

namespace {

using OstrelGameCore::Interface::Manager;
using Vexalo::UI::DownUIPage;
using Vexalo::UI::TopUIPage;
using Vexalo::UI::UIState::GameUIStateManager;

// Both prefixes end in a slash, so a child's path is appended as it stands.
const std::string TOP = "Canvas/SafeArea/TopUIPage/Root/Bar/";
const std::string DOWN = "Canvas/SafeArea/DownUIPage/Root/";

class MainBarsTest : public VexaloTest::RunPageTest {
protected:
    // The text, markup included, of the object at a path.
    static std::string TextAt(const std::string& path) { return At(path).GetComponent<Engine::Text>()->GetText(); }
    // What the top bar shows: money | total | days | missing | quota.
    static std::string TopBar() {
        // Five fields are joined in one string, so one comparison pins them all and a failure
        // prints the whole bar. The texts come straight from the components and keep their italic
        // tags, which the driver's page dump leaves out.
        return TextAt(TOP + "Money/Text") + " | " + TextAt(TOP + "TotalSubs/Text") + " | " + TextAt(TOP + "Days/Text") +
               " | " + TextAt(TOP + "Goal/Text") + " | " + TextAt(TOP + "FilmQuota/Text");
    }
    static bool HintShown() { return Shown(DOWN + "FilmQuotaHintPanel"); }
    static bool BadgeShown() { return Shown(DOWN + "Bar/FilmStorageButton/TipBall"); }
};

TEST_F(MainBarsTest, TheTopBarShowsTheRunsNumbersAndNeverANegativeShortfall) {
    StartRun();
    const auto& first = Tuning().gameStages.front();
    // The count is of days after today: a run begins on day 1, so a first stage of 10 days would
    // read 9.
    const std::string daysLeft = "剩 " + std::to_string(first.day - 1) + " 天";
    const std::string quota = std::to_string(Tuning().initFilmQuota);
    // Money and subscribers are written out as the run's starting values, while goal, days and
    // quota come from the tuning and follow it when it changes. With a goal of 1,000 the missing
    // field would read 649.
    EXPECT_EQ(TopBar(), "<i>10,000</i> | 訂閱 <i>351</i> | " + daysLeft + " | <i>" +
                            Engine::StringFormat::Grouped(first.needSubs - 351) + "</i> | " + quota);
    auto portrait = At(TOP + "Portrait/CharacterImage").GetComponent<Engine::Image>()->GetSprite();
    ASSERT_NE(portrait, nullptr);
    EXPECT_EQ(portrait->GetPath(), "小雪") << "the run character's picture, named by its Name";

    // The values are set on the run first and the bar is refreshed afterwards, as it is read only
    // once UpdateAllGameRelatedUI has run. The plain difference would now be -12345, which the bar
    // has to show as 0.
    Current().SetMoney(0);
    Current().SetSubs(first.needSubs + 12345);
    Game().UpdateAllGameRelatedUI();
    EXPECT_EQ(TopBar(), "<i>0</i> | 訂閱 <i>" + Engine::StringFormat::Grouped(first.needSubs + 12345) + "</i> | " +
                            daysLeft + " | <i>0</i> | " + quota)
        << "subscribers above the goal leave nothing missing";
    // The money is found by position, so it must stay the first text the dump lists for this page.
    EXPECT_EQ(Run("dump page TopUIPage")["page"]["texts"][0]["text"], "0") << "the player reads no markup";
}

TEST_F(MainBarsTest, NextDayEndsTheDayAtOnceWithoutQuotaAndAsksFirstWithQuotaLeft) {
    StartRun();
    // The quota is set by hand, so the question comes up whatever quota the tuning gives a new
    // run.
    Current().SetFilmQuota(2);
    Run("press DownUIPage.Button_TryGoNextDay");
    EXPECT_TRUE(HintShown());
    EXPECT_EQ(Current().Days(), 1) << "nothing else happens until the player answers";
    EXPECT_EQ(Message(), "hidden");
    Run("press DownUIPage.Button_CloseFilmQuotaHintPanel");
    EXPECT_FALSE(HintShown());
    EXPECT_EQ(Current().Days(), 1);

    // Refusing must leave the question ready to be asked again, so the same press is repeated and
    // this time answered with yes.
    Run("press DownUIPage.Button_TryGoNextDay");
    Run("press DownUIPage.Button_GoNextDay");
    EXPECT_FALSE(HintShown());
    EXPECT_EQ(Current().Days(), 2);
    EXPECT_NE(Message(), "hidden") << "the day's result";
    // The result is still on screen here and has to be out of the way before the next-day button
    // is pressed again.
    Settle();

    Current().SetFilmQuota(0);
    // Counted before the press, so a second sound from the button or from the day's end would
    // break the comparison below.
    int clicks = Effects().GetPlayCount();
    Run("press DownUIPage.Button_TryGoNextDay");
    EXPECT_FALSE(HintShown());
    EXPECT_EQ(Current().Days(), 3);
    EXPECT_EQ(Effects().GetPlayCount(), clicks + 1) << "one click for one press";
}

TEST_F(MainBarsTest, TheBadgeCountsFinishedFilmsUntilFilmStorageIsOpened) {
    StartRun();
    EXPECT_FALSE(BadgeShown()) << "a new run has no finished film";
    auto* bar = Manager::GetPage<DownUIPage>();
    bar->SetFilmTipBall(3);
    EXPECT_TRUE(BadgeShown());
    EXPECT_EQ(TextAt(DOWN + "Bar/FilmStorageButton/TipBall/Text"), "3");
    Run("press DownUIPage.Button_EnableFilmStorage");
    EXPECT_FALSE(BadgeShown());
    // The badge is already hidden by opening the storage, so it is first raised with 1; otherwise
    // the check after 0 would pass without proving anything.
    bar->SetFilmTipBall(1);
    bar->SetFilmTipBall(0);
    EXPECT_FALSE(BadgeShown());
}

TEST_F(MainBarsTest, EveryButtonSoundsBeforeItActsAndBarPagesGoThroughTheStateMachine) {
    StartRun();
    struct Case {
        const char* handler;
        const char* sound;
    };
    // The order matters, as each press acts on the screen the row before left. A page that covers
    // the bars is closed in the very next row, or the following bar button would be out of reach.
    const Case cases[] = {
        {"DownUIPage.Button_EnableFilmingUI", "SE/Click"},
        {"DownUIPage.Button_EnableFilmStorage", "SE/Click"},
        {"DownUIPage.Button_ShowNews", "SE/Click"},
        {"DownUIPage.Button_EnablePersonalUI", "SE/Click"},
        // The part-time page covers both bars and closes with its own button.
        {"DownUIPage.Button_PartTime", "SE/Click"},
        {"PartTimeUIpage.Button_Close", "SE/Cancel"},
        {"DownUIPage.Button_Close", "SE/Cancel"},
        // The help book covers both bars too.
        {"TopUIPage.Button_ShowTeachUI", "SE/Click"},
        {"TeachUIPage.Button_Close", "SE/Cancel"},
    };
    for (const Case& c : cases) {
        // LastSound ends in the total number of plays, so with 4 plays before the press the
        // expected text ends in x5. That proves both the right sound and that it played just once.
        int plays = Effects().GetPlayCount();
        Run(std::string("press ") + c.handler);
        EXPECT_EQ(LastSound(), std::string(c.sound) + " x" + std::to_string(plays + 1)) << c.handler;
    }

    Run("press DownUIPage.Button_EnablePersonalUI");
    // The cast gives null for an idle manager as well as for a state of another type, so one check
    // rules out both.
    EXPECT_NE(
        dynamic_cast<Vexalo::UI::UIState::ShowCharacterInfoState*>(GameUIStateManager::Instance().GetRunningState()),
        nullptr);
    EXPECT_TRUE(Manager::GetPage<Vexalo::UI::PersonalUIPage>()->IsEnabled());
    Run("press DownUIPage.Button_ShowNews");
    EXPECT_FALSE(Manager::GetPage<Vexalo::UI::PersonalUIPage>()->IsEnabled()) << "going on closes the page before";
    Run("press DownUIPage.Button_Close");
    EXPECT_EQ(GameUIStateManager::Instance().GetRunningState(), nullptr);

    Run("press DownUIPage.Button_EditArrage");
    EXPECT_FALSE(Manager::GetPage<TopUIPage>()->IsEnabled()) << "the room covers both bars";
    EXPECT_FALSE(Manager::GetPage<DownUIPage>()->IsEnabled());
    // Stopping through the manager also shows that it holds the room's state: had the room been
    // started directly, this call would find nothing to stop and the bars would stay disabled.
    GameUIStateManager::Instance().Stop();
    EXPECT_TRUE(Manager::GetPage<TopUIPage>()->IsEnabled());
    EXPECT_TRUE(Manager::GetPage<DownUIPage>()->IsEnabled());
}

TEST_F(MainBarsTest, TheProfileFromTheTopBarOpensOverThePageOpenAndLeavesItOpen) {
    StartRun();
    Run("press DownUIPage.Button_ShowNews");
    // The pointer is kept to compare identity later: the same state object must still be running,
    // not a new one of the same type.
    auto* news = GameUIStateManager::Instance().GetRunningState();
    ASSERT_NE(dynamic_cast<Vexalo::UI::UIState::ShowBreakingNewsState*>(news), nullptr);

    Run("press TopUIPage.Button_ShowInfo");
    EXPECT_EQ(LastSound().substr(0, 8), "SE/Click");
    EXPECT_TRUE(Manager::GetPage<Vexalo::UI::PersonalUIPage>()->IsEnabled());
    EXPECT_EQ(GameUIStateManager::Instance().GetRunningState(), news) << "not through the state machine";
    WaitUntilReachable("PersonalUIPage.Button_Close");
    Run("press PersonalUIPage.Button_Close");
    EXPECT_FALSE(Manager::GetPage<Vexalo::UI::PersonalUIPage>()->IsEnabled());
    EXPECT_EQ(GameUIStateManager::Instance().GetRunningState(), news);
}

// Broke: the pages kept the scene's order, so with the profile open from the portrait the room, filming and
// the other bar pages opened under it, out of reach, and the room was shown with the profile over it.
TEST_F(MainBarsTest, ABarPageOpenedOverTheProfileComesOnTopAndTheProfileOverItAgain) {
    StartRun();
    // A handler counts as reachable when some button in the driver's list is bound to it. Being
    // listed is the whole test, with no flag read as in the page dump.
    auto reachable = [&](const std::string& handler) {
        const nlohmann::json buttons = Run("dump buttons")["buttons"];
        for (const auto& button : buttons) {
            for (const auto& bound : button["handlers"]) {
                if (bound == handler) return true;
            }
        }
        return false;
    };
    Run("press TopUIPage.Button_ShowInfo");
    WaitUntilReachable("PersonalUIPage.Button_Close");

    // Each round starts and ends with the profile on top, so the next page always has something to
    // cover.
    for (const char* open :
         {"DownUIPage.Button_EnableFilmingUI", "DownUIPage.Button_EnableFilmStorage", "DownUIPage.Button_ShowNews"}) {
        Run(std::string("press ") + open);
        Run("wait 1");
        EXPECT_FALSE(reachable("PersonalUIPage.Button_Close")) << open << " opens over the profile";
        // The profile from the portrait comes over the page again.
        Run("press TopUIPage.Button_ShowInfo");
        WaitUntilReachable("PersonalUIPage.Button_Close");
        EXPECT_TRUE(reachable("PersonalUIPage.Button_Close")) << "the portrait over " << open;
    }

    Run("press DownUIPage.Button_EditArrage");
    Run("wait 1");
    EXPECT_FALSE(reachable("PersonalUIPage.Button_Close")) << "the room is drawn over the profile";
    // This shows that the room's own page did open, so the check before it cannot pass merely
    // because no button was reachable.
    EXPECT_TRUE(reachable("ArrangeUIPage.Button_Close"));
}

}  // namespace
