// Thirty days of a run on the content as it ships, played only through the buttons a player presses: films
// made and uploaded every day, every event panel answered, mail opened from the room, and a run left with its
// mail waiting continued after a restart with that mail offered again.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/Manager.h"
#include "engine/Log.h"
#include "game/run/RunJournal.h"
#include "game/ui/ArrangeUIPage.h"
#include "game/ui/BreakingNewsUIPage.h"
#include "game/ui/FilmStorageUIPage.h"
#include "game/ui/GameEventPanel.h"
#include "game/ui/MilestoneConfirmWindow.h"
#include "tests/game/run/JournalStanding.h"
#include "tests/game/ui/RunPageTest.h"

namespace {

using OstrelGameCore::Interface::Manager;

class ThirtyDaysTest : public VexaloTest::RunPageTest {
protected:
    std::filesystem::path ContentDir() override { return ShippedContent(); }

    // What the days showed.
    struct Seen {
        std::set<std::string> moments;  // the trigger types of the events played
        int panelsAnswered = 0;
        std::map<std::string, int> timesAsked;  // by the panel's text
        int mailOpened = 0;
        std::vector<std::string> messages;
        std::vector<std::string> milestones;  // the full titles of the milestone windows closed
    };

    // Reads what the event manager logged as it played events: "[GameEventManager] OnDayStarted event X".
    static void CollectMoments(const Engine::LogCapture& log, Seen& seen) {
        const std::string prefix = "[GameEventManager] ";
        for (const auto& entry : log.Entries()) {
            if (entry.Message.rfind(prefix, 0) != 0) continue;
            const std::string rest = entry.Message.substr(prefix.size());
            seen.moments.insert(rest.substr(0, rest.find(' ')));
        }
    }

    // Answers whatever waits for the player until nothing does: messages, event panels (each event's options
    // taken in turn, the first the first time it asks, so every kind of choice comes up), and goals.
    void Answer(Seen& seen) {
        int waited = 0;
        for (int guard = 0; guard < 60; ++guard) {
            if (const std::string shown = Message(); shown != "hidden") {
                seen.messages.push_back(shown);
                Run("press CommonConfirmWindow.Confirm");
            } else if (PageShown<Vexalo::UI::MilestoneConfirmWindow>()) {
                seen.milestones.push_back(TextOn("MilestoneConfirmWindow", "/Panel/TitleText"));
                Run("press MilestoneConfirmWindow.Confirm");
            } else if (PageShown<Vexalo::UI::GameEventPanel>()) {
                const std::string options = "Canvas/SafeArea/GameEventPanel/Root/Card/Options/Option";
                int shownOptions = 0;
                while (shownOptions < 3 && Shown(options + std::to_string(shownOptions))) ++shownOptions;
                ASSERT_GE(shownOptions, 2) << "a panel offers a choice";
                const int asked = seen.timesAsked[TextOn("GameEventPanel", "Card/Description")]++;
                const std::string choice = options + std::to_string(asked % shownOptions);
                WaitUntilReachable(choice);
                Run("press " + choice);
                ++seen.panelsAnswered;
            } else if (PageShown<Vexalo::UI::ShortTermGoalsUIPage>()) {
                Run("wait 0.5");
                Run("press-if ShortTermGoalsUIPage.Button_Close");
            } else if (waited < 2) {
                Run("wait 1");  // a message may still be on its way (effects and counts come first)
                ++waited;
                continue;
            } else {
                return;
            }
            waited = 0;
        }
        FAIL() << "the player is never let go";
    }

    // Opens the mail when the room shows its button (the news page, over the room, is closed first).
    void OpenMail(Seen& seen) {
        if (!Manager::GetPage<Vexalo::UI::ArrangeUIPage>()->IsMailButtonShown()) return;
        Run("press-if BreakingNewsUIPage.Button_DiaableUI");
        WaitUntilReachable("ArrangeUIPage.Button_MailButton");
        Run("press ArrangeUIPage.Button_MailButton");
        ++seen.mailOpened;
        Answer(seen);
    }

