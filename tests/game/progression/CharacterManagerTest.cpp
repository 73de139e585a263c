// Characters: records made from the shipped tables, the tables agreeing with each other, the favorability each
// level needs, and levels rising with favorability up to the highest.
#include "game/progression/CharacterManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "game/progression/SkillManager.h"
#include "tests/game/progression/ProgressionFixture.h"

namespace Vexalo::Manager {
namespace {

using Engine::LogLevel;

// Adds shorthand for the manager singleton and for reading story flags. The inherited SetUp gives
// each test a fresh data folder, and TearDown resets process state so that one test's content and
// singletons don't reach the next.
class CharacterManagerTest : public VexaloTest::ProgressionFixture {
protected:
    static CharacterManager& Characters() { return CharacterManager::Instance(); }

    // Whether each story of the character is open, in order.
    static std::vector<bool> Opened(const Data::CharacterData& character) {
        // Flags follow the container's own iteration order, so an expected list also checks which
        // story opens, not just how many.
        std::vector<bool> opened;
        for (const auto& [id, open] : character.StoryIDToOpenState) opened.push_back(open);
        return opened;
    }
};

TEST_F(CharacterManagerTest, ARecordIsMadeFromTheShippedCharacterRow) {
    const std::optional<Data::CharacterData> snow = Characters().CreateNewCharacter(1);
    ASSERT_TRUE(snow.has_value());
    EXPECT_EQ(snow->Name, "小雪");
    EXPECT_EQ(snow->NickName, "冷靜的遊戲實況主");
    EXPECT_EQ(snow->SourceID, 1);
    EXPECT_EQ(snow->Level, 1);
    EXPECT_EQ(snow->Favorability(), 0);
    EXPECT_FALSE(snow->Locked);
    EXPECT_EQ(snow->Skills, (std::vector<std::string>{"冷靜分析", "冷靜分析Ⅱ", "冷靜分析Ⅲ"}));
    // A new record starts at level 1, so one story of the three is open.
    EXPECT_EQ(Opened(*snow), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(snow->StoryIDToOpenState.begin()->first, "101");

    // An ID with no row yields an empty optional rather than a default record.
    EXPECT_FALSE(Characters().CreateNewCharacter(99).has_value());
    EXPECT_EQ(Characters().GetUnlockCost(4), 30);
    EXPECT_EQ(Characters().GetUnlockCost(1), 0);

    std::vector<int> ids;
    for (const auto& row : Characters().GetAllCharacterData()) ids.push_back(row->ID);
    // Row 4, the one with an unlock cost here, comes ahead of 1, 2 and 3, so the list is not in
    // plain ID order.
    EXPECT_EQ(ids, (std::vector<int>{4, 1, 2, 3})) << "the locked characters first";
}

TEST_F(CharacterManagerTest, EveryShippedCharacterHasASkillRowAndAFavorabilityRowForEachLevel) {
    const std::vector<std::string> numberTypes = {"AddInitMoney",          "AddFilmQuota",       "AddEndDay",
                                                  "DecreaseFilmDay",       "GainRandomSubCount", "MultiplySubCount",
                                                  "AddSubCountWhenUpload", "AddTalentPoint",     "AddFavorability"};
    // Declared outside the loop so that it gathers messages from every character's lookups for the
    // check at the end.
    Engine::LogCapture log;
    for (const auto& row : Characters().GetAllCharacterData()) {
        SCOPED_TRACE(row->Name);
        const Data::CharacterData character = *Characters().CreateNewCharacter(row->ID);
        // Stops the test on an empty list, so the top level computed below is at least 1.
        ASSERT_FALSE(character.Skills.empty());
        ASSERT_EQ(character.StoryIDToOpenState.size(), character.Skills.size()) << "one story opens with each level";
        for (const std::string& skill : character.Skills) {
            const std::string type = SkillManager::Instance().GetEffectTo(skill);
            EXPECT_NE(std::find(numberTypes.begin(), numberTypes.end(), type), numberTypes.end()) << skill;
            EXPECT_GT(SkillManager::Instance().GetValue(skill), 0) << skill;
            EXPECT_NE(SkillManager::Instance().GetDescrition(skill), "") << skill;
        }
        // Each skill stands for one level. With three skills, levels 1 and 2 must need a positive
        // amount and level 3 must need zero or less.
        const int top = static_cast<int>(character.Skills.size());
        for (int level = 1; level < top; ++level) {
            EXPECT_GT(Characters().GetRequireFavorability(row->ID, level), 0) << level;
        }
        // A missing row would pass here too, since it gives -1; the empty log required after the
        // loop is what tells it from a real closing row.
        EXPECT_LE(Characters().GetRequireFavorability(row->ID, top), 0) << "the last skill's level is the highest";
    }
    // The streamed message is evaluated only when the check fails, so front() is never called on
    // an empty list.
    EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().Message;
}

TEST_F(CharacterManagerTest, ALevelWithoutAFavorabilityRowIsLoggedEachTimeAndCountsAsTheHighest) {
    Engine::LogCapture log;
    // Asked twice on purpose: the failed lookup must log again on the second call.
    EXPECT_EQ(Characters().GetRequireFavorability(1, 9), -1);
    EXPECT_EQ(Characters().GetRequireFavorability(1, 9), -1);
    EXPECT_EQ(log.Count("Can't find RequireFavorability in character id=1, level=9", LogLevel::Error), 2u);
}

TEST_F(CharacterManagerTest, FavorabilityRaisesTheLevelAsFarAsItReachesOpeningAStoryPerLevel) {
    // Character 1 has matching levels and stories, character 2 has three levels but one story, and
    // character 3 has no favorability row at all.
    UseContent({
        {"tuning/GameProperties.json", R"({"unlockedCharacterIDs": [1, 2, 3]})"},
        {"tables/OriginalCharacterData.json", R"([
            {"ID": 1, "Name": "一號", "Skill": "甲$乙$丙", "Story": "11$12$13"},
            {"ID": 2, "Name": "二號", "Skill": "甲", "Story": "21"},
            {"ID": 3, "Name": "三號", "Skill": "甲", "Story": "31$32"}])"},
        {"tables/FavorabilityModelData.json", R"([
            {"OriginalCharacterDataID": 1, "Lv": 1, "Require": 10},
            {"OriginalCharacterDataID": 1, "Lv": 2, "Require": 20},
            {"OriginalCharacterDataID": 1, "Lv": 3, "Require": 0},
            {"OriginalCharacterDataID": 2, "Lv": 1, "Require": 1},
            {"OriginalCharacterDataID": 2, "Lv": 2, "Require": 1},
            {"OriginalCharacterDataID": 2, "Lv": 3, "Require": 0}])"},
    });
    // Each level's requirement is spent as it is passed: 5 + 30 = 35, less 10 reaches level 2 with
    // 25, less 20 reaches level 3 with 5, where a requirement of 0 stops the climb. A missing row
    // stops it as well, and the added favorability is kept.
    const struct {
        const char* what;
        int id;
        int level;
        int favorability;
        int add;
        int wantLevel;
        int wantFavorability;
        std::vector<bool> wantOpened;
    } cases[] = {
        {"two levels at once", 1, 1, 5, 30, 3, 5, {true, true, true}},
        {"exactly the requirement", 1, 1, 0, 10, 2, 0, {true, true, false}},
        {"one short", 1, 1, 0, 9, 1, 9, {true, false, false}},
        {"the highest level gathers without a cap", 1, 3, 7, 100000, 3, 100007, {true, false, false}},
        {"more levels than stories", 2, 1, 0, 5, 3, 3, {true}},
        {"no row for the level", 3, 1, 0, 50, 1, 50, {true, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh record per case keeps opened stories from carrying over.
        Data::CharacterData character = *Characters().CreateNewCharacter(c.id);
        // Setting the level directly opens no stories, which is why the case starting at level 3
        // still expects only the first one open.
        character.Level = c.level;
        character.SetFavorability(c.favorability);
        Engine::LogCapture log;
        Characters().AddFavorability(character, c.add);
        // Checked both ways: character 3 must log the missing row, and the others must not, even
        // at their highest level.
        EXPECT_EQ(log.Contains("Can't find RequireFavorability", Engine::LogLevel::Error), c.id == 3);
        EXPECT_EQ(character.Level, c.wantLevel);
        EXPECT_EQ(character.Favorability(), c.wantFavorability);
        EXPECT_EQ(Opened(character), c.wantOpened);
    }
}

}  // namespace
}  // namespace Vexalo::Manager
