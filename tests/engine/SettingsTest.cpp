/*
 * Checks the key and value store behind Settings through its public calls and through the
 * settings.json file it keeps in the persistent data folder. The fixture gives each test its own
 * folder, and Relaunch drops the process state so that the next read has to come from disk. The
 * tests cover round trips, defaults for absent or unsuitable values, deletions, unreadable files,
 * failed writes and a change of data folder. The data path has to be set again after each
 * ProcessState::TearDown, before Settings is used.
 */
#include "engine/Settings.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/Application.h"
#include "engine/AtomicFile.h"
#include "engine/Log.h"
#include "engine/ProcessState.h"
#include "tests/engine/TemporaryFolder.h"

namespace Engine {
namespace {

using Testing::TemporaryFolder;

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override { Application::SetPersistentDataPath(m_folder.Path()); }
    void TearDown() override { ProcessState::TearDown(); }

    // Starts over as a new launch of the game would, with the same data folder.
    void Relaunch() {
        // The teardown comes first because it resets the process state, including the data path.
        // Setting the path before it would lose the setting.
        ProcessState::TearDown();
        Application::SetPersistentDataPath(m_folder.Path());
    }

    std::filesystem::path File() const { return m_folder.Path() / "settings.json"; }

    // Belongs to the fixture, not to the process state, so the files in it outlast a Relaunch and
    // go away with the test.
    TemporaryFolder m_folder;
};

TEST_F(SettingsTest, ValuesSurviveARelaunch) {
    Settings::SetInt("FirstPlay", 1);
    Settings::SetInt("Negative", -42);
    Settings::SetString("PrivacyPolicyUrl", "https://example.com/privacy?a=1&b=\"2\"");
    Settings::SetInt("芝麻開門", 1);  // secret words are keys as typed

    Relaunch();
    EXPECT_EQ(Settings::GetInt("FirstPlay"), 1);
    EXPECT_EQ(Settings::GetInt("Negative"), -42);
    EXPECT_EQ(Settings::GetString("PrivacyPolicyUrl"), "https://example.com/privacy?a=1&b=\"2\"");
    EXPECT_EQ(Settings::GetInt("芝麻開門"), 1);

    // Reads the file with a separate parser rather than through Settings. With exceptions turned
    // off, a missing or malformed file gives a discarded value, which fails the is_object check
    // instead of throwing.
    const auto file = nlohmann::json::parse(AtomicFile::Read(File()).value_or(""), nullptr, false);
    ASSERT_TRUE(file.is_object());
    EXPECT_EQ(file.size(), 4u);
}

TEST_F(SettingsTest, MissingOrMistypedKeysGiveTheDefault) {
    EXPECT_FALSE(Settings::HasKey("FirstPlay"));
    EXPECT_EQ(Settings::GetInt("FirstPlay"), 0);
    EXPECT_EQ(Settings::GetInt("Music", 1), 1);
    EXPECT_EQ(Settings::GetString("Url", "none"), "none");
    // Nothing is written until something is set.
    EXPECT_FALSE(std::filesystem::exists(File()));

    // Exists but holds a string, so HasKey is true while GetInt falls back to 7: a mistyped value
    // is treated like an absent one, without converting it.
    Settings::SetString("Key", "text");
    EXPECT_TRUE(Settings::HasKey("Key"));
    EXPECT_EQ(Settings::GetInt("Key", 7), 7);
    Settings::SetInt("Key", 3);  // a set replaces whatever kind of value the key held
    EXPECT_EQ(Settings::GetInt("Key", 7), 3);
    EXPECT_EQ(Settings::GetString("Key", "none"), "none");
}

TEST_F(SettingsTest, HandEditedNumbersOutsideTheIntegerRangeGiveTheDefault) {
    TemporaryFolder::WriteFile(File(), R"({"big": 3000000000, "small": -3000000000, "real": 1.5, "flag": true,
                                          "max": 2147483647, "min": -2147483648})");
    // 3000000000 is above 2147483647, so the default comes back rather than a wrapped number. The
    // two limits themselves are still accepted below.
    EXPECT_EQ(Settings::GetInt("big", -1), -1);
    EXPECT_EQ(Settings::GetInt("small", -1), -1);
    EXPECT_EQ(Settings::GetInt("real", -1), -1);
    EXPECT_EQ(Settings::GetInt("flag", -1), -1);
    EXPECT_EQ(Settings::GetInt("max"), 2147483647);
    // Written as a subtraction because 2147483648 does not fit an int, so negating it would not
    // give an int constant.
    EXPECT_EQ(Settings::GetInt("min"), -2147483647 - 1);
}

