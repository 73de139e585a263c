// The table store (built-in texts before data files, look-up by id, shared rows) and the save files (written
// form, folders, deletion, unreadable files).
#include "core/GameDataManager.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "core/RecordMembers.h"
#include "core/SavePaths.h"
#include "engine/Application.h"
#include "engine/AtomicFile.h"
#include "engine/Log.h"
#include "engine/ProcessState.h"
#include "tests/engine/FailingFileSystem.h"
#include "tests/engine/TemporaryFolder.h"

namespace OstrelGameCore::Static {
namespace {

using Engine::LogLevel;
using Engine::Testing::TemporaryFolder;

// A table row of the kind the game's tables hold.
struct FilmRow : Interface::IGameData {
    // The full dotted name is what the store prints when this table is asked for before it is
    // loaded.
    static constexpr const char* TYPE_NAME = "Vexalo.Data.FilmRow";
    int ID = 0;
    std::string Title;

    int GetID() const override { return ID; }
    // The member list is built on the first call and shared by every later one. The names given
    // here are the JSON keys.
    static const RecordMembers<FilmRow>& Members() {
        static const auto members = RecordMembers<FilmRow>().Field("ID", &FilmRow::ID).Field("Title", &FilmRow::Title);
        return members;
    }
};

// A second row type, so that tables of different types are kept apart.
struct NewsRow : Interface::IGameData {
    static constexpr const char* TYPE_NAME = "NewsRow";
    int ID = 0;

    int GetID() const override { return ID; }
    static const RecordMembers<NewsRow>& Members() {
        static const auto members = RecordMembers<NewsRow>().Field("ID", &NewsRow::ID);
        return members;
    }
};

// A saved record named like the run record, so its file is "GameData.txt".
struct GameData {
    static constexpr const char* TYPE_NAME = "Vexalo.Data.GameData";
    std::string ChannelName;
    // This default is what a loaded record keeps when its text has no "Days" key.
    int Days = 1;

    // Fields are written in the order they are listed here, so swapping the two would change the
    // saved text the tests compare byte for byte.
    static const RecordMembers<GameData>& Members() {
        static const auto members =
            RecordMembers<GameData>().Field("ChannelName", &GameData::ChannelName).Field("Days", &GameData::Days);
        return members;
    }
};

// Points the application's content and data paths at two temporary folders, so each test starts
// with no tables and no saves. The paths are process-wide, which is why TearDown resets the
// process state, and it does so while both folders still exist.
class GameDataManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(m_content.Path() / "tables");
        // The data folder is there from the start; tests about a missing or blocked one remove it
        // themselves.
        std::filesystem::create_directories(DataFolder());
        Engine::Application::SetContentPath(m_content.Path());
        Engine::Application::SetPersistentDataPath(m_data.Path());
    }
    void TearDown() override { Engine::ProcessState::TearDown(); }

    std::filesystem::path DataFolder() const { return m_data.Path() / "Resources" / "Datas"; }
    // A built-in table is tables/<name>.json under the content folder, while a data file is
    // <name>.txt under the data folder. One name can therefore stand in both places with different
    // rows.
    void WriteBuiltIn(const std::string& name, const std::string& text) const {
        TemporaryFolder::WriteFile(m_content.Path() / "tables" / (name + ".json"), text);
    }
    void WriteDataFile(const std::string& name, const std::string& text) const {
        TemporaryFolder::WriteFile(DataFolder() / (name + ".txt"), text);
    }

    TemporaryFolder m_content;
    TemporaryFolder m_data;
};

TEST_F(GameDataManagerTest, TableTextComesFromTheBuiltInTextBeforeTheDataFile) {
    WriteBuiltIn("Films", R"([{"ID":1,"Title":"built-in"}])");
    WriteDataFile("Films", R"([{"ID":1,"Title":"data file"}])");
    WriteDataFile("News", R"([{"ID":7}])");

    // Given an id, the call loads the table and returns that one row; without one it returns all
    // the rows.
    EXPECT_EQ(GameDataManager::LoadGameData<FilmRow>("Films", 1)->Title, "built-in");
    // With no built-in text the data folder's file is read.
    ASSERT_EQ(GameDataManager::LoadGameData<NewsRow>("News").size(), 1u);
    // No table name is needed here: the row type alone picks the table that was loaded.
    EXPECT_EQ(GameDataManager::GetGameData<NewsRow>(7)->ID, 7);
}

