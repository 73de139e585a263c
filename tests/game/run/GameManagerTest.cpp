// The run and its days on the real main scene: a new run and its saves, a day ended through its steps, the
// stages judged on their deadlines, continuing and leaving a run, and the end of a run on the profile.
#include "game/run/GameManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameDataManager.h"
#include "engine/Log.h"
#include "engine/SceneLoader.h"
#include "engine/Settings.h"
#include "engine/StringFormat.h"
#include "game/progression/CharacterManager.h"
#include "game/run/CheckLoyaltyStep.h"
#include "game/ui/ArrangeUIPage.h"
#include "game/ui/SelectCharacterUIPage.h"
#include "game/ui/StartGameUIPage.h"
#include "tests/game/run/RunSceneTest.h"

namespace {

using Vexalo::Data::GameData;

// The message ending a run that has `subs` against a stage's `goal`.
std::string NotPassed(int goal, int subs) {
    return "通知: 很可惜，這個階段的目標是 " + Engine::StringFormat::Grouped(goal) + " 位訂閱者，你的頻道只累積了 " +
           Engine::StringFormat::Grouped(subs) + " 位。";
}
// The gift of the first run to end with awards.
const std::string FIRST_PLAY_GIFT = "通知: 感謝你完成了第一次的頻道經營！送你 20 點天賦點數作為紀念。";

// The stages, the quota and the favorability levels are read from the shipped tuning, so the tests follow it.
class GameManagerTest : public VexaloTest::RunSceneTest {
protected:
    static const Vexalo::Data::GameProperties::CheckGameStage& Stage(std::size_t index) {
        return Tuning().gameStages.at(index);
    }
    // The message ending a run one subscriber short of the first stage's goal.
    static std::string NotPassedByOne() { return NotPassed(Stage(0).needSubs, Stage(0).needSubs - 1); }
    static std::string Grouped(int value) { return Engine::StringFormat::Grouped(value); }
    // Starts a new run with the character, past its opening.
    void StartRun(int characterID) {
        Game().StartNewGame(characterID);
        ReadTheOpening();
        ASSERT_NE(Game().CurrentGame(), nullptr);
        Settle();
    }
    // Ends the day and gives back every message it shows, played on until the next day or the end.
    std::vector<std::string> EndDay() {
        Game().SkipDays(1);
        return Settle();
    }

