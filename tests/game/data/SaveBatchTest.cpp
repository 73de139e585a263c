// The profile and the run saved together: each file still replaced whole, one sync of their folder for both,
// and a failure at any operation leaving each file old or new, never torn.
#include "core/SaveBatch.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "core/GameDataManager.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/ProcessState.h"
#include "game/data/GameData.h"
#include "game/data/PlayerData.h"
#include "tests/engine/FailingFileSystem.h"
#include "tests/engine/TemporaryFolder.h"

namespace Vexalo {
namespace {

using Engine::Testing::FailingFileSystem;
using Engine::Testing::TemporaryFolder;
using OstrelGameCore::Static::GameDataManager;
using OstrelGameCore::Static::SaveBatch;

// Saves a run and a profile inside one SaveBatch and checks the files, the number of folder syncs
// and what the save observer is told. The batch has to be alive before the first SaveData and
// ended after the last, because the folder sync and the reports wait for its end.
// FailingFileSystem plays two parts: a counter of folder syncs in the first test, and a disk that
// fails one chosen operation in the second. The observer adds one line to m_told for each file,
// which lets the tests check order and outcome together.
class SaveBatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Application::SetPersistentDataPath(m_data.Path());
        std::filesystem::create_directories(Folder());
        // The observer captures this fixture and is set before any save, so no report is missed.
        // An empty error text means the file was saved.
        GameDataManager::SetSaveObserver([this](const std::string& file, const std::string& error) {
            m_told.push_back(std::filesystem::path(file).filename().string() + (error.empty() ? " saved" : " failed"));
        });
    }
    void TearDown() override { Engine::ProcessState::TearDown(); }

