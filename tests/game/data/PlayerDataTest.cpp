// The profile and its character records: the saved form, reading older or newer files, and a character's
// record made from its table row.
#include "game/data/PlayerData.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/JsonSerializer.h"
#include "engine/Log.h"
#include "engine/ProcessState.h"
#include "game/data/OriginalCharacterData.h"

namespace Vexalo::Data {
namespace {

using OstrelGameCore::Static::JsonSerializer;

// Checks the saved form of PlayerData and CharacterData in both directions, then the two pieces of
// logic on a character record. Writing is compared as one whole string, so key order, spacing and
// escapes all count. Reading starts from a default PlayerData that FromText fills in place, which
// is why keys missing from the text keep their defaults. The last two tests need no JSON: they
// build a record from a table row and ask a record for its current skill.
class PlayerDataTest : public ::testing::Test {
protected:
    void TearDown() override { Engine::ProcessState::TearDown(); }
};

TEST_F(PlayerDataTest, SavedFormIsCompactInDeclaredOrderAndAllAscii) {
    EXPECT_EQ(JsonSerializer::ToText(PlayerData()).value_or("<none>"),
              R"({"UID":"","CharacterDatas":null,"TalentSkills":null,"LernedTalentSkills":null,"TalentPoint":0,)"
              R"("AchievedMilestoneUIDs":[],"ArrageA":"","ArrageB":"","WallArrage_Right":"","WallArrage_Main":"",)"
              R"("WallArrage_Left":"","Wall":"","IsPlaying":false,"ShowTutorial":true,)"
              R"("ChannelName":"\u7B2C\u4E00\u500B\u983B\u9053"})");

    CharacterData mina;
    mina.SetFavorability(5);
    mina.Name = "米娜";
    mina.NickName = "元氣滿滿的生活分享家";
    mina.Level = 2;
    mina.Skills = {"元氣滿滿", "元氣滿滿Ⅱ"};
    mina.StoryIDToOpenState = {{"301", true}, {"302", true}, {"303", false}};
    mina.SourceID = 3;
    PlayerData player;
    player.UID = "3f2b8c1e-9a4d-4e6f-8b7a-1c2d3e4f5a6b";
    player.CharacterDatas = std::vector<CharacterData>{mina};
    player.TalentSkills = std::vector<std::string>{"快手剪輯"};
    player.LernedTalentSkills = std::vector<std::string>{"快手剪輯"};
    player.TalentPoint = 12;
    player.AchievedMilestoneUIDs = {"FirstUpload"};
    player.ArrageA = "Plant";
    player.WallArrage_Main = "Poster";
    player.Wall = "Brick";
    player.IsPlaying = true;
    player.ShowTutorial = false;
    player.ChannelName = "米娜的\"元氣\"頻道";
    EXPECT_EQ(
        JsonSerializer::ToText(player).value_or("<none>"),
        R"({"UID":"3f2b8c1e-9a4d-4e6f-8b7a-1c2d3e4f5a6b","CharacterDatas":[{"Favorability":5,)"
        R"("Name":"\u7C73\u5A1C","NickName":"\u5143\u6C23\u6EFF\u6EFF\u7684\u751F\u6D3B\u5206\u4EAB\u5BB6",)"
        R"("Level":2,"Skills":["\u5143\u6C23\u6EFF\u6EFF","\u5143\u6C23\u6EFF\u6EFF\u2161"],)"
        R"("StoryIDToOpenState":{"301":true,"302":true,"303":false},"Locked":false,"SourceID":3}],)"
        R"("TalentSkills":["\u5FEB\u624B\u526A\u8F2F"],"LernedTalentSkills":["\u5FEB\u624B\u526A\u8F2F"],)"
        R"("TalentPoint":12,"AchievedMilestoneUIDs":["FirstUpload"],"ArrageA":"Plant","ArrageB":"",)"
        R"("WallArrage_Right":"","WallArrage_Main":"Poster","WallArrage_Left":"","Wall":"Brick",)"
        R"("IsPlaying":true,"ShowTutorial":false,"ChannelName":"\u7C73\u5A1C\u7684\"\u5143\u6C23\"\u983B\u9053"})");
}

TEST_F(PlayerDataTest, ReadingIgnoresUnknownKeysAndKeepsDefaultsForMissingOnes) {
    // A file of another version: extra keys at both levels, no ChannelName, no ShowTutorial, no Level.
    PlayerData player;
    // Two values here are chosen to catch a loose reader: 7.0 has to be accepted for an integer
    // field, and "talentpoint" comes after "TalentPoint", so a match that ignored case would end
    // with 3 instead of 7.
    ASSERT_TRUE(JsonSerializer::FromText(
        R"({"UID":"u1","TalentPoint":7.0,"Coins":99,"CharacterDatas":[{"SourceID":2,"Mood":"happy",)"
        R"("StoryIDToOpenState":{"202":false,"201":true}}],"IsPlaying":true,"talentpoint":3})",
        player));
    EXPECT_EQ(player.UID, "u1");
    EXPECT_EQ(player.TalentPoint, 7) << "keys match by exact case";
    EXPECT_TRUE(player.IsPlaying);
    // The default is true, so a reader that cleared missing flags to false would fail here.
    EXPECT_TRUE(player.ShowTutorial);
    EXPECT_EQ(player.ChannelName, "第一個頻道");
    // A missing key leaves the optional without a value, which is a different state from holding
    // an empty list.
    EXPECT_FALSE(player.TalentSkills.has_value());
    ASSERT_TRUE(player.CharacterDatas.has_value());
    ASSERT_EQ(player.CharacterDatas->size(), 1u);
    const CharacterData& character = player.CharacterDatas->front();
    EXPECT_EQ(character.SourceID, 2);
    EXPECT_EQ(character.Level, 1);
    EXPECT_EQ(character.Favorability(), 0);
    // Copying the entries into a vector makes their order part of the comparison. The text puts
    // 202 before 201, so a container that sorted its keys would give 201 first and fail.
    const std::vector<std::pair<std::string, bool>> stories(character.StoryIDToOpenState.begin(),
                                                            character.StoryIDToOpenState.end());
    EXPECT_EQ(stories, (std::vector<std::pair<std::string, bool>>{{"202", false}, {"201", true}}))
        << "stories keep the file's order";
}

TEST_F(PlayerDataTest, ACharacterRecordTakesItsListsFromTheRowsDollarTexts) {
    // The two texts are split at $ by slightly different rules. Skills drop every empty part, so
    // "$A" gives just A. Stories drop empty parts after the first but keep an empty first one, and
    // the first entry is the open one: "11$$12$" gives 11 open and 12 closed, while "$11" gives ""
    // open and 11 closed. An empty story text still yields one open entry with an empty key.
    const struct {
        const char* skill;
        const char* story;
        std::vector<std::string> skills;
        std::vector<std::pair<std::string, bool>> stories;
    } cases[] = {
        {"A$B$C", "11$12$13", {"A", "B", "C"}, {{"11", true}, {"12", false}, {"13", false}}},
        {"A$$B$", "11$$12$", {"A", "B"}, {{"11", true}, {"12", false}}},
        {"$A", "$11", {"A"}, {{"", true}, {"11", false}}},
        {"A", "", {"A"}, {{"", true}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.skill) + " / " + c.story);
        OriginalCharacterData row;
        row.ID = 4;
        row.Name = "教授";
        row.NickName = "神祕的知識型頻道主";
        // A cost above zero does not make the record locked: Locked is expected to be false below,
        // so whoever calls CreateFrom has to set the lock.
        row.UnlockCost = 30;
        row.Skill = c.skill;
        row.Story = c.story;
        const CharacterData character = CharacterData::CreateFrom(row);
        EXPECT_EQ(character.SourceID, 4);
        EXPECT_EQ(character.Name, "教授");
        EXPECT_EQ(character.NickName, "神祕的知識型頻道主");
        EXPECT_EQ(character.Level, 1);
        EXPECT_EQ(character.Favorability(), 0);
        EXPECT_FALSE(character.Locked);
        EXPECT_EQ(character.Skills, c.skills);
        // The order of the stories matters here as well, because the open one is the first in the
        // row's text.
        const std::vector<std::pair<std::string, bool>> stories(character.StoryIDToOpenState.begin(),
                                                                character.StoryIDToOpenState.end());
        EXPECT_EQ(stories, c.stories);
    }
}

TEST_F(PlayerDataTest, TheCurrentSkillFollowsTheLevelAndStaysOnTheLastPastTheList) {
    CharacterData character;
    character.Skills = {"A", "B", "C"};
    // The skill is taken at index Level - 1, held to the last entry: level 1 gives index 0 and A,
    // level 3 gives index 2 and C, and level 5 would give index 4, past the three skills, so it
    // stays on C.
    for (const auto& [level, skill] : std::vector<std::pair<int, std::string>>{{1, "A"}, {3, "C"}, {5, "C"}}) {
        character.Level = level;
        EXPECT_EQ(character.GetCurrentCharacterSkill(), skill) << "level " << level;
    }
    // Level 0 would give index -1. That case returns an empty string and logs an error; unlike a
    // level that is too high, it is not moved to the nearest skill.
    character.Level = 0;
    Engine::LogCapture log;
    EXPECT_EQ(character.GetCurrentCharacterSkill(), "");
    EXPECT_TRUE(log.Contains("[CharacterData] GetCurrentCharacterSkill: Level - 1 < 0", Engine::LogLevel::Error));
}

}  // namespace
}  // namespace Vexalo::Data
