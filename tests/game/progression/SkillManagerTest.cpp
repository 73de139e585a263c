// Skills: the table's look-ups, the four ways of combining with their single-precision rounding, the folding of
// temporary, character and talent skills in their order, and the event skills' completion.
#include "game/progression/SkillManager.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Random.h"
#include "tests/game/progression/ProgressionFixture.h"

namespace Vexalo::Manager {
namespace {

using CalculateType = SkillManager::CalculateType;

// Character 1 holds a percentage at level 1 and a flat amount from level 2; character 2 holds "加五".
constexpr const char* SKILL_TABLE = R"([
    {"SkillName": "一成", "EffectTo": "Percent", "Value": 10},
    {"SkillName": "二成五", "EffectTo": "Percent", "Value": 25},
    {"SkillName": "加五", "EffectTo": "Flat", "Value": 5, "DisplayValue": "+5", "Description": "多五個"},
    {"SkillName": "加五", "EffectTo": "Percent", "Value": 99, "Description": "the second row of a name is never read"},
    {"SkillName": "二級技能", "EffectTo": "Flat", "Value": 100},
    {"SkillName": "天賦一成", "EffectTo": "Percent", "Value": 10},
    {"SkillName": "隨機五", "EffectTo": "Random", "Value": 5},
    {"SkillName": "開場事件", "EffectTo": "TriggerSkillOnDayStarted", "Value": 1201},
    {"SkillName": "負數事件", "EffectTo": "TriggerSkillOnDayStarted", "Value": -3}])";

// Checks skills from the table row up to the folded result, on a made-up table with two
// characters. A skill's EffectTo is the type it is looked up by, and its Value is what Calculate
// applies to a number. Active goes through the held skills of one type, taking temporary ones from
// the run, the character's from its level and talents from the profile, so most tests first start
// a run or fill one of those lists. Fold wraps Active so that a test can compare plain numbers.
class SkillManagerTest : public VexaloTest::ProgressionFixture {
protected:
    void SetUp() override {
        ProgressionFixture::SetUp();
        // The "$" separates a character's skills by level: character 1 applies the first at level
        // 1 and the second from level 2, while character 2 has a single one.
        UseContent({
            {"tuning/GameProperties.json", R"({"unlockedCharacterIDs": [1, 2], "lockedCharacterIDs": []})"},
            {"tables/OriginalCharacterData.json", R"([
                {"ID": 1, "Name": "一號", "NickName": "甲", "Skill": "二成五$二級技能", "Story": "11$12"},
                {"ID": 2, "Name": "二號", "NickName": "乙", "Skill": "加五", "Story": "21"}])"},
            {"tables/SkillData.json", SKILL_TABLE},
        });
    }

    static SkillManager& Skills() { return SkillManager::Instance(); }
    // Active changes its number in place; n is taken by value here, so the changed copy is
    // returned and callers can pass literals.
    static int Fold(const std::string& type, CalculateType how, int n) {
        Skills().Active(type, how, n);
        return n;
    }
};

TEST_F(SkillManagerTest, LookUpsTakeTheFirstRowOfANameAndGiveNeutralValuesForAnUnknownOne) {
    EXPECT_EQ(Skills().GetEffectTo("加五"), "Flat");
    EXPECT_EQ(Skills().GetValue("加五"), 5);
    EXPECT_EQ(Skills().GetDisplayValue("加五"), "+5");
    EXPECT_EQ(Skills().GetDescrition("加五"), "多五個");
    EXPECT_EQ(Skills().GetEffectTo("加五 "), "") << "names are compared exactly";
    // An unknown name gives 0, the same as a row whose Value is 0, so callers cannot tell the two
    // apart by value.
    EXPECT_EQ(Skills().GetValue("沒有"), 0);
    EXPECT_EQ(Skills().GetDescrition("沒有"), "");
    EXPECT_EQ(Skills().GetDisplayValue("沒有"), "");
}

TEST_F(SkillManagerTest, EachWayOfCombiningRoundsInSinglePrecisionHalvesToEven) {
    // For the two percentage ways v is a percent: MutMultiply gives n × (1 + v/100) and Division
    // gives n × (1 - v/100), so Division takes 150% off 100 and ends at -50 instead of dividing.
    // The last row passes a number that is none of the listed ways and must get n back unchanged.
    const struct {
        CalculateType how;
        int n;
        int v;
        int expected;
    } cases[] = {
        {CalculateType::Add, 5, 3, 8},
        {CalculateType::Decrease, 5, 7, -2},
        {CalculateType::MutMultiply, 5, 50, 8},  // 7.5 goes to the even 8
        {CalculateType::MutMultiply, 3, 50, 4},  // 4.5 goes to the even 4
        {CalculateType::Division, 7, 50, 4},     // 3.5 goes to the even 4
        {CalculateType::Division, 9, 100, 0},
        {CalculateType::Division, 100, 150, -50},  // nothing clamps
        {CalculateType::MutMultiply, 200, 10, 220},
        {CalculateType::Division, 200, 10, 180},
        {CalculateType::MutMultiply, 15, 10, 16},             // 16.5 goes to the even 16
        {CalculateType::MutMultiply, 99447, 33, 132264},      // in double this would be 132265
        {CalculateType::MutMultiply, 16777217, 0, 16777216},  // the float of n is what is kept
        {CalculateType::Add, INT_MAX, 1, INT_MIN},            // wraps as 32-bit sums do
        {static_cast<CalculateType>(7), 12, 50, 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "way " << static_cast<int>(c.how) << " n=" << c.n << " v=" << c.v);
        EXPECT_EQ(SkillManager::Calculate(c.how, c.n, c.v), c.expected);
    }
}

