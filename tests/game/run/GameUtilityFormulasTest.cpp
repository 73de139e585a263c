// The economy formulas with their rounding, the closing texts of a run, the counting number and the small
// helpers of the selection and the news.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GeneralCoroutineRunner.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "game/progression/SkillManager.h"
#include "game/run/GameUtility.h"
#include "tests/game/progression/ProgressionFixture.h"

namespace Vexalo {
namespace {

using Manager::SkillManager;

// Adds nothing to the shared fixture but a suite name. A test that replaces content has to do so
// before it calls the formula or starts a run.
class GameUtilityFormulasTest : public VexaloTest::ProgressionFixture {};

// Up to 3000 a film takes three days, and each doubling adds one, with the upper edge belonging to
// the lower band: 6000 gives 4 and 6001 gives 5. The sixth extra day comes above 96000 and is the
// last. The largest row lies near the top of a 32-bit int, where a further doubling of the limit
// would not fit.
TEST_F(GameUtilityFormulasTest, FilmDaysGrowOneADoublingOfTheBudgetAbove3000UpToSix) {
    const struct {
        int budget;
        int days;
    } cases[] = {
        {0, 3},     {1000, 3},  {3000, 3},  {3001, 4},  {6000, 4},   {6001, 5},       {12001, 6},
        {24001, 7}, {48001, 8}, {96000, 8}, {96001, 9}, {500000, 9}, {2000000000, 9},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GameUtility::GetFilmingCostDays(c.budget), c.days) << c.budget;
    }
}

TEST_F(GameUtilityFormulasTest, FilmDaySkillsShortenAFilmButNeverBelowZeroDays) {
    // The base is three days, and the two skills take off five days and one day, so the totals
    // below can be worked out by hand.
    UseContent({
        {"tuning/GameProperties.json", R"({"unlockedCharacterIDs": [1], "minFilmingCostDays": 3})"},
        {"tables/OriginalCharacterData.json", R"([{"ID": 1, "Name": "一號", "Skill": "無", "Story": "1"}])"},
        {"tables/SkillData.json", R"([{"SkillName": "快剪", "EffectTo": "DecreaseFilmDay", "Value": 5},
                                      {"SkillName": "微剪", "EffectTo": "DecreaseFilmDay", "Value": 1}])"},
    });
    StartRun(1);
    // The same skill added twice counts twice: 3 - 1 - 1 = 1 day, and a budget of 3001 starts from
    // 4 and comes to 2.
    SkillManager::Instance().AddTempSkill("微剪");
    SkillManager::Instance().AddTempSkill("微剪");
    EXPECT_EQ(GameUtility::GetFilmingCostDays(0), 1);
    EXPECT_EQ(GameUtility::GetFilmingCostDays(3001), 2);
    // A third one-day cut reaches zero exactly, the last value that needs no clamping.
    SkillManager::Instance().AddTempSkill("微剪");
    EXPECT_EQ(GameUtility::GetFilmingCostDays(0), 0);
    SkillManager::Instance().AddTempSkill("快剪");
    EXPECT_EQ(GameUtility::GetFilmingCostDays(0), 0) << "3 - 8 days is no film at all, not a negative one";
}

TEST_F(GameUtilityFormulasTest, AFilmIsWorthItsBudgetOverTheMoneyPerSubscriberTruncated) {
    // A price that does not divide the budgets, so the truncation shows.
    UseContent({{"tuning/GameProperties.json", R"({"getSubscribePerMoney": 11})"}});
    // 1000 / 11 is 90.9 and gives 90. The rows for 10 and 11 sit on either side of the first whole
    // subscriber.
    EXPECT_EQ(GameUtility::GetFilmOriginalSubscribe(1000), 90);
    EXPECT_EQ(GameUtility::GetFilmOriginalSubscribe(10), 0);
    EXPECT_EQ(GameUtility::GetFilmOriginalSubscribe(11), 1);
}

