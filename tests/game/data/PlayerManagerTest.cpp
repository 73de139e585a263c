// Preparing the profile at start-up: a new one from the tuning asset's characters, a saved one completed with
// characters added since, and a saved one that cannot be read.
#include "game/data/PlayerManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/ProcessState.h"
#include "game/run/GameUtility.h"
#include "tests/engine/TemporaryFolder.h"

namespace Vexalo::Manager {
namespace {

using Engine::LogLevel;
using Engine::Testing::TemporaryFolder;

// Four characters, of which the tuning lists some as unlocked and some as locked.
constexpr const char* CHARACTER_TABLE = R"([
    {"ID": 1, "Name": "一號", "NickName": "甲", "Skill": "S1", "Story": "11$12"},
    {"ID": 2, "Name": "二號", "NickName": "乙", "UnlockCost": 10, "Skill": "S2", "Story": "21"},
    {"ID": 3, "Name": "三號", "NickName": "丙", "Skill": "S3", "Story": "31"},
    {"ID": 4, "Name": "四號", "NickName": "丁", "UnlockCost": 20, "Skill": "S4", "Story": "41"}])";

// Drives PlayerManager::InitPlayerData against a temporary save folder and then looks at the held
// profile, the log and the files on disk. A test first sets up its content with UseContent, or
// leaves the shipped content in place, then writes a saved profile if it needs one, and only then
// calls InitPlayerData. That order matters because the call does its work once and leaves a
// profile already held alone. Characters reduces the result to pairs of id and lock, and
// GameUtility::LoadSavedPlayer gives an independent reading of what reached the disk.
class PlayerManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Application::SetPersistentDataPath(m_data.Path());
        // Tests write ProfileFile directly before InitPlayerData runs, so the folder has to exist
        // by then.
        std::filesystem::create_directories(SaveFolder());
    }
    void TearDown() override { Engine::ProcessState::TearDown(); }

    // Content with its own tuning: the two character lists, the character table above and an empty
    // favorability model.
    void UseContent(const std::string& unlocked, const std::string& locked) {
        std::filesystem::create_directories(m_content.Path() / "tuning");
        std::filesystem::create_directories(m_content.Path() / "tables");
        // The arguments are JSON array texts pasted in unquoted: "[3, 1]" and "[4, 2]" give
        // {"unlockedCharacterIDs": [3, 1], "lockedCharacterIDs": [4, 2]}.
        TemporaryFolder::WriteFile(
            m_content.Path() / "tuning" / "GameProperties.json",
            R"({"unlockedCharacterIDs": )" + unlocked + R"(, "lockedCharacterIDs": )" + locked + "}");
        TemporaryFolder::WriteFile(m_content.Path() / "tables" / "OriginalCharacterData.json", CHARACTER_TABLE);
        TemporaryFolder::WriteFile(m_content.Path() / "tables" / "FavorabilityModelData.json", "[]");
        Engine::Application::SetContentPath(m_content.Path());
    }

    std::filesystem::path SaveFolder() const { return m_data.Path() / "Resources" / "Datas" / "NEW"; }
    std::filesystem::path ProfileFile() const { return SaveFolder() / "PlayerData.txt"; }
    static std::string ReadFile(const std::filesystem::path& path) {
        // Binary mode keeps the bytes as they are on disk, which the comparisons with the original
        // text depend on.
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static Data::PlayerData& Player() {
        Data::PlayerData* player = PlayerManager::Instance().Player();
        // The ASSERT macros of GoogleTest return without a value and so cannot be used in a
        // function that returns a reference. An exception ends the test as a failure instead of
        // dereferencing null.
        if (player == nullptr) throw std::runtime_error("no profile");
        return *player;
    }
    // The characters of the profile as (SourceID, Locked).
    static std::vector<std::pair<int, bool>> Characters() {
        std::vector<std::pair<int, bool>> characters;
        // value() throws if the profile has no character list, so a missing list is not mistaken
        // for an empty one.
        for (const Data::CharacterData& character : Player().CharacterDatas.value()) {
            characters.emplace_back(character.SourceID, character.Locked);
        }
        return characters;
    }

    TemporaryFolder m_data;
    TemporaryFolder m_content;
};

