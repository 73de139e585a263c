// Scripted events in a run of the real game: which events a moment queues and in what order, events held back
// and refused, the event panel answered through the driver, weighted outcomes, and mail on the room page.
#include "game/script/GameEventManager.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/SceneLoader.h"
#include "game/run/GameUtility.h"
#include "game/script/GetValue_Status.h"
#include "game/ui/ArrangeUIPage.h"
#include "game/ui/GameEventPanel.h"
#include "tests/game/script/TaggingEvents.h"
#include "tests/game/ui/RunPageTest.h"

namespace {

using OstrelGameCore::Interface::Manager;
using Trigger = Vexalo::Manager::GameEventManager::TriggerType;
using VexaloTest::TaggingEvent;

class GameEventManagerTest : public VexaloTest::RunPageTest {
protected:
    // The tests read which events played, and in what order, from the run's tags, so the run must
    // start without tags of its own.
    void SetUp() override {
        RunPageTest::SetUp();
        StartRun();
        Current().Tags.clear();
    }

    // Adds root objects to the running scene; events among them are seen by managers made afterwards.
    static void Load(const std::string& objects) {
        // Kept across tests, so that each load gets a scene name of its own.
        static int scene = 0;
        auto result =
            Engine::SceneLoader::LoadSceneText(R"({"objects": )" + objects + "}", "Events" + std::to_string(++scene));
        ASSERT_TRUE(result.Ok()) << Engine::FormatContentErrors(result.Errors);
    }
    // The tags in order, joined by single spaces, as in "F0 F2 C1".
    static std::string Tags() { return VexaloTest::TagsOf(Current()); }
    static Vexalo::UI::GameEventPanel& Panel() { return *Manager::GetPage<Vexalo::UI::GameEventPanel>(); }
};

// Two forced events match the moment and the groups {0, 2}, and one of the three competing events
// joins them, which makes three tags. "Other" belongs to another moment and "Group5" to a group
// not asked for, so neither may appear.
TEST_F(GameEventManagerTest, ForcedEventsComeGroupByGroupThenOneCompetingEvent) {
    Load("[" + TaggingEvent("F2", R"("m_triggerType": "OnFilmMaked", "m_group": 2, "m_forceTrigger": true)") + "," +
         TaggingEvent("F0", R"("m_triggerType": "OnFilmMaked", "m_group": 0, "m_forceTrigger": true)") + "," +
         TaggingEvent("C1", R"("m_triggerType": "OnFilmMaked", "m_group": 0)") + "," +
         TaggingEvent("C2", R"("m_triggerType": "OnFilmMaked", "m_group": 2)") + "," +
         TaggingEvent("C3", R"("m_triggerType": "OnFilmMaked", "m_group": 0)") + "," +
         TaggingEvent("Other", R"("m_triggerType": "OnFilmUploaded", "m_group": 0, "m_forceTrigger": true)") + "," +
         TaggingEvent("Group5", R"("m_triggerType": "OnFilmMaked", "m_group": 5, "m_forceTrigger": true)") + "]");

    // Counts how often each competing event was the one drawn. If the three are drawn evenly, 60
    // rounds miss one of them about once in ten billion runs, so the check after the loop does not
    // fail by bad luck.
    std::map<std::string, int> competing;
    for (int round = 0; round < 60; ++round) {
        Current().Tags.clear();
        int ended = 0;
        // A new manager each round, made after the load so that it sees these events. They need no
        // answer from the player, so the callback has run by the time the call returns.
        std::make_shared<Vexalo::Manager::GameEventManager>()->RiseGameEvent(Trigger::OnFilmMaked, {0, 2},
                                                                             [&] { ++ended; });
        ASSERT_EQ(ended, 1);
        ASSERT_EQ(Current().Tags.size(), 3u) << Tags();
        EXPECT_EQ(Tags().substr(0, 6), "F0 F2 ") << "group 0's forced event first, whatever the scene's order";
        // The third tag is the competing event. The fatal size check above is what makes this
        // index valid.
        ++competing[Current().Tags[2]];
    }
    EXPECT_EQ(competing.size(), 3u) << "each competing event of the two groups can be the one";
}

TEST_F(GameEventManagerTest, NothingToPlaySavesAndReportsAtOnceExceptForSkillsAndWhileHeldBack) {
    Load("[" + TaggingEvent("Held", R"("m_triggerType": "OnDayEnded", "m_forceTrigger": true)") + "]");
    auto events = std::make_shared<Vexalo::Manager::GameEventManager>();

    // Changes the run in memory; finding the sum in the file afterwards shows that raising the
    // moment saved it.
    Current().SetMoney(4321);
    int ended = 0;
    events->RiseGameEvent(Trigger::OnDayStarted, {0}, [&] { ++ended; });
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(Saved(RunFile())["Money"], 4321) << "an ordinary moment with no event saves the run";

    // A sum different from the saved one, so that a save by the skill request would show in the
    // file.
    Current().SetMoney(1234);
    events->RiseGameEventBySkill({"NoSuchEvent"}, [&] { ++ended; });
    EXPECT_EQ(ended, 2);
    EXPECT_EQ(Saved(RunFile())["Money"], 4321) << "a skill request with no event saves nothing";

    // "Held" fits this moment and would leave its tag if it were not for the pause. The flag is
    // lifted before the check, and the event is not made up for later.
    Game().pauseEvent = true;
    events->RiseGameEvent(Trigger::OnDayEnded, {0}, [&] { ++ended; });
    Game().pauseEvent = false;
    EXPECT_EQ(ended, 3);
    EXPECT_EQ(Tags(), "") << "the tutorial holds events back";
}

TEST_F(GameEventManagerTest, APanelEventWaitsForTheAnswerAndABusyManagerRefusesMore) {
    Load(R"([{"name": "Ask", "components": [
                {"type": "GameEvent_WithOption", "m_triggerType": "OnDayEnded", "m_forceTrigger": true,
                 "m_content": "粉絲送來一箱零食，要開箱嗎？", "m_options": ["Ask/Open", "Ask/Keep"]}],
              "children": [
                {"name": "Open", "components": [
                  {"type": "GameEventOption", "m_buttonString": "當場開箱",
                   "m_results": [{"weight": 1, "commands": ["Ask/Open#GameCommand_Log"]}]},
                  {"type": "GameCommand_Log", "m_content": "觀眾看得好開心！"}]},
                {"name": "Keep", "components": [
                  {"type": "GameEventOption", "m_buttonString": "留著慢慢吃", "m_results": [{"weight": 1}]}]}]},
             )" +
         TaggingEvent("After", R"("m_triggerType": "OnDayEnded", "m_forceTrigger": true)") + "]");
    const std::string options = "Canvas/SafeArea/GameEventPanel/Root/Card/Options/";

    // Both answers are played from the start, with a new manager and no tags, because the first
    // answer leads through a message and the second does not.
    for (const int answer : {0, 1}) {
        SCOPED_TRACE(answer);
        Current().Tags.clear();
        auto events = std::make_shared<Vexalo::Manager::GameEventManager>();
        int ended = 0;
        events->RiseGameEvent(Trigger::OnDayEnded, {0}, [&] { ++ended; });
        ASSERT_TRUE(Panel().IsEnabled());
        EXPECT_EQ(TextOn("GameEventPanel", "Card/Description"), "粉絲送來一箱零食，要開箱嗎？");
        EXPECT_EQ(TextOn("GameEventPanel", "Option0/Label"), "當場開箱");
        EXPECT_EQ(TextOn("GameEventPanel", "Option1/Label"), "留著慢慢吃");
        EXPECT_FALSE(Shown(options + "Option2")) << "a button the event does not use is hidden";
        EXPECT_EQ(Tags(), "") << "the next event waits for the answer";

        {
            // The second request is made while the panel is open. Its callback adds 10, so if it
            // were ever called `ended` would read 11 and not 1.
            Engine::LogCapture log;
            events->RiseGameEvent(Trigger::OnDayEnded, {0}, [&] { ended += 10; });
            EXPECT_TRUE(log.Contains("Previous Event Queue is not over yet", Engine::LogLevel::Error));
        }

        // The button is waited for before the press, as the panel being enabled does not yet mean
        // that its buttons can be reached.
        WaitUntilReachable(options + "Option" + std::to_string(answer));
        Run("press " + options + "Option" + std::to_string(answer));
        EXPECT_FALSE(Panel().IsEnabled());
        // The first option's outcome holds a log command, so the queue stops at its message until
        // that is confirmed. The panel itself has closed with the answer.
        if (answer == 0) {
            EXPECT_EQ(Message(), "通知: 觀眾看得好開心！");
            EXPECT_EQ(Tags(), "") << "the next event follows the message";
            Run("press CommonConfirmWindow.Confirm");
        }
        EXPECT_EQ(Tags(), "After") << "an outcome without commands moves straight on";
        EXPECT_EQ(ended, 1) << "the refused request is never reported";
    }
}

