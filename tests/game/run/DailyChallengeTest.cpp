// The daily challenge, played through the driver: the same date plays the same days on any device and from any
// seed, another date other days, a run taken up again after a restart goes on with the same draws, the profile's
// talents sit it out, and an ended challenge is kept in the history as that day's, its best on the title page.
#include "game/run/DailyChallenge.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/StringFormat.h"
#include "game/film/BreakingNewsManager.h"
#include "game/ui/GameEventPanel.h"
#include "game/ui/MilestoneConfirmWindow.h"
#include "tests/game/ui/RunPageTest.h"

namespace {

using Json = nlohmann::json;

// A day's challenge; its character is the third of the starting characters.
constexpr const char* CHALLENGE_DATE = "2026-12-26";

class DailyChallengeTest : public VexaloTest::RunPageTest {
protected:
    // What a challenge's days showed, a line a day: the day's news, the events played, the film made.
    struct ChallengeDays {
        int character = -1;
        std::vector<std::string> days;
        // The generator's draws at the end of each day.
        std::vector<std::uint64_t> draws;
    };

    // The game started over another data folder, as `--data-dir DIR --seed N --date D` start it.
    void BootOver(const std::filesystem::path& data, unsigned seed, const std::string& date) {
        Engine::ProcessState::TearDown();
        App::CommandLine line;
        line.ContentDir = ContentDir().string();
        line.DataDir = data.string();
        line.Seed = seed;
        line.Date = date;
        const auto faults = App::Session::Boot(line);
        ASSERT_TRUE(faults.empty()) << Engine::FormatContentErrors(faults);
        Engine::Settings::SetInt("Reachability", 0);
        EnsureStarter();
        Run("frames 1");
        Player()->ShowTutorial = false;
        Vexalo::GameUtility::SavePlayer();
    }

    // Confirms messages and milestones, takes each event's first option and closes goals until nothing waits.
    void Answer() {
        int waited = 0;
        for (int guard = 0; guard < 60; ++guard) {
            if (Message() != "hidden") {
                Run("press CommonConfirmWindow.Confirm");
            } else if (PageShown<Vexalo::UI::MilestoneConfirmWindow>()) {
                Run("press MilestoneConfirmWindow.Confirm");
            } else if (PageShown<Vexalo::UI::GameEventPanel>()) {
                const std::string option = "Canvas/SafeArea/GameEventPanel/Root/Card/Options/Option0";
                WaitUntilReachable(option);
                Run("press " + option);
            } else if (PageShown<Vexalo::UI::ShortTermGoalsUIPage>()) {
                Run("wait 0.5");
                Run("press-if ShortTermGoalsUIPage.Button_Close");
            } else if (waited < 2) {
                Run("wait 1");
                ++waited;
                continue;
            } else {
                return;
            }
            waited = 0;
        }
        FAIL() << "the player is never let go";
    }

    // The player leaves the game and, back on the title, ends the run from the settings page.
    void EndFromTheTitle() {
        Restart();
        Run("press StartGameUIPage.Button_ShowSettingPage");
        Run("press SettingUIPage.Button_ForceEndGame");
        Settle();
    }

    void StartChallenge() {
        Run("press StartGameUIPage.Button_DailyChallenge");
        ReadTheOpening();
        CloseGoals();
        Answer();
    }

    // A day played the same way in every run: one film when quota and money allow, then the next day. Its
    // line: the news the day opened with, the events the log told of, the film's title.
    std::string PlayChallengeDay() {
        Engine::LogCapture log;
        std::string news;
        for (const auto& item : Vexalo::Manager::BreakingNewsManager::Instance().CurrentNews().newses) {
            news += fmt::format("{0} ", item->ID);
        }
        std::string film = "-";
        if (Current().FilmQuota() > 0 && Current().Money() >= 1000) {
            Run("press DownUIPage.Button_EnableFilmingUI");
            WaitUntilReachable("FilmingUIPage.Button_EnableConfirmUI");
            Run("press FilmingUIPage.Button_EnableConfirmUI");
            Run("wait 3");
            Answer();
            if (!Current().WaitingFilmDatas->empty()) film = Current().WaitingFilmDatas->back().Title;
        }
        const int day = Current().Days();
        Run("press DownUIPage.Button_TryGoNextDay");
        Run("press-if DownUIPage.Button_GoNextDay");
        Answer();
        Run("wait 3");
        Answer();
        std::string events;
        for (const auto& entry : log.Entries()) {
            if (entry.Message.starts_with("[GameEventManager] ")) events += entry.Message.substr(19) + "; ";
        }
        return fmt::format("day {0} | news {1}| film {2} | {3}", day, news, film, events);
    }