TEST_F(GameDataManagerTest, MissingTableLogsBothPlacesAndStaysUnloaded) {
    Engine::LogCapture log;
    EXPECT_FALSE(GameDataManager::GetJsonString("Missing").has_value());
    const std::string file = m_data.Path().string() + "/Resources/Datas/Missing.txt";
    EXPECT_TRUE(
        log.Contains("Can't find json file at Missing or " + file + " while getting json string.", LogLevel::Error));

    // A failed load must leave the type unloaded, not loaded with zero rows. That difference shows
    // in the look-up below, which logs an error as well as returning null.
    EXPECT_TRUE(GameDataManager::LoadGameData<FilmRow>("Missing").empty());
    EXPECT_FALSE(GameDataManager::IsLoaded<FilmRow>());
    EXPECT_EQ(GameDataManager::GetGameData<FilmRow>(1), nullptr);
    EXPECT_TRUE(log.Contains("Vexalo.Data.FilmRow can't be found, use LoadGameData first", LogLevel::Error));
    // An empty name never reaches the data folder.
    EXPECT_FALSE(GameDataManager::GetJsonString("").has_value());
}

TEST_F(GameDataManagerTest, LookUpTakesTheEarlierRowAndRowsAreShared) {
    // Two rows share ID 1. The array keeps all three rows, and only the look-up by id settles on
    // the earlier one.
    WriteBuiltIn("Films", R"([{"ID":1,"Title":"first"},{"ID":2,"Title":"second"},{"ID":1,"Title":"again"}])");
    std::vector<std::shared_ptr<FilmRow>> rows = GameDataManager::LoadGameData<FilmRow>("Films");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(GameDataManager::GetGameData<FilmRow>(1)->Title, "first");
    {
        // Once the table is loaded, an id it does not have gives null without a log entry, unlike
        // a look-up in a table never loaded.
        Engine::LogCapture log;
        EXPECT_EQ(GameDataManager::GetGameData<FilmRow>(3), nullptr);
        EXPECT_TRUE(log.Entries().empty());
    }

    // The array is the caller's own; the rows are everyone's.
    rows.clear();
    // Clearing the caller's array above must not empty the store. Index 1 holds the row with ID 2,
    // and a change made through it shows in the next look-up because both are the same object.
    const auto again = GameDataManager::GetAllGameData<FilmRow>();
    ASSERT_EQ(again.size(), 3u);
    again[1]->Title = "changed";
    EXPECT_EQ(GameDataManager::GetGameData<FilmRow>(2)->Title, "changed");
    EXPECT_EQ(GameDataManager::GetGameData<FilmRow>(2), again[1]);
    // Another row type has its own table.
    EXPECT_FALSE(GameDataManager::IsLoaded<NewsRow>());
}

TEST_F(GameDataManagerTest, TableIsLoadedOnceUnlessAReloadIsForced) {
    WriteDataFile("Films", R"([{"ID":1,"Title":"old"}])");
    const std::shared_ptr<FilmRow> old = GameDataManager::LoadGameData<FilmRow>("Films", 1);
    WriteDataFile("Films", R"([{"ID":1,"Title":"new"},{"ID":2}])");

    // The same pointer comes back although the file has changed, so the file was not read into new
    // rows. The type of the second argument matters: an int is an id, a bool asks for a reload.
    EXPECT_EQ(GameDataManager::LoadGameData<FilmRow>("Films", 1), old);
    EXPECT_EQ(GameDataManager::LoadGameData<FilmRow>("Films", true).size(), 2u);
    // The reload puts new row objects in the store and does not write into the old ones, so code
    // that wants current values has to look the row up again.
    EXPECT_EQ(GameDataManager::GetGameData<FilmRow>(1)->Title, "new");
    EXPECT_EQ(old->Title, "old");  // a reader holding an old row keeps it
}