TEST_F(PlayerManagerTest, ANewProfileHoldsTheShippedCharactersAndIsSavedAtOnce) {
    // No profile exists until InitPlayerData has run, so code that asks earlier has to expect
    // null.
    EXPECT_EQ(PlayerManager::Instance().Player(), nullptr);
    PlayerManager::Instance().InitPlayerData();

    const Data::PlayerData& player = Player();
    EXPECT_EQ(Characters(), (std::vector<std::pair<int, bool>>{{1, false}, {2, false}, {3, false}, {4, true}}));
    const Data::CharacterData& first = player.CharacterDatas->front();
    EXPECT_EQ(first.Name, "小雪");
    EXPECT_EQ(first.Skills, (std::vector<std::string>{"冷靜分析", "冷靜分析Ⅱ", "冷靜分析Ⅲ"}));
    EXPECT_EQ(first.StoryIDToOpenState.size(), 3u);
    EXPECT_TRUE(first.StoryIDToOpenState.find("101")->second);
    EXPECT_FALSE(first.StoryIDToOpenState.find("102")->second);
    EXPECT_EQ(player.UID.size(), 36u);
    // The optional is compared with a list, so it has to hold a value: a new profile starts with
    // empty skill lists, not with the unset ones of a default PlayerData.
    EXPECT_EQ(player.TalentSkills, std::vector<std::string>{});
    EXPECT_EQ(player.LernedTalentSkills, std::vector<std::string>{});
    EXPECT_EQ(player.ChannelName, "第一個頻道");

    // This is a separate object read from the file, so the checks on it prove what was written and
    // not just what is held.
    const std::unique_ptr<Data::PlayerData> saved = GameUtility::LoadSavedPlayer();
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->UID, player.UID);
    EXPECT_EQ(saved->CharacterDatas->size(), 4u);

    // Start-up prepares the profile once; a later call leaves the held one alone.
    Data::PlayerData* held = PlayerManager::Instance().Player();
    // Removing the file makes another save visible: if the second call saved again, the file would
    // be back. The pointer comparison shows in the same way that the profile was not rebuilt.
    std::filesystem::remove(ProfileFile());
    PlayerManager::Instance().InitPlayerData();
    EXPECT_EQ(PlayerManager::Instance().Player(), held);
    EXPECT_FALSE(std::filesystem::exists(ProfileFile()));
}

TEST_F(PlayerManagerTest, ANewProfileListsTheUnlockedCharactersFirstEachListInItsOrder) {
    // Both lists run against the order of the table, so the expected 3, 1, 4, 2 can come only from
    // the tuning lists, unlocked before locked.
    UseContent("[3, 1]", "[4, 2]");
    PlayerManager::Instance().InitPlayerData();
    EXPECT_EQ(Characters(), (std::vector<std::pair<int, bool>>{{3, false}, {1, false}, {4, true}, {2, true}}));
}

TEST_F(PlayerManagerTest, ASavedProfileIsKeptAsSavedAndGetsTheCharactersAddedSince) {
    UseContent("[1, 2]", "[3]");
    // Character 9 is no longer listed; character 2 was unlocked in an earlier version and has grown.
    TemporaryFolder::WriteFile(ProfileFile(), R"({"UID":"old","TalentPoint":42,"ArrageA":"Plant","Wall":"Brick",
        "CharacterDatas":[{"SourceID":9,"Name":"九號"},{"SourceID":2,"Level":3,"Locked":true,"Favorability":8}]})");
    PlayerManager::Instance().InitPlayerData();

    // The saved characters keep their places and values, and the missing ones go at the end: 9 and
    // 2 stay, then 1 comes from the unlocked list and 3 from the locked one. Character 2 stays
    // locked although the tuning lists it as unlocked, because the lists apply only to characters
    // being added.
    EXPECT_EQ(Characters(), (std::vector<std::pair<int, bool>>{{9, false}, {2, true}, {1, false}, {3, true}}));
    const Data::PlayerData& player = Player();
    EXPECT_EQ(player.UID, "old");
    EXPECT_EQ(player.TalentPoint, 42);
    EXPECT_EQ(player.ArrageA, "Plant");
    EXPECT_EQ(player.Wall, "Brick");
    EXPECT_EQ((*player.CharacterDatas)[1].Level, 3);
    EXPECT_EQ((*player.CharacterDatas)[1].Favorability(), 8);

    const std::unique_ptr<Data::PlayerData> saved = GameUtility::LoadSavedPlayer();
    ASSERT_NE(saved, nullptr);
    // The file began with two characters, so four in it mean the additions were written back
    // during start-up.
    EXPECT_EQ(saved->CharacterDatas->size(), 4u) << "the completed profile is saved";
}