    std::string Folder() const { return (m_data.Path() / "Resources/Datas/NEW/").string(); }
    static std::string ReadFile(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static Data::GameData RunOnDay(int day) {
        Data::GameData game;
        game.Character = 1;
        game.SetDays(day);
        game.Milestone.emplace();
        return game;
    }
    static Data::PlayerData ProfileWith(int talentPoints) {
        Data::PlayerData player;
        player.UID = "t";
        player.TalentPoint = talentPoints;
        return player;
    }
    // The run on `day` and then the profile, saved together as the day's change saves them.
    bool SaveTogether(int day, int talentPoints) {
        // Both saves join this batch simply because it exists while they run; they are not handed
        // to it. End returns whether the batch came through, which the destructor could not
        // report.
        SaveBatch together;
        GameDataManager::SaveData(RunOnDay(day), Folder());
        GameDataManager::SaveData(ProfileWith(talentPoints), Folder());
        return together.End();
    }

    TemporaryFolder m_data;
    std::vector<std::string> m_told;
};

TEST_F(SaveBatchTest, BothFilesAreReplacedWithOneSyncOfTheirFolderAndToldOfAfterIt) {
    // Nothing is made to fail with these arguments; the object is here to count folder syncs and
    // has to outlive the batch.
    FailingFileSystem count(0, 0, FailingFileSystem::Kind::SyncFolder);
    std::vector<std::string> toldBeforeTheEnd;
    {
        SaveBatch together;
        GameDataManager::SaveData(RunOnDay(4), Folder());
        {
            SaveBatch inner;  // a save that batches its own files joins the batch around it
            GameDataManager::SaveData(ProfileWith(7), Folder());
        }
        EXPECT_EQ(count.Count(), 0) << "the folder waits for the end of the outer batch";
        // A copy is taken while the batch is still open. It has to be empty, since a file reported
        // as saved before the folder sync could still be lost.
        toldBeforeTheEnd = m_told;
        EXPECT_TRUE(together.End());
    }
    // One sync serves two files, and the end of the inner batch added none.
    EXPECT_EQ(count.Count(), 1);
    EXPECT_TRUE(toldBeforeTheEnd.empty());
    EXPECT_EQ(m_told, (std::vector<std::string>{"GameData.txt saved", "PlayerData.txt saved"}));
    EXPECT_NE(ReadFile(Folder() + "GameData.txt").find(R"("Days":4)"), std::string::npos);
    EXPECT_NE(ReadFile(Folder() + "PlayerData.txt").find(R"("TalentPoint":7)"), std::string::npos);

    // Outside a batch each save syncs the folder itself.
    GameDataManager::SaveData(ProfileWith(8), Folder());
    // The counter goes on from the batch's single sync, so a lone save brings it from 1 to 2.
    EXPECT_EQ(count.Count(), 2);
}

TEST_F(SaveBatchTest, EveryOperationFailedInTurnLeavesEachFileOldOrNewWholeAndIsTold) {
    // The old files hold day 3 and 1 point, the new ones day 9 and 2 points, so each file can be
    // told apart as old or new by its content.
    ASSERT_TRUE(SaveTogether(3, 1));
    const std::string oldRun = ReadFile(Folder() + "GameData.txt");
    const std::string oldProfile = ReadFile(Folder() + "PlayerData.txt");

    for (const int error : {EIO, ENOSPC}) {
        // n is declared outside the loop because its final value is checked after it. The loop
        // ends at the first n beyond the last operation, when nothing is left to fail.
        int n = 1;
        for (;; ++n) {
            SCOPED_TRACE(fmt::format("errno {} at operation {}", error, n));
            // Both files go back to the old state on each pass; otherwise a new file left by the
            // previous pass would hide what this one did.
            TemporaryFolder::WriteFile(Folder() + "GameData.txt", oldRun);
            TemporaryFolder::WriteFile(Folder() + "PlayerData.txt", oldProfile);
            m_told.clear();
            int failures = 0;
            std::vector<std::string> failed;
            bool synced = false;
            {
                Engine::LogCapture log;
                // The failing disk lives only in this block, so the files are read back below
                // without injected errors. Its counts are copied out before it goes.
                FailingFileSystem disk(n, error);
                synced = SaveTogether(9, 2);
                failures = disk.Failures();
                failed = disk.Failed();
                // The error has to appear exactly when an operation failed: a silent failure and a
                // false alarm both break this.
                EXPECT_EQ(log.Contains("Can't save", Engine::LogLevel::Error), failures > 0);
            }
            const std::string run = ReadFile(Folder() + "GameData.txt");
            const std::string profile = ReadFile(Folder() + "PlayerData.txt");
            EXPECT_TRUE(run == oldRun || run.find(R"("Days":9)") != std::string::npos) << run;
            EXPECT_TRUE(profile == oldProfile || profile.find(R"("TalentPoint":2)") != std::string::npos) << profile;
            // Just the two saves may remain, so a failed save also has to remove its temporary
            // file.
            EXPECT_EQ(TemporaryFolder::NamesIn(Folder()), (std::vector<std::string>{"GameData.txt", "PlayerData.txt"}));
            ASSERT_EQ(m_told.size(), 2u) << "each file is told of once";
            if (failures == 0) {
                EXPECT_TRUE(synced);
                EXPECT_EQ(m_told, (std::vector<std::string>{"GameData.txt saved", "PlayerData.txt saved"}));
                break;
            }
            // When the folder sync is what failed, both files are reported as failed even though
            // their new content can already be read, because the sync covers both renames.
            if (failed.front().starts_with("sync /")) {
                // The last operation: both files are in place, but neither rename is sure to last a power cut.
                EXPECT_FALSE(synced);
                EXPECT_EQ(m_told, (std::vector<std::string>{"GameData.txt failed", "PlayerData.txt failed"}));
            }
        }
        // Passes 1 to 5 fail the run's operations, 6 to 10 the profile's and 11 the folder sync,
        // so pass 12 is the first without a failure. A change in the steps of a save changes this
        // number.
        EXPECT_EQ(n, 12) << "five operations for each file and one folder sync, then a whole save";
    }
}

}  // namespace
}  // namespace Vexalo