TEST_F(SettingsTest, DeletionsAreStored) {
    Settings::SetInt("A", 1);
    Settings::SetInt("B", 2);
    Settings::DeleteKey("A");
    Relaunch();
    EXPECT_FALSE(Settings::HasKey("A"));
    EXPECT_EQ(Settings::GetInt("B"), 2);

    Settings::DeleteAll();
    Relaunch();
    EXPECT_FALSE(Settings::HasKey("B"));
}

TEST_F(SettingsTest, BrokenFileIsKeptAsideAndNeverOverwritten) {
    // An object cut short, valid JSON that is not an object, and an empty file: all three count as
    // broken.
    for (const char* contents : {"{\"FirstPlay\": 1", "[1, 2]", ""}) {
        SCOPED_TRACE(contents);
        // A folder for each round, so that the names counted below come from this round alone.
        TemporaryFolder aside;
        Application::SetPersistentDataPath(aside.Path());
        const auto file = aside.Path() / "settings.json";
        TemporaryFolder::WriteFile(file, contents);

        // Has to exist before the first read, since that read is what finds the broken file and
        // logs it.
        LogCapture log;
        EXPECT_EQ(Settings::GetInt("FirstPlay", 5), 5);
        EXPECT_TRUE(log.Contains(file.string(), LogLevel::Error));
        Settings::SetInt("FirstPlay", 1);

        const auto names = aside.Names();
        // An ASSERT because the names are indexed next. They are sorted, so the new settings.json
        // comes before the longer name of the file put aside.
        ASSERT_EQ(names.size(), 2u);
        EXPECT_EQ(names[0], "settings.json");
        // rfind with position 0 can match only at the start, so this tests for the prefix.
        EXPECT_EQ(names[1].rfind("settings.json.broken-", 0), 0u) << names[1];
        EXPECT_EQ(AtomicFile::Read(aside.Path() / names[1]), contents);
        ProcessState::TearDown();
    }
}

TEST_F(SettingsTest, AFailedWriteKeepsTheValueAndSaveReportsIt) {
    // A file where the data folder should be.
    const auto blocked = m_folder.Path() / "blocked";
    TemporaryFolder::WriteFile(blocked, "");
    Application::SetPersistentDataPath(blocked);

    LogCapture log;
    Settings::SetInt("Music", 0);
    EXPECT_TRUE(log.Contains("[Settings]", LogLevel::Error));
    // The value that could not be written is still held in memory: 0 comes back, not the default
    // 1.
    EXPECT_EQ(Settings::GetInt("Music", 1), 0);
    EXPECT_FALSE(Settings::Save());

    // With the file out of the way the path can become a folder, and Save succeeds without the
    // value being set again.
    std::filesystem::remove(blocked);
    EXPECT_TRUE(Settings::Save());
    Relaunch();
    // Relaunch points back at the fixture's folder, so the path is changed again before the first
    // read.
    Application::SetPersistentDataPath(blocked);
    EXPECT_EQ(Settings::GetInt("Music", 1), 0);
}

TEST_F(SettingsTest, FollowsTheDataFolderChosenAfterFirstUse) {
    Settings::SetInt("FirstPlay", 1);
    TemporaryFolder other;
    Application::SetPersistentDataPath(other.Path());
    EXPECT_FALSE(Settings::HasKey("FirstPlay"));
    Application::SetPersistentDataPath(m_folder.Path());
    EXPECT_EQ(Settings::GetInt("FirstPlay"), 1);
}

}  // namespace
}  // namespace Engine