    static bool TitleShown() {
        auto* title = OstrelGameCore::Interface::Manager::GetPage<Vexalo::UI::StartGameUIPage>();
        return title != nullptr && title->IsEnabled();
    }
    static std::string DayResult(int money) {
        return "新的一天: 訂閱者們的支持為頻道帶來了 " + Engine::StringFormat::Grouped(money) + " 元的收入。";
    }
    // A run saved as a player would have left it on `days` with `subs`, the profile saying a run is in progress.
    void SaveRun(int days, int subs, int mailEventID = -1) {
        GameData game;
        game.Character = 1;
        game.SetDays(days);
        game.SetSubs(subs);
        game.SetMoney(500);
        game.SetFilmQuota(2);
        game.MailEventID = mailEventID;
        game.Milestone.emplace();
        game.WaitingFilmDatas.emplace();
        game.UploadedFilmDatas.emplace();
        ASSERT_TRUE(Vexalo::GameUtility::SaveGame(game));
        Player()->IsPlaying = true;
        Vexalo::GameUtility::SavePlayer();
    }
};

TEST_F(GameManagerTest, ANewRunIsSavedWithBothRecordsOnceItsOpeningHasBeenRead) {
    Run("press StartGameUIPage.Button_StartGame");
    EXPECT_FALSE(TitleShown());
    Run("press SelectCharacterUIPage.Button_Select");  // the first character offered, 小雪
    ASSERT_TRUE(PageShown<Vexalo::UI::OpeningUIPage>());
    EXPECT_EQ(Current().Days(), 1) << "current from the choice on";
    EXPECT_FALSE(std::filesystem::exists(RunFile())) << "not saved while the opening comic is read";
    EXPECT_EQ(Saved(ProfileFile())["IsPlaying"], false);

    ReadTheOpening();
    EXPECT_EQ(ReadFile(RunFile()),
              R"({"Days":1,"TempAddCurrentStageEndDay":0,"Money":10000,"Subs":351,"FilmQuota":)" +
                  std::to_string(Tuning().initFilmQuota) +
                  R"(,"Character":1,)"
                  R"("Loyalty":100,"Milestone":[],"TempSkills":[],"Tags":[],"UploadDaysAgo":0,)"
                  R"("ContinuousUploadDays":0,"SelectedFilmBudgetLimitItemIndex":0,"MailEventID":-1,)"
                  R"("WaitingFilmDatas":[],"UploadedFilmDatas":[],"TempAddStageIndex":-1})");
    EXPECT_EQ(Saved(ProfileFile())["IsPlaying"], true);
    EXPECT_EQ(Run("dump run")["run"], Saved(RunFile())) << "the driver shows the run as it is saved";
    EXPECT_EQ(Goals(), "第一階段：踏出第一步 | 總訂閱 351 | 目標 " + Grouped(Stage(0).needSubs));
    EXPECT_EQ(TextOn("TopUIPage", "/Days/Text") + " " + TextOn("TopUIPage", "/Money/Text") + " " +
                  TextOn("TopUIPage", "/TotalSubs/Text") + " " + TextOn("TopUIPage", "/Goal/Text") + " " +
                  TextOn("TopUIPage", "/FilmQuota/Text"),
              "剩 " + std::to_string(Stage(0).day - 1) + " 天 10,000 訂閱 351 " + Grouped(Stage(0).needSubs - 351) +
                  " " + std::to_string(Tuning().initFilmQuota));
    EXPECT_EQ(Message(), "hidden") << "day 1 begins without the new-day sequence";
    CloseGoals();
    EXPECT_EQ(Goals(), "hidden");

    // The day is set before the subscribers, so a run that starts with none keeps none; and the starting money
    // passes through the character's skill (阿哲's first skill adds 3,000).
    Tuning().initSubCount = 0;
    StartRun(2);
    EXPECT_EQ(Current().Subs(), 0);
    EXPECT_EQ(Current().Days(), 1);
    EXPECT_EQ(Saved(RunFile())["Money"], 13000);
}

TEST_F(GameManagerTest, EndingADayRunsItsStepsInOrderAndTheNewDayIsSaved) {
    StartRun(3);  // 米娜's first skill gives 1 to 20 subscribers at the end of every day
    GameData& game = Current();
    game.SetDays(4);
    game.SetSubs(1000);
    game.SetFilmQuota(Tuning().initFilmQuota + 1);  // neither kept nor added to the next day's
    game.Loyalty = 110;
    game.UploadDaysAgo = 0;
    game.ContinuousUploadDays = 2;
    game.WaitingFilmDatas->push_back({});
    game.WaitingFilmDatas->back().RemainingDays = 1;
    Player()->TalentPoint = 7;

    Game().SkipDays(1);
    EXPECT_EQ(game.Money(), 10500) << "1,000 subscribers pay 500 a day";
    EXPECT_EQ(game.Days(), 5);
    const int bonus = game.Subs() - 1000;
    ASSERT_GE(bonus, 1);
    ASSERT_LE(bonus, 20);
    EXPECT_EQ(Message(), "通知: 因為某種原因額外獲得訂閱數:\n" + std::to_string(bonus));
    EXPECT_EQ(game.WaitingFilmDatas->back().RemainingDays, 1) << "the next step waits for the confirmation";

    // Day 5 is a loyalty day: 10 points above the base are 10 percent more subscribers.
    const int gain = Vexalo::Game::CheckLoyaltyStep::GetLoyaltyGain(110, 100, 1000 + bonus);
    EXPECT_EQ(Confirm(), "通知: 觀眾對頻道的忠誠度起了變化，訂閱者增加了 " + std::to_string(gain) + " 位！");
    EXPECT_EQ(game.WaitingFilmDatas->back().RemainingDays, 0);
    EXPECT_EQ(game.Loyalty, 100);
    EXPECT_EQ(game.Subs(), 1000 + bonus + gain);
    EXPECT_EQ(Confirm(), DayResult(500));
    EXPECT_EQ(Confirm(), "hidden");

    Settle();
    const nlohmann::json saved = Saved(RunFile());
    EXPECT_EQ(saved["Days"], 5);
    EXPECT_EQ(saved["FilmQuota"], Tuning().initFilmQuota) << "yesterday's quota is lost";
    EXPECT_EQ(saved["ContinuousUploadDays"], 3) << "exactly one day since the last upload";
    EXPECT_EQ(saved["UploadDaysAgo"], 1);
    EXPECT_EQ(saved["Subs"], 1000 + bonus + gain);
    EXPECT_EQ(Saved(ProfileFile())["TalentPoint"], 7) << "the profile is saved with the new day";

    // Two days without an upload end the streak; the day result is shown with nothing earned too.
    game.SetSubs(0);
    EXPECT_EQ(EndDay().back(), DayResult(0));
    Settle();
    EXPECT_EQ(game.ContinuousUploadDays, 0);
}

TEST_F(GameManagerTest, LoyaltyIsSettledIntoSubscribersOnlyOnItsDays) {
    const struct {
        int days;  // the day ended
        int loyalty;
        int subs;
        std::vector<std::string> messages;
        int subsAfter;
        int loyaltyAfter;
    } cases[] = {
        {4, 100, 1000, {DayResult(500)}, 1000, 100},
        {4, 110, 1000, {"通知: 觀眾對頻道的忠誠度起了變化，訂閱者增加了 100 位！", DayResult(500)}, 1100, 100},
        {9, 90, 1000, {"通知: 觀眾對頻道的忠誠度起了變化，訂閱者減少了 100 位……", DayResult(500)}, 900, 100},
        {4, 150, 5, {"通知: 觀眾對頻道的忠誠度起了變化，訂閱者增加了 2 位！", DayResult(2)}, 7, 100},
        {4, 150, 7, {"通知: 觀眾對頻道的忠誠度起了變化，訂閱者增加了 4 位！", DayResult(4)}, 11, 100},
        {4, -60, 100, {"通知: 觀眾對頻道的忠誠度起了變化，訂閱者減少了 160 位……", DayResult(50)}, 0, 100},
        {5, 130, 1000, {DayResult(500)}, 1000, 130},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "day " << c.days << ", loyalty " << c.loyalty << ", " << c.subs);
        StartRun(1);
        Current().SetDays(c.days);
        Current().SetSubs(c.subs);
        Current().Loyalty = c.loyalty;
        Tuning().gameStages.front().needSubs = 0;  // no stage ends the run on its deadline
        EXPECT_EQ(EndDay(), c.messages);
        EXPECT_EQ(Current().Subs(), c.subsAfter);
        EXPECT_EQ(Current().Loyalty, c.loyaltyAfter);
        Settle();
    }
}