TEST_F(GameDataManagerTest, UnreadableTableLogsTheFileAndLoadsNothing) {
    struct Case {
        const char* what;
        const char* text;
    };
    // Each text fails in its own way: the first lacks only the closing bracket after a whole row,
    // the second has text where a number belongs, and the third is valid JSON but a single object
    // where rows are expected.
    const Case cases[] = {
        {"cut short", R"([{"ID":1,"Title":"a"})"},
        {"wrong type", R"([{"ID":"one"}])"},
        {"not an array", R"({"ID":1})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteDataFile("Films", c.text);
        Engine::LogCapture log;
        EXPECT_TRUE(GameDataManager::LoadGameData<FilmRow>("Films").empty());
        EXPECT_FALSE(GameDataManager::IsLoaded<FilmRow>());
        EXPECT_TRUE(log.Contains((DataFolder() / "Films.txt").string(), LogLevel::Error));
        // The unreadable file must keep its bytes, so a failed load neither rewrites it nor moves
        // it away.
        EXPECT_EQ(Engine::AtomicFile::Read(DataFolder() / "Films.txt"), c.text);
    }

    // A forced reload that fails keeps the rows that were loaded.
    WriteDataFile("Films", R"([{"ID":1,"Title":"good"}])");
    GameDataManager::LoadGameData<FilmRow>("Films");
    WriteDataFile("Films", "[");
    Engine::LogCapture log;
    // With both an id and the reload flag, the row is looked up after the failed reload and still
    // comes from the earlier load. The error is logged all the same.
    EXPECT_EQ(GameDataManager::LoadGameData<FilmRow>("Films", 1, true)->Title, "good");
    EXPECT_TRUE(log.Contains((DataFolder() / "Films.txt").string(), LogLevel::Error));
}

TEST_F(GameDataManagerTest, FileNamesFollowTheTypeName) {
    struct Case {
        const char* typeName;
        const char* fileName;
    };
    // The file name is what follows the last dot or plus sign, without a closing "[]". So
    // "Vexalo.Data.Const+ConstData[]" becomes "ConstData[]", then "ConstData", then
    // "ConstData.txt".
    const Case cases[] = {
        {"GameData", "GameData.txt"},
        {"Vexalo.Data.GameData", "GameData.txt"},
        {"Vexalo.Data.PlayerData[]", "PlayerData.txt"},
        {"Const+ConstData", "ConstData.txt"},
        {"Vexalo.Data.Const+ConstData[]", "ConstData.txt"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GameDataManager::FileNameOf(c.typeName), c.fileName) << c.typeName;
    }

    const std::string folder = m_data.Path().string() + "/Resources/Datas/";
    EXPECT_EQ(GameDataManager::GetDefaultDataPath(), folder);
    EXPECT_EQ(GameDataManager::GetDefaultDataPath<GameData>(), folder + "GameData.txt");
    // A list of records shares the file of a single record, so saving one form replaces the other.
    EXPECT_EQ(GameDataManager::GetDefaultDataPath<std::vector<GameData>>(), folder + "GameData.txt");
    EXPECT_EQ(SavePaths::GetNewSavePath(), folder + "NEW/");
    EXPECT_EQ(SavePaths::GetNewSaveFilePath<GameData>(), folder + "NEW/GameData.txt");
    EXPECT_EQ(SavePaths::GetOldSaveFilePath<GameData>(), folder + "GameData.txt");
}

TEST_F(GameDataManagerTest, SaveWritesOneRecordAsAnObjectAndSeveralAsAnArrayInAscii) {
    const GameData mine{"<b>小明的頻道</b>", 3};
    const GameData other{"tab\there \"quoted\"", 12};
    const std::string mineText = R"({"ChannelName":"\u003Cb>\u5C0F\u660E\u7684\u983B\u9053\u003C/b>","Days":3})";
    const std::filesystem::path file = DataFolder() / "GameData.txt";

    Engine::LogCapture log;
    // A list of one is written as a bare object, without brackets, just like a single record.
    ASSERT_TRUE(GameDataManager::SaveData(std::vector<GameData>{mine}));
    EXPECT_EQ(Engine::AtomicFile::Read(file), mineText);
    EXPECT_TRUE(log.Contains("Saved:" + GameDataManager::GetDefaultDataPath(), LogLevel::Info));

    // This folder is passed without a closing slash, while GetDefaultDataPath ends in one; both
    // must lead to the same file.
    ASSERT_TRUE(GameDataManager::SaveData(std::vector<GameData>{mine, other}, DataFolder().string()));
    EXPECT_EQ(Engine::AtomicFile::Read(file), "[" + mineText + R"(,{"ChannelName":"tab\there \"quoted\"","Days":12}])");

    // Each form reads back as what was saved.
    const auto both = GameDataManager::LoadJsonData<std::vector<GameData>>();
    ASSERT_NE(both, nullptr);
    ASSERT_EQ(both->size(), 2u);
    EXPECT_EQ((*both)[0].ChannelName, mine.ChannelName);
    EXPECT_EQ((*both)[1].ChannelName, other.ChannelName);
    ASSERT_TRUE(GameDataManager::SaveData(mine));
    const auto one = GameDataManager::LoadJsonData<GameData>();
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->ChannelName, mine.ChannelName);
    EXPECT_EQ(one->Days, 3);
}

