// Saves on a hostile disk: what is not a file at a save's place, a disk that will not give a good save, the
// temporary files of interrupted saves, and every operation of saving failed in turn.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/ProcessState.h"
#include "game/data/PlayerManager.h"
#include "game/run/GameUtility.h"
#include "tests/engine/FailingFileSystem.h"
#include "tests/engine/TemporaryFolder.h"

namespace Vexalo {
namespace {

using Engine::Testing::FailingFileSystem;
using Engine::Testing::TemporaryFolder;

class SaveFaultsTest : public ::testing::Test {
protected:
    void SetUp() override { UseDataFolder(); }
    void TearDown() override { Engine::ProcessState::TearDown(); }

    void UseDataFolder() {
        Engine::Application::SetPersistentDataPath(m_data.Path());
        std::filesystem::create_directories(SaveFolder());
    }
    std::filesystem::path SaveFolder() const { return m_data.Path() / "Resources" / "Datas" / "NEW"; }
    std::filesystem::path ProfileFile() const { return SaveFolder() / "PlayerData.txt"; }
    std::filesystem::path RunFile() const { return SaveFolder() / "GameData.txt"; }
    static std::string ReadFile(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static Data::PlayerData* Player() { return Manager::PlayerManager::Instance().Player(); }
    static Data::GameData RunOnDay(int day) {
        Data::GameData game;
        game.Character = 1;
        game.SetDays(day);
        game.Milestone.emplace();
        return game;
    }
    // The names in the save folder that start with `prefix`.
    std::vector<std::string> Named(const std::string& prefix) const {
        std::vector<std::string> names;
        for (const std::string& name : TemporaryFolder::NamesIn(SaveFolder())) {
            if (name.starts_with(prefix)) names.push_back(name);
        }
        return names;
    }

    TemporaryFolder m_data;
};

// The things that can stand at a save's place and are not files.
const std::vector<std::pair<const char*, std::function<void(const std::filesystem::path&)>>> NOT_FILES = {
    {"a folder", [](const std::filesystem::path& path) { std::filesystem::create_directories(path / "inside"); }},
    {"a fifo", [](const std::filesystem::path& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); }},
    {"a dangling link",
     [](const std::filesystem::path& path) { std::filesystem::create_symlink(path.parent_path() / "gone", path); }},
};

// Regression: a folder, fifo or dangling link at a save's place made every later save fail.
TEST_F(SaveFaultsTest, WhatIsNotAFileAtASavesPlaceIsMovedAsideAndSavingGoesOn) {
    for (const auto& [what, make] : NOT_FILES) {
        SCOPED_TRACE(what);
        std::filesystem::remove_all(SaveFolder());
        std::filesystem::create_directories(SaveFolder());

        Engine::LogCapture log;
        make(ProfileFile());
        Manager::PlayerManager::Instance().InitPlayerData();
        EXPECT_TRUE(log.Contains(ProfileFile().string() + ": it is not a file", Engine::LogLevel::Error));
        ASSERT_NE(Player(), nullptr);
        EXPECT_TRUE(std::filesystem::is_regular_file(ProfileFile())) << "the new profile is saved";
        EXPECT_EQ(Named("PlayerData.txt.broken-").size(), 1u);

        // At start-up, and in the middle of a session when the file has been replaced.
        make(RunFile());
        EXPECT_EQ(GameUtility::LoadSavedGame(), nullptr);
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(RunFile())));
        make(RunFile());
        EXPECT_TRUE(GameUtility::SaveGame(RunOnDay(4)));
        const std::unique_ptr<Data::GameData> saved = GameUtility::LoadSavedGame();
        ASSERT_NE(saved, nullptr);
        EXPECT_EQ(saved->Days(), 4);
        EXPECT_EQ(Named("GameData.txt.broken-").size(), 2u);
        EXPECT_TRUE(log.Contains(RunFile().string() + ": it is not a file", Engine::LogLevel::Error));
        Engine::ProcessState::TearDown();
        UseDataFolder();
    }
}

// Regression: one EIO on opening a good profile set it aside and started a fresh profile over it.
TEST_F(SaveFaultsTest, AProfileTheDiskWillNotGiveIsTriedAgainAndNeverReplaced) {
    const std::string mine = R"({"UID":"mine","TalentPoint":42,"CharacterDatas":[]})";
    TemporaryFolder::WriteFile(ProfileFile(), mine);
    {
        FailingFileSystem disk(1, EIO, FailingFileSystem::Kind::Open);
        Manager::PlayerManager::Instance().InitPlayerData();
        ASSERT_NE(Player(), nullptr) << "a passing error is tried again";
        EXPECT_EQ(Player()->UID, "mine");
    }
    Engine::ProcessState::TearDown();
    UseDataFolder();
    TemporaryFolder::WriteFile(ProfileFile(), mine);

    {
        FailingFileSystem disk(1, EIO, FailingFileSystem::Kind::Read, 1000000);
        Engine::LogCapture log;
        Manager::PlayerManager::Instance().InitPlayerData();
        EXPECT_EQ(Player(), nullptr) << "no new profile is made over one that may be whole";
        GameUtility::SaveAll();
        Manager::PlayerManager::Instance().InitPlayerData();
        EXPECT_EQ(Player(), nullptr);
        EXPECT_FALSE(log.Contains("Saved:"));
        EXPECT_TRUE(log.Contains("cannot be read now", Engine::LogLevel::Error));
    }
    EXPECT_EQ(TemporaryFolder::NamesIn(SaveFolder()), std::vector<std::string>{"PlayerData.txt"});
    EXPECT_EQ(ReadFile(ProfileFile()), mine);

    Manager::PlayerManager::Instance().InitPlayerData();
    ASSERT_NE(Player(), nullptr) << "read once the disk gives it";
    EXPECT_EQ(Player()->TalentPoint, 42);
}