TEST_F(GameManagerTest, AGoalMetExactlyOnItsDeadlineIsPassedAndThatDayIsSkipped) {
    const int deadline = Stage(0).day;
    const int goal = Stage(0).needSubs;
    StartRun(1);
    Current().SetDays(deadline - 1);
    Current().SetSubs(goal);
    Game().SkipDays(1);
    EXPECT_EQ(Confirm(), "hidden");
    EXPECT_EQ(Current().Days(), deadline + 1) << "moved once by the steps and once by the pass";
    Run("wait 1.2");
    EXPECT_EQ(Goals(), "第一階段：踏出第一步 | 總訂閱 " + Grouped(goal) + " | 目標 " + Grouped(goal) + " | 達成");
    CloseGoals();
    EXPECT_EQ(Goals(), "第二階段：小有名氣 | 總訂閱 " + Grouped(goal) + " | 目標 " + Grouped(Stage(1).needSubs))
        << "the next goal follows at once";
    EXPECT_EQ(Saved(RunFile())["Days"], deadline) << "saved with the day's end; no new day before the goals are closed";
    CloseGoals();
    Settle();
    EXPECT_EQ(Saved(RunFile())["Days"], deadline + 1) << "the next stage's first day has started";
    EXPECT_EQ(TextOn("TopUIPage", "/Days/Text"), "剩 " + std::to_string(Stage(1).day - deadline - 1) + " 天");

    // Having passed the first stage, falling below its goal ends the run, once the player has read why (the run
    // used to end with no word).
    Current().SetSubs(goal - 1);
    Game().SkipDays(1);
    EXPECT_EQ(Confirm(), NotPassedByOne());
    EXPECT_FALSE(PageShown<Vexalo::UI::EndUIPage>());
    EXPECT_EQ(Confirm(), "hidden");
    EXPECT_TRUE(PageShown<Vexalo::UI::EndUIPage>());
    EXPECT_EQ(Settle(), (std::vector<std::string>{FIRST_PLAY_GIFT}));
    EXPECT_EQ(Game().CurrentGame(), nullptr);
}

