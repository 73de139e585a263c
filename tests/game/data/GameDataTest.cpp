// The run record: its setters' clamps, the status values scripted content reads, and its saved form.
#include "game/data/GameData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Barrier.h"
#include "engine/Log.h"
#include "engine/ProcessState.h"
#include "game/data/PlayerManager.h"
#include "game/run/GameUtility.h"
#include "tests/engine/TemporaryFolder.h"

namespace Vexalo::Data {
namespace {

using Engine::Testing::TemporaryFolder;

// Saves go to a temporary folder set before each test, so no test reads a run left by another.
class GameDataTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Application::SetPersistentDataPath(m_data.Path()); }
    void TearDown() override { Engine::ProcessState::TearDown(); }

    std::filesystem::path SaveFolder() const { return m_data.Path() / "Resources" / "Datas" / "NEW"; }
    static std::string ReadFile(const std::filesystem::path& path) {
        // Binary mode keeps the bytes as they are on disk, which the exact comparisons of the
        // saved text need.
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // A run in the middle of play, with every kind of member filled in.
    static GameData KnownRun() {
        GameData game;
        // The day is set before the subscribers, since setting it on a run with none gives it one;
        // the 4321 set afterwards then stands.
        game.SetDays(12);
        game.SetTempAddCurrentStageEndDay(2);
        game.SetMoney(-350);
        game.SetSubs(4321);
        game.SetFilmQuota(1);
        game.Character = 3;
        game.Loyalty = 95;
        game.Milestone = std::vector<GameData::MilestoneRecordData>{{"FirstUpload", 2, false}};
        // The Chinese text here and the angle brackets in the tag below exercise the escaping in
        // the saved form. UploadedFilmDatas and TempAddStageIndex keep their defaults, and so
        // appear as null and -1.
        game.TempSkills = {"元氣滿滿"};
        game.Tags = {"<collab>"};
        game.UploadDaysAgo = 1;
        game.ContinuousUploadDays = 4;
        game.SelectedFilmBudgetLimitItemIndex = 2;
        game.MailEventID = 7;
        WaitingFilmData film;
        film.Title = "深夜吃宵夜";
        film.Type = "美食探店";
        film.RemainingDays = -1;
        film.OriginalSubCount = 120;
        film.CurrentSubCount = 150;
        film.GreenArrowNum = 1;
        game.WaitingFilmDatas = std::vector<WaitingFilmData>{film};
        return game;
    }

    TemporaryFolder m_data;
};

TEST_F(GameDataTest, SettersClampWhatCannotBeNegativeAndKeepMoneyAsGiven) {
    GameData game;
    game.SetSubs(-5);
    game.SetFilmQuota(-1);
    game.SetTempAddCurrentStageEndDay(-3);
    game.SetMoney(-200);
    EXPECT_EQ(game.Subs(), 0);
    EXPECT_EQ(game.FilmQuota(), 0);
    EXPECT_EQ(game.TempAddCurrentStageEndDay(), 0);
    EXPECT_EQ(game.Money(), -200);

    // Allowed values go through unchanged, so the clamps act only on what is below zero.
    game.SetSubs(40);
    game.SetFilmQuota(2);
    game.SetTempAddCurrentStageEndDay(3);
    EXPECT_EQ(game.Subs(), 40);
    EXPECT_EQ(game.FilmQuota(), 2);
    EXPECT_EQ(game.TempAddCurrentStageEndDay(), 3);
}

TEST_F(GameDataTest, SettingTheDayGivesARunWithoutSubscribersItsFirst) {
    // A new run sets the day before its starting subscribers: the day lifts 0 to 1, the subscribers follow.
    GameData game;
    game.SetDays(1);
    EXPECT_EQ(game.Subs(), 1);
    game.SetSubs(351);
    EXPECT_EQ(game.Subs(), 351);

    // The lift applies only while the count is 0, so a later day does not set 351 back to 1.
    game.SetDays(2);
    EXPECT_EQ(game.Subs(), 351) << "a run with subscribers keeps them";
}

TEST_F(GameDataTest, StatusValuesNameTheRunsValues) {
    const GameData game = KnownRun();
    const struct {
        GameData::StatusType type;
        int expected;
    } cases[] = {
        {GameData::StatusType::Subs, 4321},
        {GameData::StatusType::FilmQuota, 1},
        {GameData::StatusType::Loyalty, 95},
        {GameData::StatusType::Money, -350},
        {GameData::StatusType::Days, 12},
        {GameData::StatusType::UploadDaysAgo, 1},
        {GameData::StatusType::ContinuousUploadDays, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        EXPECT_EQ(game.GetStatusValue(c.type), c.expected);
    }
}

TEST_F(GameDataTest, CharacterLevelIsThatOfTheProfilesRecordOfTheRunsCharacter) {
    std::filesystem::create_directories(SaveFolder());
    // The record is found by SourceID, not by position: character 3 is the second entry, and its
    // Level is 4. The file has to be in place before InitPlayerData reads the profile.
    TemporaryFolder::WriteFile(SaveFolder() / "PlayerData.txt",
                               R"({"CharacterDatas":[{"Level":2,"SourceID":1},{"Level":4,"SourceID":3}]})");
    Manager::PlayerManager::Instance().InitPlayerData();

    GameData game = KnownRun();
    EXPECT_EQ(game.GetStatusValue(GameData::StatusType::CharacterLevel), 4);

    // A character the profile lacks gives level 0 and an error in the log instead of an exception.
    game.Character = 9;
    Engine::LogCapture log;
    EXPECT_EQ(game.GetStatusValue(GameData::StatusType::CharacterLevel), 0);
    EXPECT_TRUE(log.Contains("the profile has no character 9", Engine::LogLevel::Error));
}

TEST_F(GameDataTest, AStatusOutsideTheListIsAProgrammingError) {
    const GameData game;
    for (const int value : {9, -1}) {
        try {
            game.GetStatusValue(static_cast<GameData::StatusType>(value));
            // Reached only if the call returned without throwing. An exception of another type is
            // not caught here and fails the test too.
            ADD_FAILURE() << value << " gave a value";
        } catch (const Engine::NotImplementedError& error) {
            EXPECT_NE(std::string(error.what()).find(std::to_string(value)), std::string::npos) << error.what();
        }
    }
}

TEST_F(GameDataTest, SavedFormIsCompactInDeclaredOrderWithListsNeverGivenAsNull) {
    ASSERT_TRUE(GameUtility::SaveGame(KnownRun()));
    EXPECT_EQ(ReadFile(SaveFolder() / "GameData.txt"),
              R"({"Days":12,"TempAddCurrentStageEndDay":2,"Money":-350,"Subs":4321,"FilmQuota":1,"Character":3,)"
              R"("Loyalty":95,"Milestone":[{"milestoneUID":"FirstUpload","achivedDay":2,"visable":false}],)"
              R"("TempSkills":["\u5143\u6C23\u6EFF\u6EFF"],"Tags":["\u003Ccollab>"],"UploadDaysAgo":1,)"
              R"("ContinuousUploadDays":4,"SelectedFilmBudgetLimitItemIndex":2,"MailEventID":7,)"
              R"("WaitingFilmDatas":[{"Title":"\u6DF1\u591C\u5403\u5BB5\u591C","Type":"\u7F8E\u98DF\u63A2\u5E97",)"
              R"("RemainingDays":-1,"OriginalSubCount":120,"CurrentSubCount":150,"GreenArrowNum":1,)"
              R"("RedArrowNumber":0,"SubTextColor":"#6ba0f9"}],"UploadedFilmDatas":null,"TempAddStageIndex":-1})");

    // The second save replaces the first file. In a default run, optional lists that were never
    // set are written as null, while the plain lists TempSkills and Tags are written as [].
    ASSERT_TRUE(GameUtility::SaveGame(GameData()));
    EXPECT_EQ(ReadFile(SaveFolder() / "GameData.txt"),
              R"({"Days":0,"TempAddCurrentStageEndDay":0,"Money":0,"Subs":0,"FilmQuota":0,"Character":-1,)"
              R"("Loyalty":100,"Milestone":null,"TempSkills":[],"Tags":[],"UploadDaysAgo":0,)"
              R"("ContinuousUploadDays":0,"SelectedFilmBudgetLimitItemIndex":0,"MailEventID":-1,)"
              R"("WaitingFilmDatas":null,"UploadedFilmDatas":null,"TempAddStageIndex":-1})");
}

TEST_F(GameDataTest, ASavedRunReadsBackToTheSameText) {
    ASSERT_TRUE(GameUtility::SaveGame(KnownRun()));
    // The first text must be read before the second save, which writes to the same file. Comparing
    // texts covers every saved member without a comparison of the records themselves.
    const std::string written = ReadFile(SaveFolder() / "GameData.txt");
    const std::unique_ptr<GameData> loaded = GameUtility::LoadSavedGame();
    ASSERT_NE(loaded, nullptr);
    ASSERT_TRUE(GameUtility::SaveGame(*loaded));
    EXPECT_EQ(ReadFile(SaveFolder() / "GameData.txt"), written);
}

TEST_F(GameDataTest, ReadingSkipsUnknownKeysKeepsDefaultsAndGoesThroughTheSetters) {
    std::filesystem::create_directories(SaveFolder());
    // Version, Extra and Shiny are not members of the record, and one of them holds a nested
    // object, so skipping has to pass over whole values. Subs is absent on purpose, to show what
    // the day setter does to it.
    TemporaryFolder::WriteFile(SaveFolder() / "GameData.txt",
                               R"({"Days":5,"Version":3,"FilmQuota":-2,"Extra":{"a":[1,2]},"Character":2,)"
                               R"("WaitingFilmDatas":[{"Title":"A","Shiny":true}]})");
    const std::unique_ptr<GameData> game = GameUtility::LoadSavedGame();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->Days(), 5);
    EXPECT_EQ(game->Subs(), 1) << "the day setter lifts a missing subscriber count";
    EXPECT_EQ(game->FilmQuota(), 0) << "the quota setter clamps while loading";
    EXPECT_EQ(game->Character, 2);
    EXPECT_EQ(game->Loyalty, 100);
    EXPECT_EQ(game->MailEventID, -1);
    // A list missing from the file stays unset, which is different from being present and empty.
    EXPECT_FALSE(game->Milestone.has_value());
    EXPECT_FALSE(game->UploadedFilmDatas.has_value());
    ASSERT_TRUE(game->WaitingFilmDatas.has_value());
    ASSERT_EQ(game->WaitingFilmDatas->size(), 1u);
    EXPECT_EQ(game->WaitingFilmDatas->front().Title, "A");
    EXPECT_EQ(game->WaitingFilmDatas->front().SubTextColor, "#6ba0f9");
}

TEST_F(GameDataTest, AnUnreadableRunIsKeptAsideAndReadsAsNothingSaved) {
    std::filesystem::create_directories(SaveFolder());
    // The file is valid JSON, but the day is a text where a number belongs; that alone makes the
    // whole run unreadable.
    TemporaryFolder::WriteFile(SaveFolder() / "GameData.txt", R"({"Days":"three"})");
    Engine::LogCapture log;
    EXPECT_EQ(GameUtility::LoadSavedGame(), nullptr);
    EXPECT_TRUE(log.Contains("Days: expected a number", Engine::LogLevel::Error));
    const std::vector<std::string> names = TemporaryFolder::NamesIn(SaveFolder());
    // Exactly one file remains, so the broken save was moved to its new name rather than copied,
    // and the next load does not meet it again.
    ASSERT_EQ(names.size(), 1u);
    // Searching backwards from position 0 can match only at the very start, so this tests the
    // prefix and leaves the rest of the name open.
    EXPECT_EQ(names.front().rfind("GameData.txt.broken-", 0), 0u) << names.front();
}

}  // namespace
}  // namespace Vexalo::Data