    ChallengeDays PlayChallenge(const std::filesystem::path& data, unsigned seed, const std::string& date, int days) {
        BootOver(data, seed, date);
        StartChallenge();
        ChallengeDays played;
        played.character = Current().Character;
        for (int day = 0; day < days && Game().CurrentGame() != nullptr; ++day) {
            played.days.push_back(PlayChallengeDay());
            played.draws.push_back(Engine::Random::Draws());
        }
        return played;
    }

    Engine::Testing::TemporaryFolder m_otherDevice;
    Engine::Testing::TemporaryFolder m_thirdDevice;
};

// The days as the content ships, events and all.
class DailyChallengeShippedTest : public DailyChallengeTest {
protected:
    std::filesystem::path ContentDir() override { return ShippedContent(); }
};

TEST_F(DailyChallengeShippedTest, OneDatePlaysTheSameDaysOnAnyDeviceFromAnySeedAndAnotherDateOthers) {
    const ChallengeDays here = PlayChallenge(m_data.Path(), 7, CHALLENGE_DATE, 4);
    const Json header = Run("dump journal")["journal"]["lines"][0];
    EXPECT_EQ(header["challenge"], CHALLENGE_DATE);
    EXPECT_EQ(header["seed"], Vexalo::DailyChallenge::SeedOf(CHALLENGE_DATE));
    const ChallengeDays there = PlayChallenge(m_otherDevice.Path(), 20261226, CHALLENGE_DATE, 4);
    const ChallengeDays nextDay = PlayChallenge(m_thirdDevice.Path(), 7, "2026-12-27", 4);

    ASSERT_EQ(here.days.size(), 4u);
    EXPECT_EQ(here.character, 3) << "the starting characters take turns, one a day";
    EXPECT_EQ(there.character, here.character);
    EXPECT_EQ(there.days, here.days);
    EXPECT_EQ(nextDay.character, 1);
    EXPECT_NE(nextDay.days, here.days);
    std::string told;
    for (const std::string& day : here.days) told += day + "\n";
    EXPECT_NE(told.find("event "), std::string::npos) << "the days met events:\n" << told;
}

TEST_F(DailyChallengeTest, AChallengeTakenUpAgainAfterARestartGoesOnWithTheSameDraws) {
    const ChallengeDays straight = PlayChallenge(m_otherDevice.Path(), 99, CHALLENGE_DATE, 3);

    BootOver(m_data.Path(), 7, CHALLENGE_DATE);
    StartChallenge();
    std::vector<std::string> days{PlayChallengeDay(), PlayChallengeDay()};
    Restart();  // another seed of its own, and no date given: the mark beside the saves says it all
    Engine::Random::InitState(12345);
    Run("press StartGameUIPage.Button_StartGame");
    Settle();
    ASSERT_NE(Game().CurrentGame(), nullptr);
    EXPECT_EQ(Engine::Random::Draws(), straight.draws[1]) << "the sequence goes on where the run was saved";
    days.push_back(PlayChallengeDay());

    ASSERT_EQ(straight.days.size(), 3u);
    EXPECT_EQ(days[0], straight.days[0]);
    EXPECT_EQ(days[1], straight.days[1]);
    // The day's news is not kept with a saved run, and a film made under news draws its bonus: past the film,
    // the day a run is taken up again on goes its own way.
    EXPECT_EQ(days[2].substr(days[2].find("| film")), straight.days[2].substr(straight.days[2].find("| film")));
}

TEST_F(DailyChallengeTest, TheProfilesTalentsSitOutTheChallengeAndStayInTheProfile) {
    const std::vector<std::string> talents{"精打細算Ⅰ", "拍攝排程Ⅰ"};  // +2,000 starting money, +1 film a day
    BootOver(m_data.Path(), 7, "2026-12-27");
    Player()->TalentSkills = talents;
    Vexalo::GameUtility::SavePlayer();

    StartChallenge();
    ASSERT_EQ(Current().Character, 1) << "a character whose own skill leaves money and quota alone";
    EXPECT_EQ(Current().Money(), Tuning().initMoney);
    Run("press DownUIPage.Button_TryGoNextDay");
    Run("press-if DownUIPage.Button_GoNextDay");
    Settle();
    EXPECT_EQ(Current().FilmQuota(), Tuning().initFilmQuota);
    EXPECT_EQ(Saved(ProfileFile())["TalentSkills"], Json(talents));

    // Left for the title and ended there; the next run is an ordinary one, with the talents.
    EndFromTheTitle();
    ASSERT_EQ(Game().CurrentGame(), nullptr);
    EXPECT_EQ(Run("dump history")["history"]["runs"][0]["challenge"], "2026-12-27") << "ended from the title too";
    StartRun();
    ASSERT_EQ(Current().Character, 1);
    EXPECT_EQ(Current().Money(), Tuning().initMoney + 2000);
    Run("press DownUIPage.Button_TryGoNextDay");
    Run("press-if DownUIPage.Button_GoNextDay");
    Settle();
    EXPECT_EQ(Current().FilmQuota(), Tuning().initFilmQuota + 1);
}

TEST_F(DailyChallengeTest, AnEndedChallengeIsThatDaysInTheHistoryAndItsBestShowsOnTheTitle) {
    BootOver(m_data.Path(), 7, CHALLENGE_DATE);
    EXPECT_EQ(TextOn("StartGameUIPage", "ChallengeButton/Day"), "12 月 26 日・主角 米娜");
    EXPECT_EQ(TextOn("StartGameUIPage", "ChallengeButton/Best"), "今天還沒有挑戰紀錄");
    StartChallenge();
    // The first goal is missed: the run ends on its deadline.
    for (int guard = 0; guard < 40 && Game().CurrentGame() != nullptr; ++guard) {
        Run("press-if DownUIPage.Button_TryGoNextDay");
        Run("press-if DownUIPage.Button_GoNextDay");
        Settle();
    }
    ASSERT_EQ(Game().CurrentGame(), nullptr);
    EXPECT_FALSE(std::filesystem::exists(Vexalo::DailyChallenge::Path())) << "the ended run is no longer marked";

    // An ordinary run after it is no challenge.
    StartRun();
    EndFromTheTitle();

    const Json runs = Run("dump history")["history"]["runs"];
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0]["challenge"], CHALLENGE_DATE);
    EXPECT_EQ(runs[0]["character"], 3);
    EXPECT_EQ(runs[1]["challenge"], "");
    EXPECT_EQ(TextOn("StartGameUIPage", "ChallengeButton/Best"),
              fmt::format("今日最佳 {0} 訂閱・過 0 關", Engine::StringFormat::Grouped(runs[0]["subs"].get<int>())));
}