TEST_F(GameManagerTest, OneSubscriberShortOnTheDeadlineEndsTheRunOnceTheMessageIsConfirmed) {
    StartRun(1);
    Current().SetDays(Stage(0).day - 1);
    Current().SetSubs(Stage(0).needSubs - 1);
    std::filesystem::create_directories(SaveFolder().parent_path());
    Engine::Testing::TemporaryFolder::WriteFile(SaveFolder().parent_path() / "GameData.txt", "{}");

    Game().SkipDays(1);
    EXPECT_EQ(Confirm(), NotPassedByOne());
    // The day's end was saved with its events; what the end of the run does comes after.
    const std::string runBefore = ReadFile(RunFile());
    EXPECT_FALSE(PageShown<Vexalo::UI::EndUIPage>()) << "the run goes on until the player has read why it ends";
    EXPECT_EQ(Confirm(), "hidden");
    ASSERT_TRUE(PageShown<Vexalo::UI::EndUIPage>());
    Run("wait 3");
    EXPECT_EQ(TextOn("EndUIPage", "/Summary/ChannelLine"), "頻道名稱：第一個頻道");
    EXPECT_EQ(TextOn("EndUIPage", "/Summary/SubsLine"), "最終訂閱數：" + Grouped(Stage(0).needSubs - 1));
    // Under 16 days and between 1,001 and 10,000 subscribers: 1 point, doubled.
    EXPECT_EQ(TextOn("EndUIPage", "/EndInfo/TalentPoints"), "獲得天賦點數：2");
    EXPECT_EQ(Player()->TalentPoint, 0) << "nothing is granted before the page is closed";
    EXPECT_EQ(Settle(), (std::vector<std::string>{FIRST_PLAY_GIFT}));

    EXPECT_EQ(Game().CurrentGame(), nullptr);
    EXPECT_TRUE(TitleShown());
    const nlohmann::json profile = Saved(ProfileFile());
    EXPECT_EQ(profile["IsPlaying"], false);
    EXPECT_EQ(profile["TalentPoint"], 2 + 20) << "the run's 2 points and the first run's gift";
    EXPECT_EQ(Engine::Settings::GetInt("FirstPlay"), 1);
    EXPECT_FALSE(std::filesystem::exists(SaveFolder().parent_path() / "GameData.txt")) << "the older layout's file";
    EXPECT_EQ(ReadFile(RunFile()), runBefore) << "the run file stays, unread while no run is in progress";

    // The gift comes once per installation; a run left for the title page is not an end.
    StartRun(1);
    Game().StopGame();
    StartRun(1);
    Game().ForceEndGame();
    EXPECT_EQ(Settle(), std::vector<std::string>{});
    EXPECT_EQ(Player()->TalentPoint, 2 + 20);
}

TEST_F(GameManagerTest, PassingTheLastStageEndsTheRunOnceItsGoalIsClosed) {
    const int last = Stage(3).day;
    StartRun(1);
    Current().SetDays(last);
    Current().SetTempAddCurrentStageEndDay(1);  // extra end days lengthen the last stage by a day
    Current().SetSubs(100000);
    Engine::Settings::SetInt("FirstPlay", 1);
    // 小雪 is 10 short of her first level, so the awards pass it.
    const int firstLevel = Vexalo::Manager::CharacterManager::Instance().GetRequireFavorability(1, 1);
    Player()->CharacterDatas->front().SetFavorability(firstLevel - 10);
    Game().SkipDays(1);
    EXPECT_EQ(Confirm(), "hidden");
    EXPECT_EQ(Current().Days(), last + 2);
    EXPECT_EQ(Current().TempAddCurrentStageEndDay(), 0) << "a pass clears the extra end days";
    Run("wait 1.2");
    EXPECT_EQ(Goals(), "最終階段：十萬訂閱之路 | 總訂閱 100,000 | 目標 100,000 | 達成");
    CloseGoals();
    EXPECT_EQ(Goals(), "hidden") << "no next goal: the run ends";
    EXPECT_TRUE(PageShown<Vexalo::UI::EndUIPage>());

    EXPECT_EQ(Settle(), (std::vector<std::string>{"通知: 好感度等級提升了！新的故事已經開啟。"}));
    EXPECT_EQ(Game().CurrentGame(), nullptr);
    EXPECT_TRUE(TitleShown());
    // Over 30 days and 100,000 subscribers: 10 + 11 talent points and 5 + 6 favorability, doubled.
    const nlohmann::json profile = Saved(ProfileFile());
    EXPECT_EQ(profile["TalentPoint"], 42);
    EXPECT_EQ(profile["CharacterDatas"][0]["Level"], 2) << "22 favorability: 10 for level 2, 12 towards level 3";
    EXPECT_EQ(profile["CharacterDatas"][0]["Favorability"], 12);
}

