// The bots' settings: large headless time steps and saves without syncs, and a day played with them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "app/CommandLine.h"
#include "app/Driver.h"
#include "app/Session.h"
#include "engine/FileSystem.h"
#include "engine/ProcessState.h"
#include "engine/UnsyncedFileSystem.h"
#include "tests/engine/TemporaryFolder.h"

namespace {

class FastHeadlessTest : public ::testing::Test {
protected:
    // Boots the game on a data folder whose settings file holds `settings`, as a player who has had the
    // tutorial.
    void Boot(const std::string& settings) {
        const auto saves = m_data.Path() / "Resources/Datas/NEW";
        std::filesystem::create_directories(saves);
        std::ofstream(saves / "PlayerData.txt") << R"({"UID": "bot", "ShowTutorial": false})";
        std::ofstream(m_data.Path() / "settings.json") << settings;
        App::CommandLine line;
        line.ContentDir = VEXALO_TEST_CONTENT_DIR;
        line.DataDir = m_data.Path().string();
        line.Seed = 3;
        ASSERT_TRUE(App::Session::Boot(line).empty());
        m_driver.emplace();
    }
    void TearDown() override { Engine::ProcessState::TearDown(); }

    nlohmann::ordered_json Run(const std::string& command) {
        auto result = m_driver->Execute(command);
        EXPECT_TRUE(result.Ok) << command << ": " << result.Error;
        return result.Output;
    }

    Engine::Testing::TemporaryFolder m_data;
    std::optional<App::Driver> m_driver;
};

TEST_F(FastHeadlessTest, AWaitTakesAsManyFramesAsTheStepAllows) {
    struct Case {
        const char* settings;
        int frames;  // for "wait 3" once the game runs at its own 30 frames a second
    };
    for (const Case& c : {Case{R"({"Reachability": 0})", 90}, Case{R"({"Headless.StepMilliseconds": 500})", 6},
                          Case{R"({"Headless.StepMilliseconds": 0})", 90},
                          // Steps are at most a second long, so no day's effects pass inside one update.
                          Case{R"({"Headless.StepMilliseconds": 60000})", 3}}) {
        SCOPED_TRACE(c.settings);
        Boot(c.settings);
        Run("frames 2");
        EXPECT_NEAR(Run("wait 3")["frames"].get<int>(), c.frames, 1);
        Engine::ProcessState::TearDown();
    }
}

TEST_F(FastHeadlessTest, SavesLeaveOutTheSyncsOnlyWhenTheSettingsSaySo) {
    Boot(R"({"Saves.Sync": 0})");
    EXPECT_EQ(&Engine::FileSystem::Current(), &Engine::UnsyncedFileSystem::Instance());
    Engine::ProcessState::TearDown();
    EXPECT_NE(&Engine::FileSystem::Current(), &Engine::UnsyncedFileSystem::Instance()) << "a later game syncs again";
    Boot(R"({"Reachability": 0})");
    EXPECT_NE(&Engine::FileSystem::Current(), &Engine::UnsyncedFileSystem::Instance());
}

TEST_F(FastHeadlessTest, ARunPlayedInLargeStepsGoesOnDayByDayAndIsSaved) {
    Boot(R"({"Reachability": 0, "Headless.StepMilliseconds": 500, "Saves.Sync": 0})");
    Run("wait 0.5");
    Run("press StartGameUIPage.Button_StartGame");
    Run("wait 1");
    Run("press SelectCharacterUIPage.Button_Select");
    // The opening comic, then the day's windows, each answered as the soak player answers them.
    int day = -1;
    for (int i = 0; i < 120 && day < 3; ++i) {
        if (Run("dump page OpeningUIPage")["page"].value("shown", false)) {
            Run("wait 1.2");
            Run("down OpeningUIPage");
            Run("up OpeningUIPage");
            Run("frames 1");
            Run("press-if OpeningUIPage.DisableComic");
            continue;
        }
        for (const char* answer :
             {"CommonConfirmWindow.Confirm", "GameEventPanel.Button_SelectOption", "ShortTermGoalsUIPage.Button_Close",
              "BreakingNewsUIPage.Button_DiaableUI", "DownUIPage.Button_TryGoNextDay", "DownUIPage.Button_GoNextDay"}) {
            Run(std::string("press-if ") + answer);
            Run("wait 0.5");
        }
        const auto run = Run("dump run")["run"];
        if (!run.is_null()) day = run.value("Days", -1);
    }
    EXPECT_EQ(day, 3) << "the third day begins";
    std::ifstream saved(m_data.Path() / "Resources/Datas/NEW/GameData.txt");
    const std::string text((std::istreambuf_iterator<char>(saved)), std::istreambuf_iterator<char>());
    EXPECT_TRUE(text.find("\"Days\":2,") != std::string::npos || text.find("\"Days\":3,") != std::string::npos)
        << "the day changes are saved: " << text.substr(0, 80);
}

}  // namespace