TEST_F(PlayerManagerTest, ASavedProfileWithEveryCharacterIsNotSavedAgain) {
    UseContent("[1]", "[2]");
    // The spaces are deliberate: the saved form is compact, so even a save of identical data would
    // change the bytes and fail the comparison at the end. The characters also stand in the
    // opposite order to the tuning, which alone must not count as a change.
    const std::string text = R"({ "UID": "u", "CharacterDatas": [ {"SourceID": 2}, {"SourceID": 1} ] })";
    TemporaryFolder::WriteFile(ProfileFile(), text);
    Engine::LogCapture log;
    PlayerManager::Instance().InitPlayerData();
    EXPECT_EQ(Characters().size(), 2u);
    EXPECT_FALSE(log.Contains("Saved:"));
    EXPECT_EQ(ReadFile(ProfileFile()), text);
}

TEST_F(PlayerManagerTest, AnUnreadableProfileIsKeptAsideAndANewOneMade) {
    const struct {
        const char* what;
        const char* text;
    } cases[] = {
        {"not JSON", R"({"UID":"u","TalentPoint":)"},
        {"a wrong type", R"({"UID":"u","TalentPoint":"many"})"},
        {"not an object", R"([{"UID":"u"}])"},
        {"a wrong type deep inside", R"({"CharacterDatas":[{"SourceID":1,"Skills":"S1"}]})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The TearDown at the end of the previous pass reset the process state, so both paths are
        // set again for each case.
        Engine::Application::SetPersistentDataPath(m_data.Path());
        UseContent("[1]", "[]");
        // The copy set aside by the previous case has to go, or the count of two names below would
        // be wrong.
        std::filesystem::remove_all(SaveFolder());
        std::filesystem::create_directories(SaveFolder());
        TemporaryFolder::WriteFile(ProfileFile(), c.text);

        Engine::LogCapture log;
        PlayerManager::Instance().InitPlayerData();
        EXPECT_TRUE(
            log.Contains("[GameUtility] " + ProfileFile().string() + " cannot be read; kept as", LogLevel::Error));
        // In the first two cases the UID can be read before the text goes wrong, so this shows
        // that nothing from a half-read profile is carried over.
        EXPECT_NE(Player().UID, "u");
        EXPECT_EQ(Characters(), (std::vector<std::pair<int, bool>>{{1, false}}));

        std::vector<std::string> names = TemporaryFolder::NamesIn(SaveFolder());
        // The folder holds the new profile and the copy set aside, and no more. It is an ASSERT
        // because the next lines index both names.
        ASSERT_EQ(names.size(), 2u);
        EXPECT_EQ(names[0], "PlayerData.txt");
        // Only the start of the name is checked; what follows "broken-" is left open, and the real
        // name is used to read the copy back.
        EXPECT_EQ(names[1].rfind("PlayerData.txt.broken-", 0), 0u) << names[1];
        EXPECT_EQ(ReadFile(SaveFolder() / names[1]), c.text) << "the unreadable file is kept as it was";
        const std::unique_ptr<Data::PlayerData> saved = GameUtility::LoadSavedPlayer();
        ASSERT_NE(saved, nullptr);
        EXPECT_EQ(saved->UID, Player().UID);
        // InitPlayerData does nothing while a profile is held, so without this reset the second
        // case would test the first one's profile. The fixture's own TearDown runs only after the
        // whole loop.
        Engine::ProcessState::TearDown();
    }
}

TEST_F(PlayerManagerTest, ACharacterTheTableDoesNotHaveIsLeftOutWithAnError) {
    // The table has characters 1 to 4, so 7 is listed without a row. The profile is still made
    // with the others, and the error names the missing id.
    UseContent("[1, 7]", "[]");
    Engine::LogCapture log;
    PlayerManager::Instance().InitPlayerData();
    EXPECT_EQ(Characters(), (std::vector<std::pair<int, bool>>{{1, false}}));
    EXPECT_TRUE(log.Contains("[PlayerManager] The character table has no character 7", LogLevel::Error));
}

}  // namespace
}  // namespace Vexalo::Manager