TEST_F(DailyChallengeTest, WithAnotherRunInProgressTheChallengeAsksForItToBeFinishedFirst) {
    StartRun();
    Restart();
    Run("press StartGameUIPage.Button_DailyChallenge");
    EXPECT_EQ(Message(), "通知: 你還有一場經營在進行中。請先按「開始遊戲」把它完成，再來挑戰今天的每日挑戰。");
    EXPECT_EQ(Game().CurrentGame(), nullptr);
}

TEST(DailyChallengeDates, TheSeedAndCharacterComeFromTheDateAloneAndOnlyRealDatesAreTaken) {
    EXPECT_EQ(Vexalo::DailyChallenge::SeedOf("2026-12-26"), Vexalo::DailyChallenge::SeedOf("2026-12-26"));
    EXPECT_NE(Vexalo::DailyChallenge::SeedOf("2026-12-26"), Vexalo::DailyChallenge::SeedOf("2026-12-27"));
    // Pinned: a seed that changed with the compiler or the machine would give each device its own challenge.
    EXPECT_EQ(Vexalo::DailyChallenge::SeedOf("2026-12-26"), 508958374u);
    for (const char* good : {"2026-12-26", "2024-02-29", "2000-02-29", "1999-01-01"}) {
        EXPECT_TRUE(Vexalo::DailyChallenge::IsDate(good)) << good;
    }
    for (const char* bad : {"2026-13-01", "2026-02-29", "1900-02-29", "2026-04-31", "2026-1-05", "26-12-2026", ""}) {
        EXPECT_FALSE(Vexalo::DailyChallenge::IsDate(bad)) << bad;
    }
}

}  // namespace