TEST_F(GameEventManagerTest, WeightedOutcomesFavourTheFirstOnADrawOfZeroAndNeverPickAZeroWeightAfterIt) {
    struct Case {
        std::vector<int> weights;
        std::vector<double> shares;
    };
    // The shares fit a draw from 0 to the total, both included, where the first outcome also takes
    // 0. For {5, 0, 5} that is 11 draws: 0 to 5 go to the first, 6 to 10 to the third, none to the
    // second. For {0, 0} the one draw, 0, goes to the first.
    const Case cases[] = {
        {{0, 10}, {1.0 / 11, 10.0 / 11}},
        {{5, 0, 5}, {6.0 / 11, 0.0, 5.0 / 11}},
        {{0, 0}, {1.0, 0.0}},
        {{3}, {1.0}},
    };
    for (const Case& c : cases) {
        std::vector<Vexalo::GameEvent::GameEventBase::ResultData> results(c.weights.size());
        for (std::size_t i = 0; i < results.size(); ++i) results[i].weight = c.weights[i];
        std::vector<int> wins(results.size());
        // With 22000 draws a share's standard deviation is at most about 0.0034, so the tolerance
        // of 0.015 is over four of them. It is still narrow enough to tell 6/11, about 0.545, from
        // an even half.
        const int draws = 22000;
        for (int i = 0; i < draws; ++i) {
            const auto* chosen = Vexalo::GameUtility::RollGameEventResult(results);
            ASSERT_NE(chosen, nullptr);
            for (std::size_t w = 0; w < results.size(); ++w) {
                // The roll returns a pointer to the chosen result's own command list, so the
                // address tells which outcome won. The results must stay in place while that
                // pointer is in use.
                if (chosen == &results[w].commands) ++wins[w];
            }
        }
        for (std::size_t i = 0; i < results.size(); ++i) {
            EXPECT_NEAR(wins[i] / static_cast<double>(draws), c.shares[i], 0.015) << "outcome " << i;
        }
    }
    // With no results there is nothing to choose and the roll gives null, so a caller has to check
    // before using it.
    EXPECT_EQ(Vexalo::GameUtility::RollGameEventResult({}), nullptr);
}