TEST_F(GameDataManagerTest, SavingIntoTheMissingNewFolderCreatesIt) {
    // Removes the parents as well, so the save has to create Resources, Datas and NEW.
    std::filesystem::remove_all(m_data.Path() / "Resources");
    ASSERT_TRUE(GameDataManager::SaveData(GameData{"channel", 5}, SavePaths::GetNewSavePath()));

    // Saving takes a folder and adds the file name from the type, while loading takes the path of
    // the file itself.
    const auto saved = GameDataManager::LoadJsonData<GameData>(SavePaths::GetNewSaveFilePath<GameData>());
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->Days, 5);
    // Only the new place was written, and nothing was left beside the file.
    EXPECT_EQ(GameDataManager::LoadJsonData<GameData>(), nullptr);
    // Comparing the whole list of names also catches a temporary file left over from the save.
    EXPECT_EQ(TemporaryFolder::NamesIn(DataFolder() / "NEW"), std::vector<std::string>{"GameData.txt"});
}

TEST_F(GameDataManagerTest, FailedSaveIsLoggedAndNotReportedAsSaved) {
    // A file where the folder should be cannot be written through.
    std::filesystem::remove_all(m_data.Path() / "Resources");
    // With a plain file called Resources, no folder can be created below it, so the save fails
    // whatever rights the test runs with.
    TemporaryFolder::WriteFile(m_data.Path() / "Resources", "in the way");

    Engine::LogCapture log;
    EXPECT_FALSE(GameDataManager::SaveData(GameData{}));
    EXPECT_TRUE(log.Contains("GameData.txt", LogLevel::Error));
    // The success line must come only after a write that worked, or the log would claim a save
    // that does not exist.
    EXPECT_FALSE(log.Contains("Saved:"));
    EXPECT_FALSE(GameDataManager::SaveData(std::vector<GameData>{}));
}

// Where asked, saving the bytes the file was last given is not written again while the file still holds them.
// Regression guard: whatever was done to the file behind the game's back since, the same save again leaves the
// file holding it, and each save is told as saved.
TEST_F(GameDataManagerTest, TheSameSaveAgainPutsBackAFileChangedBehindTheGamesBack) {
    GameDataManager::KeepUnchangedSaves(true);
    const std::filesystem::path file = DataFolder() / "GameData.txt";
    const std::string text = R"({"ChannelName":"channel","Days":4})";
    // Opened for reading and writing without truncation, the file stays the same one and only its
    // bytes change. With "Days" going from 4 to 9 the length stays equal too, so comparing sizes
    // would not notice the edit.
    const auto overwrite = [&file](const std::string& bytes) {
        std::fstream in(file, std::ios::in | std::ios::out | std::ios::binary);
        in.seekp(0);
        in << bytes;
    };
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"left alone", [] {}},
        {"edited in place to the same length", [&] { overwrite(R"({"ChannelName":"channel","Days":9})"); }},
        {"grown", [&] { std::ofstream(file, std::ios::app) << " "; }},
        {"cut short", [&] { std::filesystem::resize_file(file, 10); }},
        {"removed", [&] { std::filesystem::remove(file); }},
        {"replaced by a folder",
         [&] {
             std::filesystem::remove(file);
             // The inner folder keeps this one from being empty, so it cannot be cleared away by a
             // plain remove.
             std::filesystem::create_directories(file / "inside");
         }},
        {"replaced by a link to another file",
         [&] {
             // The link's target holds exactly the saved text, so reading through the link finds
             // the right bytes. Only a look at the link itself shows that the save is no longer a
             // file of its own.
             TemporaryFolder::WriteFile(DataFolder() / "other.txt", text);
             std::filesystem::remove(file);
             std::filesystem::create_symlink(DataFolder() / "other.txt", file);
         }},
    };
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        // Saves first so that the store has just written or confirmed these bytes, then the change
        // is made, and the same save is asked for again.
        ASSERT_TRUE(GameDataManager::SaveData(GameData{"channel", 4}));
        change();
        Engine::LogCapture log;
        ASSERT_TRUE(GameDataManager::SaveData(GameData{"channel", 4}));
        EXPECT_TRUE(log.Contains("Saved:", LogLevel::Info));
        // symlink_status does not follow links, so a link left in place fails here even though its
        // target is a regular file.
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(file)));
        EXPECT_EQ(Engine::AtomicFile::Read(file), text);
    }
}