TEST_F(GameUtilityFormulasTest, NoMoneyPerSubscriberMakesAFilmWorthNothingInsteadOfDividingByZero) {
    UseContent({{"tuning/GameProperties.json", R"({"getSubscribePerMoney": 0})"}});
    // The capture has to be open before the call, since the error is logged while the formula
    // runs.
    Engine::LogCapture log;
    EXPECT_EQ(GameUtility::GetFilmOriginalSubscribe(1000), 0);
    EXPECT_TRUE(log.Contains("getSubscribePerMoney is 0", Engine::LogLevel::Error));
}

TEST_F(GameUtilityFormulasTest, NewsMultipliesAFilmsWorthAndTruncatesTowardZero) {
    // Equal low and high limits leave the random draw a single possible value, so the rounding can
    // be checked exactly. The negative row tells truncation from flooring: -1.5 becomes -1, where
    // flooring would give -2.
    const struct {
        float low;
        float high;
        int original;
        int expected;
    } cases[] = {
        {1.5f, 1.5f, 3, 4},     // 4.5
        {-0.5f, -0.5f, 3, -1},  // -1.5
        {0.1f, 0.1f, 10, 1},    // 1.0000000149 in single precision
        {2.0f, 2.0f, 0, 0},
    };
    for (const auto& c : cases) {
        Data::BreakingNewsData news;
        news.Multiply_Min = c.low;
        news.Multiply_Max = c.high;
        Data::WaitingFilmData film;
        film.OriginalSubCount = c.original;
        EXPECT_EQ(GameUtility::GetCurrentSubCount(film, news), c.expected) << c.low << " x " << c.original;
    }

    // The seed makes the 200 draws repeatable. Both ends are allowed results, and the assertions
    // stop at the first draw outside them.
    Engine::Random::InitState(3);
    Data::BreakingNewsData news;
    news.Multiply_Min = 1.0f;
    news.Multiply_Max = 2.0f;
    Data::WaitingFilmData film;
    film.OriginalSubCount = 100;
    for (int i = 0; i < 200; ++i) {
        const int worth = GameUtility::GetCurrentSubCount(film, news);
        ASSERT_GE(worth, 100);
        ASSERT_LE(worth, 200);
    }
}

TEST_F(GameUtilityFormulasTest, SubscribersPayInThreeBandsRoundedHalfToEven) {
    // The rates are 0.5 up to 10000, 0.2 from there to 100000 and 0.15 above, each applied to the
    // part inside its band: 100000 pays 5000 + 90000 x 0.2 = 23000. Halves go to the even
    // neighbour, so 3 subscribers (1.5) pay 2 and 5 subscribers (2.5) also pay 2.
    const struct {
        int subs;
        int pay;
    } cases[] = {
        {0, 0},
        {1, 0},
        {3, 2},
        {5, 2},
        {7, 4},
        {10000, 5000},
        {10001, 5000},
        {10006, 5001},
        {100000, 23000},
        {100001, 23000},
        {100010, 23002},  // 23,001.5 to the even neighbour
        {100030, 23004},  // 23,004.5 likewise
        {1000000, 158000},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GameUtility::GetSubPayMoney(c.subs), c.pay) << c.subs;
    }

    // Without an argument the count comes from the current run, so this line has to stay before
    // StartRun.
    EXPECT_EQ(GameUtility::GetSubPayMoney(), 0) << "no run, no pay";
    Data::GameData& game = StartRun(1);
    game.SetSubs(351);
    EXPECT_EQ(GameUtility::GetSubPayMoney(), 176) << "175.5 from the run's subscribers";
}