// Regression: temporary files of saves killed midway were left in the save folder for good.
TEST_F(SaveFaultsTest, StartUpRemovesTheTemporaryFilesOfInterruptedSaves) {
    TemporaryFolder::WriteFile(SaveFolder() / ".PlayerData.txt.tmp-999999999-0", "half a profile");
    TemporaryFolder::WriteFile(SaveFolder() / ".GameData.txt.tmp-999999999-1", "half a run");
    TemporaryFolder::WriteFile(m_data.Path() / ".settings.json.tmp-999999999-2", "half the settings");
    Manager::PlayerManager::Instance().InitPlayerData();
    EXPECT_EQ(TemporaryFolder::NamesIn(SaveFolder()), std::vector<std::string>{"PlayerData.txt"});
    EXPECT_EQ(TemporaryFolder::NamesIn(m_data.Path()), std::vector<std::string>{"Resources"});
}

// Every operation of saving a new run and the profile that says it is playing, failed in turn with each errno,
// as starting a run saves them: after each failure both files load whole, each the old one or the new, and a
// profile that says a run is playing has the new run beside it, never the ended one before it.
TEST_F(SaveFaultsTest, EverySaveOperationFailedInTurnLeavesTheOldFilesOrTheNewWhole) {
    // The old files: a profile with no run playing beside the run that ended, on day 3.
    Manager::PlayerManager::Instance().InitPlayerData();
    ASSERT_NE(Player(), nullptr);
    Player()->TalentPoint = 1;
    ASSERT_TRUE(GameUtility::SaveGame(RunOnDay(3)));
    GameUtility::SavePlayer();
    const std::string oldRun = ReadFile(RunFile());
    const std::string oldProfile = ReadFile(ProfileFile());
    // A new run made on day 9 and the profile changed with it, saved as a run's start saves them.
    const auto startRun = [] {
        GameUtility::NewRunMade();
        Player()->TalentPoint = 2;
        Player()->IsPlaying = true;
        GameUtility::SaveGame(RunOnDay(9));
        GameUtility::SavePlayer();
    };
    const auto fromOldFiles = [&] {
        Engine::ProcessState::TearDown();
        UseDataFolder();
        TemporaryFolder::WriteFile(RunFile(), oldRun);
        TemporaryFolder::WriteFile(ProfileFile(), oldProfile);
        Manager::PlayerManager::Instance().InitPlayerData();
    };

    for (const int error : {EIO, ENOSPC}) {
        int n = 1;
        for (;; ++n) {
            SCOPED_TRACE(fmt::format("errno {} at operation {}", error, n));
            fromOldFiles();
            int failures = 0;
            {
                Engine::LogCapture log;
                FailingFileSystem disk(n, error);
                startRun();
                failures = disk.Failures();
                EXPECT_EQ(log.Contains("Can't save", Engine::LogLevel::Error), failures > 0);
            }
            // Read back as the next start reads them.
            Engine::ProcessState::TearDown();
            UseDataFolder();
            const std::string run = ReadFile(RunFile());
            EXPECT_TRUE(run == oldRun || run.find(R"("Days":9)") != std::string::npos) << run;
            EXPECT_EQ(TemporaryFolder::NamesIn(SaveFolder()),
                      (std::vector<std::string>{"GameData.txt", "PlayerData.txt"}));
            const std::unique_ptr<Data::GameData> game = GameUtility::LoadSavedGame();
            const std::unique_ptr<Data::PlayerData> player = GameUtility::LoadSavedPlayer();
            ASSERT_NE(game, nullptr);
            ASSERT_NE(player, nullptr);
            EXPECT_EQ(game->Days(), run == oldRun ? 3 : 9);
            EXPECT_TRUE(ReadFile(ProfileFile()) == oldProfile || player->TalentPoint == 2);
            if (player->IsPlaying) {
                EXPECT_EQ(game->Days(), 9) << "the profile's run is the new one";
            }
            if (failures == 0) {
                EXPECT_EQ(game->Days(), 9);
                EXPECT_TRUE(player->IsPlaying);
                break;
            }
        }
        EXPECT_EQ(n, 13) << "six operations for each file, then a whole save";
    }
}

}  // namespace
}  // namespace Vexalo