// A save whose folder could not be synced may not survive a power cut, so the same save again is written
// and synced rather than taken as already made.
TEST_F(GameDataManagerTest, TheSameSaveAgainIsWrittenAfterItsFolderCouldNotBeSynced) {
    using Engine::Testing::FailingFileSystem;
    GameDataManager::KeepUnchangedSaves(true);
    {
        Engine::LogCapture log;
        // Makes a folder sync fail with EIO. The block ends its life before the counting one below
        // is made.
        FailingFileSystem disk(1, EIO, FailingFileSystem::Kind::SyncFolder);
        GameDataManager::BeginSaveBatch();
        // Inside a batch the save itself still reports success, and the failed sync shows only in
        // what EndSaveBatch returns. A caller that ignores that result would miss it.
        ASSERT_TRUE(GameDataManager::SaveData(GameData{"channel", 4}));
        EXPECT_FALSE(GameDataManager::EndSaveBatch());
    }
    // With zeros no call is made to fail, and the object only counts folder syncs. The count tells
    // a real write from a skipped one: it goes to 1 for the repeated save and stays at 1 for the
    // next.
    FailingFileSystem counted(0, 0, FailingFileSystem::Kind::SyncFolder);
    ASSERT_TRUE(GameDataManager::SaveData(GameData{"channel", 4}));
    EXPECT_EQ(counted.Count(), 1);
    // Now that it is whole on disk, it is not written again.
    ASSERT_TRUE(GameDataManager::SaveData(GameData{"channel", 4}));
    EXPECT_EQ(counted.Count(), 1);
}

TEST_F(GameDataManagerTest, LoadingASaveGivesNullWhenMissingOrUnreadable) {
    {
        Engine::LogCapture log;
        EXPECT_EQ(GameDataManager::LoadJsonData<GameData>(), nullptr);
        EXPECT_TRUE(log.Entries().empty());  // nothing saved yet is not a fault
    }

    const std::filesystem::path file = DataFolder() / "GameData.txt";
    // A text that breaks off after a key, a word where a number belongs, and an array with
    // something other than a record in it. Each must give null, an error naming the file, and
    // untouched bytes.
    for (const char* text : {R"({"ChannelName":"a","Days":)", R"({"Days":"three"})", "[1]"}) {
        SCOPED_TRACE(text);
        TemporaryFolder::WriteFile(file, text);
        Engine::LogCapture log;
        EXPECT_EQ(GameDataManager::LoadJsonData<GameData>(), nullptr);
        EXPECT_TRUE(log.Contains(file.string(), LogLevel::Error));
        EXPECT_EQ(Engine::AtomicFile::Read(file), text);
    }

    // Unknown keys are skipped and missing ones keep the record's own values.
    TemporaryFolder::WriteFile(file, R"({"Unknown":[1,{"a":2}],"ChannelName":"\u5C0F"})");
    // A loaded record starts from its defaults and takes only the keys it knows: the name comes
    // from the text, and Days stays at 1.
    const auto record = GameDataManager::LoadJsonData<GameData>(file.string());
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->ChannelName, "小");
    EXPECT_EQ(record->Days, 1);
}

TEST_F(GameDataManagerTest, DeletingWithNoPathRemovesOnlyTheOldSave) {
    // Both places get a save, so the test can tell which of them a deletion without a path
    // reaches.
    GameDataManager::SaveData(GameData{});
    GameDataManager::SaveData(GameData{}, SavePaths::GetNewSavePath());
    const std::string oldFile = SavePaths::GetOldSaveFilePath<GameData>();

    Engine::LogCapture log;
    EXPECT_TRUE(GameDataManager::DeleteJsonData<GameData>());
    EXPECT_TRUE(log.Contains("Json Data Deleted: " + oldFile, LogLevel::Info));
    EXPECT_FALSE(std::filesystem::exists(oldFile));
    EXPECT_TRUE(std::filesystem::exists(SavePaths::GetNewSaveFilePath<GameData>()));

    // The old file is already gone, so there is nothing to delete and the answer is false, even
    // though the new save still exists. That one goes only when its path is given.
    EXPECT_FALSE(GameDataManager::DeleteJsonData<GameData>());
    EXPECT_TRUE(GameDataManager::DeleteJsonData<GameData>(SavePaths::GetNewSaveFilePath<GameData>()));
}

}  // namespace
}  // namespace OstrelGameCore::Static