TEST_F(GameManagerTest, StagesFollowTheDaysAndTheLastOneTakesEveryLaterDay) {
    StartRun(1);
    const auto& stages = Tuning().gameStages;
    const struct {
        int day;
        int stage;
        int remaining;
    } cases[] = {{1, 0, stages[0].day - 1},
                 {stages[0].day, 0, 0},
                 {stages[0].day + 1, 1, stages[1].day - stages[0].day - 1},
                 {stages[2].day, 2, 0},
                 {stages[2].day + 1, 3, stages[3].day - stages[2].day - 1},
                 {stages[3].day + 10, 3, -10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.day);
        Current().SetDays(c.day);
        EXPECT_EQ(Game().GetCurrentGameStage(), &stages[static_cast<std::size_t>(c.stage)]);
        EXPECT_EQ(Game().GetCurrentStageRemainingDays(), c.remaining);
        EXPECT_EQ(Game().GetPreviousGameStage(),
                  c.stage > 0 ? &stages[static_cast<std::size_t>(c.stage - 1)] : nullptr);
        EXPECT_EQ(Game().GetNextGameStage(), c.stage < 3 ? &stages[static_cast<std::size_t>(c.stage + 1)] : nullptr);
    }
    EXPECT_EQ(Current().GetStatusValue(GameData::StatusType::EndDays), stages[3].day);

    Tuning().gameStages.clear();
    Game().CheckGameEndCondition(false);
    EXPECT_EQ(Message(), "ERROR: Fatel Error: Game Stages == null");
    EXPECT_EQ(Confirm(), "hidden");
    EXPECT_NE(Game().CurrentGame(), nullptr) << "the run neither goes on nor ends";
}

TEST_F(GameManagerTest, ARunSavedOnItsDeadlineDayIsJudgedAsSoonAsItIsContinued) {
    const int deadline = Stage(0).day;
    SaveRun(deadline, Stage(0).needSubs - 1);
    Run("press StartGameUIPage.Button_StartGame");
    EXPECT_FALSE(TitleShown());
    EXPECT_EQ(Current().Days(), deadline);
    EXPECT_EQ(Settle(), (std::vector<std::string>{NotPassedByOne(), FIRST_PLAY_GIFT}));
    EXPECT_EQ(Game().CurrentGame(), nullptr);

    SaveRun(deadline, Stage(0).needSubs);
    Run("press StartGameUIPage.Button_StartGame");
    EXPECT_EQ(Current().Days(), deadline + 1) << "passed at once";
    Settle();
    EXPECT_EQ(Saved(RunFile())["Days"], deadline + 1);
}

TEST_F(GameManagerTest, ARunContinuedOnAnyOtherDayResumesOnThatDayWithoutANewDay) {
    SaveRun(5, 300, 7);
    const std::string saved = ReadFile(RunFile());
    Run("press StartGameUIPage.Button_StartGame");
    EXPECT_FALSE(TitleShown());
    EXPECT_EQ(Current().Days(), 5);
    EXPECT_EQ(Current().Subs(), 300);
    EXPECT_EQ(Current().MailEventID, -1) << "no mail command carries the saved identifier";
    Settle();
    EXPECT_EQ(Message(), "hidden");
    std::string cleared = saved;
    cleared.replace(cleared.find("\"MailEventID\":7"), 15, "\"MailEventID\":-1");
    EXPECT_EQ(ReadFile(RunFile()), cleared) << "saved with only the stale mail cleared; no new day was started";

    // Leaving for the title page keeps the run; the start button continues it on the same day.
    Current().SetMoney(1234);
    Game().StopGame();
    EXPECT_EQ(Game().CurrentGame(), nullptr);
    EXPECT_TRUE(TitleShown());
    EXPECT_EQ(Saved(RunFile())["Money"], 1234);
    EXPECT_EQ(Saved(ProfileFile())["IsPlaying"], true);
    Run("press StartGameUIPage.Button_StartGame");
    EXPECT_EQ(Current().Days(), 5);
    EXPECT_EQ(Current().Money(), 1234);
}

