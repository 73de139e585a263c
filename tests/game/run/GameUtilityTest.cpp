// Saving the records to their files, and the connection check every advert request and start-up makes.
#include "game/run/GameUtility.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/ProcessState.h"
#include "engine/Settings.h"
#include "game/data/PlayerManager.h"
#include "tests/engine/TemporaryFolder.h"

namespace Vexalo {
namespace {

using Engine::Testing::TemporaryFolder;

// Needs no session or scene: saving and the connection check work with just a data folder and the
// settings.
class GameUtilityTest : public ::testing::Test {
protected:
    // Points saving at a temporary folder, so the tests cannot touch a real profile. TearDown
    // resets the process state for the next test.
    void SetUp() override { Engine::Application::SetPersistentDataPath(m_data.Path()); }
    void TearDown() override { Engine::ProcessState::TearDown(); }

    std::filesystem::path SaveFolder() const { return m_data.Path() / "Resources" / "Datas" / "NEW"; }

    TemporaryFolder m_data;
};

TEST_F(GameUtilityTest, RecordsAreSavedUnderNewInTheDataFolder) {
    // The older path differs by lacking the NEW folder, so the two kinds of file cannot overwrite
    // each other.
    EXPECT_EQ(GameUtility::GetNewSaveFilePath<Data::GameData>(), (SaveFolder() / "GameData.txt").string());
    EXPECT_EQ(GameUtility::GetNewSaveFilePath<Data::PlayerData>(), (SaveFolder() / "PlayerData.txt").string());
    EXPECT_EQ(GameUtility::GetOldSaveFilePath<Data::GameData>(),
              (m_data.Path() / "Resources" / "Datas" / "GameData.txt").string());

    // Nothing is held yet: saving has nothing to write.
    Engine::LogCapture log;
    // Not even the folder may appear, so an empty save leaves no trace on disk.
    GameUtility::SaveAll();
    EXPECT_FALSE(std::filesystem::exists(SaveFolder()));
    EXPECT_FALSE(log.Contains("Saved:"));

    Manager::PlayerManager::Instance().InitPlayerData();
    // Any file left by the initialisation is removed, so the one loaded below can only come from
    // SavePlayer. The 5 exists in memory alone until then.
    std::filesystem::remove(SaveFolder() / "PlayerData.txt");
    Manager::PlayerManager::Instance().Player()->TalentPoint = 5;
    GameUtility::SavePlayer();
    const std::unique_ptr<Data::PlayerData> saved = GameUtility::LoadSavedPlayer();
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->TalentPoint, 5);
    EXPECT_TRUE(log.Contains("Saved:" + SaveFolder().string() + "/"));
}

TEST_F(GameUtilityTest, OnlyAnUnreachableInternetCountsAsNoConnection) {
    const struct {
        int setting;
        const char* logged;
        bool connected;
    } cases[] = {
        {0, "NotReachable", false},
        {1, "ReachableViaCarrierDataNetwork", true},
        {2, "ReachableViaLocalAreaNetwork", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.logged);
        Engine::Settings::SetInt("Reachability", c.setting);
        Engine::LogCapture log;
        // Starts empty, so a callback that was not called differs from one that answered false.
        std::optional<bool> answer;
        GameUtility::CheckConnection([&answer](bool having) { answer = having; });
        EXPECT_EQ(answer, c.connected) << "answered before returning";
        // The size is asserted before indexing. Each case opens its own capture, so exactly its
        // two lines are counted.
        ASSERT_EQ(log.Entries().size(), 2u);
        EXPECT_EQ(log.Entries()[0].Message, "CheckConnection");
        EXPECT_EQ(log.Entries()[1].Message, c.logged);
    }
    // A caller that wants no answer may pass null; the call just has to return.
    GameUtility::CheckConnection(nullptr);
}

}  // namespace
}  // namespace Vexalo
