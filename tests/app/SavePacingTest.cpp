// Saves paced to one file a frame, as the window paces them: a day's change writes the run and the profile in
// frames of their own, in that order, and a save read back or a session's end writes what waits first.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "app/CommandLine.h"
#include "app/Driver.h"
#include "app/Session.h"
#include "engine/ProcessState.h"
#include "game/data/PlayerData.h"
#include "game/run/GameUtility.h"
#include "game/run/SavePacer.h"
#include "tests/engine/FailingFileSystem.h"
#include "tests/engine/TemporaryFolder.h"

namespace {

using Engine::Testing::FailingFileSystem;

class SavePacingTest : public ::testing::Test {
protected:
    void Boot(const std::string& settings) {
        const auto saves = m_data.Path() / "Resources/Datas/NEW";
        std::filesystem::create_directories(saves);
        std::ofstream(saves / "PlayerData.txt") << R"({"UID": "pacing", "ShowTutorial": false})";
        std::ofstream(m_data.Path() / "settings.json") << settings;
        App::CommandLine line;
        line.ContentDir = VEXALO_TEST_CONTENT_DIR;
        line.DataDir = m_data.Path().string();
        line.Headless = true;
        line.Seed = 5;
        ASSERT_TRUE(App::Session::Boot(line).empty());
        m_driver.emplace();
    }
    void TearDown() override { Engine::ProcessState::TearDown(); }

    nlohmann::ordered_json Run(const std::string& command) {
        auto result = m_driver->Execute(command);
        EXPECT_TRUE(result.Ok) << command << ": " << result.Error;
        return result.Output;
    }

    // Starts a run with the first character and answers its first windows, up to the day's bar.
    void StartRun() {
        Run("wait 0.5");
        Run("press StartGameUIPage.Button_StartGame");
        Run("wait 1");
        Run("press SelectCharacterUIPage.Button_Select");
        for (int i = 0; i < 60; ++i) {
            if (Run("dump page OpeningUIPage")["page"].value("shown", false)) {
                Run("wait 1.2");
                Run("down OpeningUIPage");
                Run("up OpeningUIPage");
                Run("frames 1");
                Run("press-if OpeningUIPage.DisableComic");
                continue;
            }
            Run("press-if ShortTermGoalsUIPage.Button_Close");
            Run("press-if CommonConfirmWindow.Confirm");
            Run("wait 0.5");
            if (Run("press-if DownUIPage.Button_TryGoNextDay").value("pressed", false)) return;
        }
        FAIL() << "the day's bar never came";
    }

    std::string Saved(const char* file) {
        std::ifstream in(m_data.Path() / "Resources/Datas/NEW" / file);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    Engine::Testing::TemporaryFolder m_data;
    std::optional<App::Driver> m_driver;
};

TEST_F(SavePacingTest, ADaysChangeWritesOneFileAFrameOnlyWhenPaced) {
    struct Case {
        const char* settings;
        bool paced;
    };
    for (const Case& c :
         {Case{R"({"Reachability": 0})", false}, Case{R"({"Reachability": 0, "Saves.OneWritePerFrame": 1})", true}}) {
        SCOPED_TRACE(c.settings);
        Boot(c.settings);
        EXPECT_EQ(Vexalo::SavePacer::IsOn(), c.paced);
        StartRun();
        // From the confirmation of the day's end to the next day's windows, the files replaced in each frame.
        int most = 0;
        int total = 0;
        {
            FailingFileSystem renames(0, 0, FailingFileSystem::Kind::Rename);
            int before = 0;
            Run("press-if DownUIPage.Button_GoNextDay");
            for (int frame = 0; frame < 120; ++frame) {
                Run("frames 1");
                Run("press-if CommonConfirmWindow.Confirm");
                Run("press-if GameEventPanel.Button_SelectOption");
                most = std::max(most, renames.Count() - before);
                before = renames.Count();
            }
            total = renames.Count();
        }
        EXPECT_GE(total, 2) << "the run and the profile are both saved";
        if (c.paced) {
            EXPECT_EQ(most, 1) << "a frame wrote more than one save file";
        } else {
            EXPECT_GE(most, 2) << "unpaced, the day's change writes both files in its frame";
        }
        EXPECT_EQ(Vexalo::SavePacer::Waiting(), 0);
        EXPECT_NE(Saved("GameData.txt").find("\"Days\":2,"), std::string::npos) << Saved("GameData.txt").substr(0, 60);
        Engine::ProcessState::TearDown();
    }
}

TEST_F(SavePacingTest, WhatWaitsIsWrittenBeforeASaveIsReadAndWhenTheSessionEnds) {
    Boot(R"({"Reachability": 0, "Saves.OneWritePerFrame": 1})");
    StartRun();
    Run("frames 3");
    // Two saves asked for in one frame: the run is written at once, the profile waits for the next frame.
    Vexalo::GameUtility::SaveAll();
    EXPECT_EQ(Vexalo::SavePacer::Waiting(), 1);
    Vexalo::SavePacer::Wrote();
    Vexalo::GameUtility::SavePlayer();
    Vexalo::GameUtility::SavePlayer();
    EXPECT_EQ(Vexalo::SavePacer::Waiting(), 1) << "the same file twice in a row is written once";
    const std::unique_ptr<Vexalo::Data::PlayerData> read = Vexalo::GameUtility::LoadSavedPlayer();
    EXPECT_EQ(Vexalo::SavePacer::Waiting(), 0) << "reading a save writes what waits first";
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(read->IsPlaying);

    // Reading wrote a file in this frame: both wait now, in the order asked, and again after them.
    Vexalo::GameUtility::SaveAll();
    EXPECT_EQ(Vexalo::SavePacer::Waiting(), 2);
    Vexalo::GameUtility::SaveAll();
    EXPECT_EQ(Vexalo::SavePacer::Waiting(), 4);
    App::Session::End();
    EXPECT_EQ(Vexalo::SavePacer::Waiting(), 0);
}

}  // namespace
