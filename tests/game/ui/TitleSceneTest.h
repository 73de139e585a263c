#pragma once
// A test on the real main scene: boots it the way the program does and gives the driver and the objects the
// title screen's tests look at.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "app/CommandLine.h"
#include "app/Driver.h"
#include "app/Session.h"
#include "engine/AudioSource.h"
#include "engine/ContentError.h"
#include "engine/ProcessState.h"
#include "engine/World.h"
#include "tests/engine/TemporaryFolder.h"

namespace VexaloTest {

// Boots the main scene for each test and drops every process-wide piece after it.
class TitleSceneTest : public ::testing::Test {
protected:
    void SetUp() override { Boot(); }
    void TearDown() override { Engine::ProcessState::TearDown(); }

    // Loads the main scene from the built-in content, as the program does at start, with a data folder of
    // this test's own (start-up saves a profile there, and tests run in parallel processes).
    void Boot() {
        App::CommandLine line;
        line.ContentDir = VEXALO_TEST_CONTENT_DIR;
        line.DataDir = m_dataFolder.Path().string();
        line.Seed = 11;
        auto faults = App::Session::Boot(line);
        ASSERT_TRUE(faults.empty()) << Engine::FormatContentErrors(faults);
    }

    // Runs a driver command that must succeed and gives back what it printed.
    nlohmann::json Run(const std::string& command) {
        auto result = m_driver.Execute(command);
        EXPECT_TRUE(result.Ok) << command << ": " << result.Error;
        return nlohmann::json::parse(result.Output.dump());
    }

    // Lets start-up run until the loading overlay is gone (the adverts are ready), as a player waits for the
    // title before pressing on it; the test fails if it never goes.
    void WaitForTheTitle() {
        Engine::GameObject* overlay = Engine::World::Instance().Find("Canvas/LoadingUIPage");
        ASSERT_NE(overlay, nullptr);
        Run("frames 1");
        for (int guard = 0; guard < 100 && overlay->ActiveInHierarchy(); ++guard) Run("wait 0.1");
        ASSERT_FALSE(overlay->ActiveInHierarchy()) << "the loading overlay never went";
    }

    // The audio source on the object at `path`.
    static Engine::AudioSource& SourceAt(const std::string& path) {
        Engine::GameObject* object = Engine::World::Instance().Find(path);
        EXPECT_NE(object, nullptr) << path;
        return *object->GetComponent<Engine::AudioSource>();
    }
    // The source the sound effects play through, and the music's.
    static Engine::AudioSource& Effects() { return SourceAt("SoundEffectPlayer"); }
    static Engine::AudioSource& Music() { return SourceAt("BGMPlayer"); }

    Engine::Testing::TemporaryFolder m_dataFolder;

    App::Driver m_driver;
};

}  // namespace VexaloTest