    // A day as a careful player spends it: finished films uploaded, films made while quota and money last,
    // then the next day.
    void PlayADay(Seen& seen) {
        Answer(seen);
        Run("press DownUIPage.Button_EnableFilmStorage");
        WaitUntilReachable("FilmStorageUIPage.Button_Close");
        for (int uploads = 0; uploads < 6 && Pressable("FilmStorageUIPage", "FilmObject.Upload"); ++uploads) {
            Run("press FilmObject.Upload");
            Answer(seen);
            if (!PageShown<Vexalo::UI::FilmStorageUIPage>()) {
                Run("press DownUIPage.Button_EnableFilmStorage");
            }
            WaitUntilReachable("FilmStorageUIPage.Button_Close");
        }
        Run("press FilmStorageUIPage.Button_Close");
        for (int made = 0; made < 3 && Current().FilmQuota() > 0 && Current().Money() >= 1000; ++made) {
            Run("press DownUIPage.Button_EnableFilmingUI");
            WaitUntilReachable("FilmingUIPage.Button_EnableConfirmUI");
            Run("press FilmingUIPage.Button_EnableConfirmUI");
            Run("wait 3");  // the filming effect
            Answer(seen);
        }
        Run("press DownUIPage.Button_TryGoNextDay");
        Run("press-if DownUIPage.Button_GoNextDay");
        Answer(seen);
        Run("wait 3");  // the day change
        Answer(seen);
    }
    // Thirty days are about the events, not the pace: a stage's last two days start with its goal met twice over,
    // so that nothing the days take (loyalty, an event) ends the run before the thirty days are played, and a run
    // continued on a deadline day was saved with them.
    void MeetTheStageOnItsLastDays(Seen& seen) {
        if (Game().GetCurrentStageRemainingDays() > 1) return;
        const int goal = Game().GetCurrentGameStage()->needSubs;
        if (Current().Subs() >= 2 * goal) return;
        // Told in the journal as this test's own, not as a change without a cause.
        Vexalo::RunJournal::As(Vexalo::RunJournal::Of("test"), [&] { Current().SetSubs(2 * goal); });
        Answer(seen);  // the milestones the subscribers pass
    }
};

TEST_F(ThirtyDaysTest, ThirtyDaysBringEventsOfEveryMomentPanelsAndMailAndAContinuedRunOffersItsMailAgain) {
    Seen seen;
    Engine::LogCapture log;
    StartRun();
    bool continued = false;
    for (int day = 0; day < 30; ++day) {
        ASSERT_NE(Game().CurrentGame(), nullptr) << "the run ended on day " << day + 1;
        SCOPED_TRACE("day " + std::to_string(Current().Days()));
        if (!continued && Current().MailEventID != -1 &&
            Manager::GetPage<Vexalo::UI::ArrangeUIPage>()->IsMailButtonShown()) {
            // The player leaves with mail unopened and comes back: the run goes on with the same mail offered.
            const int mail = Current().MailEventID;
            CollectMoments(log, seen);

            // The run's milestones: each shown one's window was closed, and the first upload's reward was paid.
            std::vector<std::string> shownRecords;
            for (const auto& record : *Current().Milestone) {
                if (record.visable) shownRecords.push_back(record.milestoneUID);
            }
            EXPECT_GE(seen.milestones.size(), 2u);
            EXPECT_EQ(seen.milestones.size(), shownRecords.size());
            EXPECT_EQ(shownRecords.front(), "M101_FirstUpload");
            EXPECT_NE(std::find_if(seen.messages.begin(), seen.messages.end(),
                                   [](const std::string& m) {
                                       return m.find("第一支影片帶來了一點廣告收益") != std::string::npos;
                                   }),
                      seen.messages.end());
            Restart();
            Run("press StartGameUIPage.Button_StartGame");
            Answer(seen);
            ASSERT_NE(Game().CurrentGame(), nullptr);
            EXPECT_EQ(Current().MailEventID, mail);
            EXPECT_TRUE(Manager::GetPage<Vexalo::UI::ArrangeUIPage>()->IsMailButtonShown())
                << "the continued run offers its waiting mail again";
            continued = true;
        }
        MeetTheStageOnItsLastDays(seen);
        // Three films a day, as a busy player would make them; the day's quota is not what this run is about.
        Current().SetFilmQuota(std::max(Current().FilmQuota(), 3));
        OpenMail(seen);
        PlayADay(seen);
    }
    CollectMoments(log, seen);

    EXPECT_EQ(seen.moments, (std::set<std::string>{"OnDayEnded", "OnDayStarted", "OnFilmMaked", "OnFilmUploaded",
                                                   "TriggeredByEvent", "TriggeredBySkill"}))
        << "an event of each moment a run raises";
    EXPECT_GT(seen.panelsAnswered, 0);
    EXPECT_GT(seen.mailOpened, 0);
    EXPECT_TRUE(continued) << "mail was waiting at some day's start";

    // The journal of those days, taken up again after the restart, tells every change with its cause and agrees
    // with the run.
    const nlohmann::json journal = Run("dump journal")["journal"]["lines"];
    const VexaloTest::JournalStanding at = VexaloTest::JournalStanding::Of(journal);
    EXPECT_EQ(at.day, Current().Days());
    EXPECT_EQ(at.subs, Current().Subs());
    EXPECT_EQ(at.money, Current().Money());
    std::map<std::string, int> causes;
    for (const auto& line : journal) {
        if (line["type"] != "change") continue;
        ++causes[line["cause"].get<std::string>()];
        if (line["cause"] == "event" || line["cause"] == "milestone") {
            EXPECT_FALSE(line.value("id", "").empty()) << line.dump();
        }
    }
    EXPECT_EQ(causes.count("other"), 0u) << "a change without its cause";
    for (const char* cause : {"newRun", "filming", "upload", "dayPay", "event", "milestone"}) {
        EXPECT_GT(causes[cause], 0) << cause;
    }

    std::vector<std::string> errors;
    for (const auto& entry : log.Entries()) {
        if (entry.Level == Engine::LogLevel::Error) errors.push_back(entry.Message);
    }
    EXPECT_EQ(errors, std::vector<std::string>{});
}

}  // namespace