TEST_F(GameManagerTest, ContinuingWithNothingSavedOpensTheCharacterSelection) {
    Player()->IsPlaying = true;
    Run("press StartGameUIPage.Button_StartGame");
    EXPECT_EQ(Game().CurrentGame(), nullptr);
    EXPECT_FALSE(TitleShown());
    EXPECT_TRUE(PageShown<Vexalo::UI::SelectCharacterUIPage>());
}

TEST_F(GameManagerTest, ASecondNextDayWhileTheDayIsEndingIsIgnored) {
    StartRun(1);
    Current().SetSubs(1000);
    Game().SkipDays(1);
    Game().SkipDays(1);
    EXPECT_EQ(Current().UploadDaysAgo, 1);
    EXPECT_EQ(Settle(), (std::vector<std::string>{DayResult(500)}));
    EXPECT_EQ(Current().Days(), 2);
}

// Skills no character carries, for the numbers of a day that skills change.
class GameManagerSkillTest : public GameManagerTest {
protected:
    std::filesystem::path ContentDir() override {
        return ContentWithSkills(nlohmann::json::array({
            {{"SkillName", "測試延期"}, {"EffectTo", "AddEndDay"}, {"Value", 5}},
            {{"SkillName", "測試額度"}, {"EffectTo", "AddFilmQuota"}, {"Value", 2}},
        }));
    }
};

TEST_F(GameManagerSkillTest, EndDaySkillsLengthenOnlyTheLastStageAndQuotaSkillsRaiseEachDaysQuota) {
    StartRun(1);
    Current().TempSkills = {"測試延期", "測試額度"};
    const struct {
        int day;
        int remaining;
    } cases[] = {{Stage(1).day - 5, 5}, {Stage(2).day + 2, Stage(3).day + 5 - Stage(2).day - 2}, {Stage(3).day + 5, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.day);
        Current().SetDays(c.day);
        EXPECT_EQ(Game().GetCurrentStageRemainingDays(), c.remaining);
    }
    EXPECT_EQ(Current().GetStatusValue(GameData::StatusType::EndDays), Stage(3).day) << "the stage's own day";

    Current().SetDays(Stage(2).day + 2);
    Current().SetSubs(Stage(2).needSubs);
    EXPECT_EQ(EndDay(), (std::vector<std::string>{DayResult(Vexalo::GameUtility::GetSubPayMoney(Stage(2).needSubs))}));
    EXPECT_EQ(Current().FilmQuota(), Tuning().initFilmQuota + 2);
}

}  // namespace

namespace {

// Regression: the mail id a run saved was a hash of its command's object path, so renaming or moving any object
// above the command lost the waiting mail. The id is the command's authored one now.
TEST_F(GameManagerTest, ASavedMailIdStillNamesItsCommandAfterTheObjectsAroundItAreRenamed) {
    for (const auto& [outer, inner] : {std::pair{"Post", "Box"}, std::pair{"Letters", "Crate"}}) {
        const std::string scene = std::string(R"({"objects": [{"name": ")") + outer + R"(", "children": [{"name": ")" +
                                  inner + R"(", "components": [{"type": "GameCommand_ShowMailButton", "id": 7}]}]}]})";
        ASSERT_TRUE(Engine::SceneLoader::LoadSceneText(scene, "Mail").Ok());
        SaveRun(5, 300, 7);
        Game().ContinueGame();
        EXPECT_EQ(Current().MailEventID, 7) << outer << "/" << inner;
        EXPECT_EQ(Saved(RunFile())["MailEventID"], 7) << outer << "/" << inner;
        EXPECT_TRUE(OstrelGameCore::Interface::Manager::GetPage<Vexalo::UI::ArrangeUIPage>()->IsMailButtonShown())
            << "the waiting mail is offered again: " << outer << "/" << inner;
        Restart();
    }
    SaveRun(5, 300, 8);
    Game().ContinueGame();
    EXPECT_EQ(Saved(RunFile())["MailEventID"], -1) << "an id no command carries any more is cleared and saved";
}

}  // namespace