TEST_F(GameEventManagerTest, OfferingASecondMailReplacesTheFirstAndOpeningItMarksItRead) {
    Load(R"([{"name": "Mail", "components": [
                {"type": "GameCommand_Tags", "m_tag": "first"}, {"type": "GameCommand_Tags", "m_tag": "second"}]}])");
    Engine::GameObject& mail = At("Mail");
    // Any id but -1 will do here: it stands for a waiting mail, so that the -1 read at the end
    // must come from opening it.
    Current().MailEventID = 5001;
    Vexalo::Manager::GameEventManager::EnableMailButton(
        {mail.GetComponents<Vexalo::GameCommand::GameCommandBase>()[0]});
    Vexalo::Manager::GameEventManager::EnableMailButton(
        {mail.GetComponents<Vexalo::GameCommand::GameCommandBase>()[1]});
    // Both offers were made before the mail is opened. The tag "second" alone shows that the later
    // list took the place of the first and was not added to it.
    Run("press ArrangeUIPage.Button_MailButton");
    EXPECT_EQ(Tags(), "second");
    EXPECT_FALSE(Manager::GetPage<Vexalo::UI::ArrangeUIPage>()->IsMailButtonShown());
    EXPECT_EQ(Current().MailEventID, -1);
    EXPECT_EQ(Saved(RunFile())["MailEventID"], -1);
}

// A value outside its enumeration is a fault the code does not handle: it stops the list it is in, logged by
// the barrier, and the day that raised the event still ends.
TEST_F(GameEventManagerTest, ACommandThatFailsStopsItsOwnListOnlyAndTheDayStillEnds) {
    Load(R"([{"name": "Broken", "components": [
                {"type": "GameEvent_DoGameCommand", "m_triggerType": "OnDayEnded", "m_forceTrigger": true,
                 "m_results": [{"weight": 1, "commands": ["Broken#GameCommand_Gain", "Broken#GameCommand_Tags"]}]},
                {"type": "GameCommand_Gain", "m_gainTo": "Money", "m_value": "Broken#GetValue_Status"},
                {"type": "GetValue_Status", "m_statusType": "Money"},
                {"type": "GameCommand_Tags", "m_tag": "after"}]}])");
    // The source is loaded with a valid status and then given a number that is no status. The
    // fault comes up when the gain command asks it for its value, in the middle of the event's
    // command list.
    At("Broken").GetComponent<Vexalo::Mathematics::GetValue_Status>()->SetStatusType(
        static_cast<Vexalo::Data::GameData::StatusType>(42));

    Engine::LogCapture log;
    Run("press DownUIPage.Button_TryGoNextDay");
    Run("press-if DownUIPage.Button_GoNextDay");
    Settle();
    EXPECT_EQ(log.Count("", Engine::LogLevel::Error), 1u) << "the one failure is logged";
    // The tag command stands after the failing gain in the same list, so a missing tag means that
    // the list was left at the failure.
    EXPECT_EQ(Tags(), "") << "the rest of the failed list does not run";
    // The run starts on day 1, so 2 means that the end of the day was reported although the event
    // failed, and the file must agree.
    EXPECT_EQ(Current().Days(), 2) << "the day still ends";
    EXPECT_EQ(Saved(RunFile())["Days"], 2);
}

}  // namespace
