// The local analytics log: events reach "analytics.log" only once the service has started and collection is on.
#include "engine/Analytics.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/ProcessState.h"
#include "engine/World.h"
#include "tests/engine/TemporaryFolder.h"

namespace Engine {
namespace {

using Testing::TemporaryFolder;

class AnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override { Application::SetPersistentDataPath(m_folder.Path()); }
    void TearDown() override { ProcessState::TearDown(); }

    static std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (const auto& event : Analytics::ReadEvents()) names.push_back(event.Name);
        return names;
    }

    TemporaryFolder m_folder;
};

TEST_F(AnalyticsTest, EventsAreWrittenOnlyAfterTheStartHasCompletedAndWhileCollectionIsOn) {
    // Collection is on from the beginning, so it is the unfinished start alone that holds back the
    // first two events. They are dropped and not kept for later: neither is in the names read back
    // below.
    Analytics::SetAnalyticsCollectionEnabled(true);
    Analytics::LogEvent("BeforeStart");
    // Empty means the completion has not been called, which a plain bool could not tell from a
    // start that reported false.
    std::optional<bool> started;
    Analytics::Start([&](bool ready) { started = ready; });
    EXPECT_FALSE(started.has_value()) << "the completion comes on a later frame";
    Analytics::LogEvent("WhileStarting");
    EXPECT_FALSE(std::filesystem::exists(Analytics::FilePath()));

    World::Instance().Tick(0.1f);
    ASSERT_EQ(started, std::optional<bool>(true));
    EXPECT_TRUE(Analytics::IsStarted());
    Analytics::SetAnalyticsCollectionEnabled(false);
    Analytics::LogEvent("Disabled");
    Analytics::SetAnalyticsCollectionEnabled(true);
    Analytics::LogEvent("Unlock_Character_2");
    Analytics::LogEvent("Two\nLines");
    Analytics::LogEvent("OnADShown_PushNewNews");

    // "Disabled" is absent, and the line break in "Two\nLines" comes back as a space.
    EXPECT_EQ(Names(), (std::vector<std::string>{"Unlock_Character_2", "Two Lines", "OnADShown_PushNewNews"}));
    const std::regex stamp(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)");
    for (const auto& event : Analytics::ReadEvents()) EXPECT_TRUE(std::regex_match(event.Time, stamp)) << event.Time;

    // A later launch appends to the same log.
    ProcessState::TearDown();
    // The new process state has forgotten the folder, so it is given again before the start. The
    // file stayed on disk: three earlier names and the new one make four. A null completion is
    // accepted.
    Application::SetPersistentDataPath(m_folder.Path());
    Analytics::Start(nullptr);
    Analytics::SetAnalyticsCollectionEnabled(true);
    World::Instance().Tick(0.1f);
    Analytics::LogEvent("Add_Milestone_3");
    EXPECT_EQ(Names().size(), 4u);
    EXPECT_EQ(Names().back(), "Add_Milestone_3");
}

TEST_F(AnalyticsTest, AStartThatCannotUseTheDataFolderReportsNotReadyAndLogsNothing) {
    // A plain file cannot have folders beneath it, whatever the permissions, so the data folder
    // cannot be created even when the tests run as root.
    TemporaryFolder::WriteFile(m_folder.Path() / "blocked", "a file where the folder should be");
    Application::SetPersistentDataPath(m_folder.Path() / "blocked" / "data");
    std::optional<bool> started;
    LogCapture log;
    Analytics::Start([&](bool ready) { started = ready; });
    Analytics::SetAnalyticsCollectionEnabled(true);
    World::Instance().Tick(0.1f);
    // A failed start still calls its completion on the next frame, with false. Later events are
    // dropped even though collection is on.
    EXPECT_EQ(started, std::optional<bool>(false));
    EXPECT_EQ(log.Count("the data folder " + (m_folder.Path() / "blocked" / "data").string() + " cannot be used",
                        LogLevel::Error),
              1u);
    EXPECT_FALSE(Analytics::IsStarted());
    Analytics::LogEvent("Dropped");
    EXPECT_TRUE(Analytics::ReadEvents().empty());
}

}  // namespace
}  // namespace Engine