TEST_F(GameUtilityFormulasTest, TheClosingTextIsTheCharactersRowWithTheHighestRequirementStrictlyBelow) {
    // The rows are out of order on purpose: 500 stands before 100, so taking the last match in the
    // table would be wrong. Two rows share 100, and the later one wins. The row of character 2
    // must not leak into the texts of character 1.
    UseContent({
        {"tuning/GameProperties.json", R"({"unlockedCharacterIDs": [1, 2]})"},
        {"tables/OriginalCharacterData.json", R"([{"ID": 1, "Name": "一號", "Skill": "無", "Story": "1"},
                                                  {"ID": 2, "Name": "二號", "Skill": "無", "Story": "2"}])"},
        {"tables/EndInfoData.json", R"([
            {"RequireSubs": 0, "Character": 1, "Content": "起步"},
            {"RequireSubs": 500, "Character": 1, "Content": "高峰"},
            {"RequireSubs": 100, "Character": 1, "Content": "小成"},
            {"RequireSubs": 100, "Character": 1, "Content": "小成，後寫的"},
            {"RequireSubs": 300, "Character": 2, "Content": "別人的"}])"},
    });
    // A requirement has to be exceeded, not met: 100 still gives the text of row 0, and 101 gives
    // that of row 100. Zero subscribers, or a character without rows, give an empty text.
    const struct {
        int subs;
        int character;
        const char* text;
    } cases[] = {
        {0, 1, ""},
        {1, 1, "起步"},
        {100, 1, "起步"},
        {101, 1, "小成，後寫的"},
        {500, 1, "小成，後寫的"},
        {501, 1, "高峰"},
        {300, 2, ""},
        {301, 2, "別人的"},
        {1000, 3, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GameUtility::GetEndInfo(c.subs, c.character), c.text) << c.subs << " for " << c.character;
    }

    // Without a character argument the run supplies it, so the empty answer can be seen only
    // before StartRun. Afterwards character 2 is used.
    EXPECT_EQ(GameUtility::GetEndInfo(1000), "") << "no run, no character";
    StartRun(2);
    EXPECT_EQ(GameUtility::GetEndInfo(1000), "別人的");
}

TEST_F(GameUtilityFormulasTest, EveryShippedCharacterHasAClosingTextForAnyRun) {
    // No content is replaced here, so the shipped tables are read. One subscriber is the smallest
    // count above a requirement of 0, and the second check demands that a large run ends with a
    // different text.
    for (const int character : {1, 2, 3, 4}) {
        EXPECT_NE(GameUtility::GetEndInfo(1, character), "") << character;
        EXPECT_NE(GameUtility::GetEndInfo(100001, character), GameUtility::GetEndInfo(1, character)) << character;
    }
}

// Records what a count reports, frame by frame.
class NumberCount {
public:
    std::vector<float> Values;
    int Done = 0;
    // Reports made before the end.
    int ValuesAtDone = -1;

    // Both callbacks hold a pointer to this object, so it must stay alive and in place until the
    // count has ended.
    void Start(float from, float to, float time) {
        GameUtility::RunNunber(
            from, to, time, [this](float value) { Values.push_back(value); },
            [this] {
                // Counted, not flagged, so that an end reported twice would show as 2.
                ++Done;
                // Remembers how many values had come by the end. If Values is longer later,
                // something was reported after it.
                ValuesAtDone = static_cast<int>(Values.size());
            });
    }
};

class NumberRunnerTest : public VexaloTest::ProgressionFixture {
protected:
    void SetUp() override {
        ProgressionFixture::SetUp();
        // The runner is created ahead of the tick, so that it already exists when a test begins
        // its count.
        OstrelGameCore::Static::GeneralCoroutineRunner::Instance();
        // The count takes its step from the frame it starts in.
        Engine::World::Instance().Tick(FRAME);
    }
    // The frame length can differ from the one a count started in, which is how the slow case is
    // made.
    static void Frames(int count, float frame = FRAME) {
        for (int i = 0; i < count; ++i) Engine::World::Instance().Tick(frame);
    }
    static constexpr float FRAME = 1.0f / 60.0f;
};

TEST_F(NumberRunnerTest, ACountArrivesExactlyAtItsEndOverItsTime) {
    // Regression: summing 10 / 30 thirty times in single precision gave 9.999999, shown as 9.
    NumberCount count;
    // Half a second at 60 frames is 30 steps of 10 / 30. The first is reported inside Start,
    // before any further tick.
    count.Start(0.0f, 10.0f, 0.5f);
    ASSERT_EQ(count.Values.size(), 1u) << "the first step is at once";
    EXPECT_FLOAT_EQ(count.Values[0], 10.0f / 30.0f);
    // Forty frames are ten more than the count needs, leaving room for a late report to show
    // itself.
    Frames(40);
    EXPECT_EQ(count.Done, 1);
    // One frame of slack, because summed frame times in single precision may pass the half second
    // a frame early or late.
    EXPECT_NEAR(count.ValuesAtDone, 30, 1);
    EXPECT_EQ(count.Values.size(), static_cast<std::size_t>(count.ValuesAtDone)) << "nothing after the end";
    // Compared exactly, not nearly: a value just under 10 would be cut to 9 when shown as a whole
    // number.
    EXPECT_EQ(count.Values.back(), 10.0f);
    for (std::size_t i = 1; i < count.Values.size(); ++i) {
        EXPECT_LE(count.Values[i - 1], count.Values[i]);
    }
}

