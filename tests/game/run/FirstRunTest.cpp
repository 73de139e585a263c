// A new player's first runs, played only through the buttons a player presses: title, character, comic, first
// goal, day after day (filming, uploading) until a goal is missed, the end page with its awards, and back to
// the title; and none of it logs an error.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/Manager.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "game/data/Const.h"
#include "game/run/EndGameManager.h"
#include "game/ui/StartGameUIPage.h"
#include "tests/game/ui/RunPageTest.h"

namespace {

class FirstRunTest : public VexaloTest::RunPageTest {
protected:
    // What playing a run to its end showed: every message, the end page's talent line, the days played.
    struct Played {
        std::vector<std::string> messages;
        std::string talentLine;
        int days = 0;
    };

    // Plays the current run day after day, through the buttons, until it ends and the title is back; with
    // `filming`, each day first uploads what is finished and makes one film of the cheapest budget.
    Played PlayToTheEnd(bool filming) {
        Played played;
        for (; played.days < 80 && Game().CurrentGame() != nullptr; ++played.days) {
            if (filming) FilmAndUpload(played.messages);
            Run("press-if DownUIPage.Button_TryGoNextDay");
            Run("press-if DownUIPage.Button_GoNextDay");  // when quota is left the bar asks first
            AnswerUntilTheDayGoesOn(played);
            Run("wait 3");  // the day change
        }
        return played;
    }

    // Confirms every message and plays the end page through, until nothing waits for the player.
    void AnswerUntilTheDayGoesOn(Played& played) {
        bool waited = false;
        for (int guard = 0; guard < 20; ++guard) {
            if (const std::string shown = Message(); shown != "hidden") {
                played.messages.push_back(shown);
                Run("press CommonConfirmWindow.Confirm");
            } else if (PageShown<Vexalo::UI::EndUIPage>()) {
                Run("wait 4");  // the history, the closing text and the talent count
                played.talentLine = TextOn("EndUIPage", "/TalentPoints");
                Run("press EndUIPage.Button_ShowFavorabilityInfoPanel");
                Run("wait 4");
                Run("press EndUIPage.Button_EndGame");
            } else if (!waited) {
                Run("wait 1");  // a message may still be on its way (an upload counts its subscribers first)
                waited = true;
                continue;
            } else {
                return;
            }
            waited = false;
        }
    }

    // Uploads every finished film from the storage page, then films once if the quota and money allow.
    void FilmAndUpload(std::vector<std::string>& messages) {
        Played dayStart;  // the new day's result comes once the day-change card has played
        AnswerUntilTheDayGoesOn(dayStart);
        messages.insert(messages.end(), dayStart.messages.begin(), dayStart.messages.end());
        if (Game().CurrentGame() == nullptr) return;
        Run("press DownUIPage.Button_EnableFilmStorage");
        WaitUntilReachable("FilmStorageUIPage.Button_Close");
        for (int uploads = 0; uploads < 4; ++uploads) {  // at most the quota's worth of films wait each day
            Run("press-if FilmObject.Upload");
            Played answered;
            AnswerUntilTheDayGoesOn(answered);
            messages.insert(messages.end(), answered.messages.begin(), answered.messages.end());
            WaitUntilReachable("FilmStorageUIPage.Button_Close");
        }
        Run("press FilmStorageUIPage.Button_Close");
        if (Current().FilmQuota() <= 0 || Current().Money() < 500) return;
        Run("press DownUIPage.Button_EnableFilmingUI");
        WaitUntilReachable("FilmingUIPage.Button_EnableConfirmUI");
        Run("press FilmingUIPage.Button_EnableConfirmUI");
        Run("wait 3");  // the filming effect
        Played answered;
        AnswerUntilTheDayGoesOn(answered);
        messages.insert(messages.end(), answered.messages.begin(), answered.messages.end());
    }
};

bool AnyContains(const std::vector<std::string>& messages, const std::string& text) {
    return std::any_of(messages.begin(), messages.end(),
                       [&](const std::string& m) { return m.find(text) != std::string::npos; });
}

TEST_F(FirstRunTest, ANewPlayersFirstRunPlaysFromTheTitleToTheEndPageAndBack) {
    const int pointsBefore = Player()->TalentPoint;
    StartRun();
    ASSERT_EQ(Current().Days(), 1);
    EXPECT_EQ(Current().Subs(), Tuning().initSubCount);
    EXPECT_TRUE(Saved(ProfileFile())["IsPlaying"]) << "the run is in progress on disk";

    // No films are made: the first goal (1,000 subscribers by its day) is missed and the run ends.
    Engine::LogCapture log;
    const Played played = PlayToTheEnd(false);
    const std::vector<std::string>& messages = played.messages;
    const std::string& talentLine = played.talentLine;
    const int days = played.days;
    const int lastDay = Tuning().gameStages[0].day;
    EXPECT_EQ(days, lastDay - 1) << "from day 1 the run reaches the first goal's day, where it is judged";
    EXPECT_EQ(Game().CurrentGame(), nullptr);
    EXPECT_TRUE(OstrelGameCore::Interface::Manager::GetPage<Vexalo::UI::StartGameUIPage>()->IsEnabled())
        << "the title page is back";

    const std::string gift = Vexalo::Data::Const::Instance().GetConstString("FIRST_TIME_PLAY_GIFT_MSG");
    EXPECT_TRUE(AnyContains(messages, gift)) << "the first run ends with the first-play gift";
    EXPECT_EQ(Engine::Settings::GetInt("FirstPlay"), 1);
    // The end page counted the run's talent points up ("獲得天賦點數：N"); the profile has them and the gift.
    ASSERT_NE(talentLine.find("："), std::string::npos) << talentLine;
    const int earned = std::stoi(talentLine.substr(talentLine.find("：") + std::string("：").size()));
    EXPECT_EQ(Player()->TalentPoint, pointsBefore + earned + 20);
    EXPECT_FALSE(Saved(ProfileFile())["IsPlaying"]) << "no run in progress on disk";
    EXPECT_EQ(Saved(ProfileFile())["TalentPoint"], Player()->TalentPoint);
    EXPECT_EQ(log.Count("", Engine::LogLevel::Error), 0u) << "a new player's run logs no error";
}

// Regression: a normal run logged errors (each placed effect's end, for one), so real faults were lost in the
// noise. Three first runs, the later ones filming and uploading every day, log none.
TEST_F(FirstRunTest, ANewPlayersFirstThreeRunsLogNoError) {
    Engine::LogCapture log;
    for (int run = 1; run <= 3; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        StartRun();
        const Played played = PlayToTheEnd(run > 1);
        EXPECT_EQ(Game().CurrentGame(), nullptr);
        EXPECT_TRUE(OstrelGameCore::Interface::Manager::GetPage<Vexalo::UI::StartGameUIPage>()->IsEnabled());
        if (run > 1) {
            EXPECT_TRUE(AnyContains(played.messages, "訂閱")) << "films were uploaded for subscribers";
        }
    }
    std::vector<std::string> errors;
    for (const auto& entry : log.Entries()) {
        if (entry.Level == Engine::LogLevel::Error) errors.push_back(entry.Message);
    }
    EXPECT_EQ(errors, std::vector<std::string>{});
}

}  // namespace