TEST_F(SkillManagerTest, ARandomSkillAddsADrawFromOneToItsValueEachEquallyLikely) {
    // A fixed seed makes the 5000 draws the same in each execution, so the counts below cannot
    // fail by chance.
    Engine::Random::InitState(7);
    std::map<int, int> seen;
    for (int i = 0; i < 5000; ++i) {
        // Starting from 0, the sum is the draw itself.
        int n = 0;
        Skills().ApplyValue("隨機五", CalculateType::Add, n, true);
        ++seen[n];
    }
    // Five distinct whole numbers with 1 lowest and 5 highest can only be 1 to 5, both ends
    // included.
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen.begin()->first, 1);
    EXPECT_EQ(seen.rbegin()->first, 5);
    for (const auto& [value, count] : seen) {
        // 5000 draws over 5 values average 1000 each; 150 is about five standard deviations, wide
        // enough for honest noise but not for a skewed draw.
        EXPECT_NEAR(count, 1000, 150) << value;
    }
}

TEST_F(SkillManagerTest, SkillsFoldInTheOrderTemporaryCharacterTalentRoundingAfterEach) {
    StartRun(1);
    EXPECT_EQ(Fold("Percent", CalculateType::MutMultiply, 15), 19) << "the character's 25% alone: 18.75";
    EXPECT_EQ(Fold("Nothing", CalculateType::Add, 7), 7) << "no skill of the type leaves the number alone";

    Skills().AddTempSkill("一成");
    Player().TalentSkills = std::vector<std::string>{"天賦一成"};
    // The temporary skill was added after the run had begun with its character, yet it comes
    // first: the order goes by source, not by time.
    EXPECT_EQ(Skills().GetSkillsByType("Percent"), (std::vector<std::string>{"一成", "二成五", "天賦一成"}));
    // 5 → 5.5 → 6, → 7.5 → 8, → 8.8 → 9; with the character's skill first it would end at 8.
    EXPECT_EQ(Fold("Percent", CalculateType::MutMultiply, 5), 9);
}

TEST_F(SkillManagerTest, ATemporarySkillGrantedTwiceCountsTwiceAndOnlyTheCurrentLevelsSkillApplies) {
    Data::GameData& game = StartRun(1);
    Skills().AddTempSkill("加五");
    Skills().AddTempSkill("加五");
    // The list keeps duplicates, and each entry is applied in turn, which gives 0 + 5 + 5 = 10
    // below.
    EXPECT_EQ(game.TempSkills, (std::vector<std::string>{"加五", "加五"}));
    EXPECT_TRUE(Skills().Has("二級技能")) << "held from level 1, as the character page lists it";
    EXPECT_EQ(Fold("Flat", CalculateType::Add, 0), 10) << "the level 2 skill does not apply yet";

    RunCharacter().Level = 2;
    // The two temporary skills give 10 and the level 2 skill adds 100.
    EXPECT_EQ(Fold("Flat", CalculateType::Add, 0), 110);
    RunCharacter().Level = 5;
    EXPECT_EQ(Fold("Flat", CalculateType::Add, 0), 110) << "levels past the list keep the last skill";
    // Level 1 uses index 0 of the list, so level 0 would ask for index -1; it is reported and
    // skipped, and the temporary skills still count.
    RunCharacter().Level = 0;
    Engine::LogCapture log;
    EXPECT_EQ(Fold("Flat", CalculateType::Add, 0), 10) << "a level below 1 has no skill";
    EXPECT_TRUE(log.Contains("GetCurrentCharacterSkill: Level - 1 < 0", Engine::LogLevel::Error));
}

TEST_F(SkillManagerTest, OutsideARunOnlyTheTalentSkillsAreHeld) {
    // Talents are kept on the player, not on the run, so they apply without one: 200 plus 10% is
    // 220.
    Player().TalentSkills = std::vector<std::string>{"天賦一成"};
    EXPECT_TRUE(Skills().Has("天賦一成"));
    EXPECT_FALSE(Skills().Has("二成五"));
    EXPECT_EQ(Fold("Percent", CalculateType::MutMultiply, 200), 220);

    Engine::LogCapture log;
    Skills().AddTempSkill("一成");
    EXPECT_TRUE(log.Contains("No run in progress", Engine::LogLevel::Error));
    EXPECT_FALSE(Skills().Has("一成"));
}

TEST_F(SkillManagerTest, EventSkillsNameTheirEventsByValueAndCompleteEvenWhenNoneRuns) {
    // Character 2's only skill is a flat amount, so the event skills found below are just the two
    // temporary ones.
    StartRun(2);
    Skills().AddTempSkill("開場事件");
    Skills().AddTempSkill("負數事件");
    // An event's name is the skill's Value written as decimal text, minus sign included, in the
    // order the skills were granted.
    EXPECT_EQ(Skills().GetEventNames(Skills().GetSkillsByType(SkillManager::TRIGGER_ON_DAY_STARTED)),
              (std::vector<std::string>{"1201", "-3"}));

    int started = 0;
    int ended = 0;
    // Two skills match this type, yet the callback has to come once for the whole group, not once
    // for each skill.
    Skills().ActiveOnDayStartedEventSkill([&started] { ++started; });
    Skills().ActiveOnDayEndedEventSkill([&ended] { ++ended; });
    EXPECT_EQ(started, 1);
    EXPECT_EQ(ended, 1) << "with no skill of the type the callback comes at once";
    // A null callback must be accepted; the check is simply that the call returns.
    Skills().ActiveOnFilmMadeEventSkill(nullptr);
}

}  // namespace
}  // namespace Vexalo::Manager