TEST_F(NumberRunnerTest, ACountWithNothingToCountReportsItsValueEveryFrameUntilItsTimeIsOver) {
    NumberCount count;
    // Start and end are equal, so the step is zero and reaching the end says nothing. Time alone
    // must finish it: not yet after 30 frames, but done after 70, at about the 60th report.
    count.Start(0.0f, 0.0f, 1.0f);
    Frames(30);
    EXPECT_EQ(count.Done, 0);
    Frames(40);
    EXPECT_EQ(count.Done, 1);
    EXPECT_NEAR(count.ValuesAtDone, 60, 1);
    for (const float value : count.Values) EXPECT_EQ(value, 0.0f);
}

TEST_F(NumberRunnerTest, ACountDownJumpsToItsEndAndSlowerFramesStopACountShort) {
    NumberCount down;
    // Counting down is not stepped: the very first value is already the end, 20.
    down.Start(50.0f, 20.0f, 0.1f);
    ASSERT_FALSE(down.Values.empty());
    EXPECT_EQ(down.Values.front(), 20.0f);

    NumberCount slow;
    slow.Start(0.0f, 100.0f, 0.5f);
    // The step stays at 100 / 30, sized for the 1/60 frame it began in. Frames twice as long fit
    // only about 15 into half a second, so it stops near 50 and is not moved up to 100.
    Frames(20, 2 * FRAME);
    EXPECT_EQ(slow.Done, 1);
    EXPECT_LT(slow.Values.back(), 60.0f) << "steps were sized for frames twice as fast";

    NumberCount instant;
    // Value and end both arrive inside Start, so nothing is ticked before the checks.
    instant.Start(0.0f, 7.0f, 0.0f);
    EXPECT_EQ(instant.Values, std::vector<float>{7.0f}) << "no time to count in goes straight to the end";
    EXPECT_EQ(instant.Done, 1);
}

TEST_F(GameUtilityFormulasTest, ColoursAreReadAsHtmlAndAnythingElseIsBlack) {
    const Engine::Color blue = GameUtility::GetColor("#6ba0f9");
    EXPECT_FLOAT_EQ(blue.r, 0x6b / 255.0f);
    EXPECT_FLOAT_EQ(blue.b, 0xf9 / 255.0f);
    // The short form doubles each digit, so #FFF reads as #FFFFFF.
    EXPECT_EQ(GameUtility::GetColor("#FFF"), Engine::Color::White());
    EXPECT_EQ(GameUtility::GetColor("不是顏色"), Engine::Color::Black());
    EXPECT_EQ(GameUtility::GetColor(""), Engine::Color::Black());
}

TEST_F(GameUtilityFormulasTest, ACharacterIsHiddenBeforeTheProfileExistsAndWhenTheTuningListsItNowhere) {
    // ID 4 appears in the tuning as locked and 9 in neither list. The first check has to come
    // before Player(), which brings the profile into being.
    Data::CharacterData listed;
    listed.SourceID = 4;
    Data::CharacterData gone;
    gone.SourceID = 9;
    EXPECT_TRUE(GameUtility::IsHide(listed)) << "no profile yet";
    Player();
    EXPECT_FALSE(GameUtility::IsHide(listed)) << "listed as locked";
    listed.SourceID = 1;
    EXPECT_FALSE(GameUtility::IsHide(listed)) << "listed as unlocked";
    EXPECT_TRUE(GameUtility::IsHide(gone));
}

}  // namespace
}  // namespace Vexalo
