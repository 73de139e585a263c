#include "engine/AtomicFile.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "engine/Log.h"
#include "tests/engine/TemporaryFolder.h"

namespace Engine {
namespace {

using Testing::TemporaryFolder;

class AtomicFileTest : public ::testing::Test {
protected:
    TemporaryFolder m_folder;
};

TEST_F(AtomicFileTest, WritesIntoNewFoldersAndReadsBackEveryByte) {
    const auto path = m_folder.Path() / "Resources" / "Datas" / "NEW" / "GameData.txt";
    const std::string contents("{\"a\":1}\0\xff\n\xe4\xb8\xad", 12);
    std::string error;
    ASSERT_TRUE(AtomicFile::Write(path, contents, &error)) << error;
    EXPECT_EQ(AtomicFile::Read(path), contents);
}

TEST_F(AtomicFileTest, ReplacesTheOldFileAndLeavesNothingElseBehind) {
    const auto path = m_folder.Path() / "PlayerData.txt";
    TemporaryFolder::WriteFile(path, "old contents that are longer than the new");
    ASSERT_TRUE(AtomicFile::Write(path, "new"));
    EXPECT_EQ(AtomicFile::Read(path), "new");
    ASSERT_TRUE(AtomicFile::Write(path, ""));
    EXPECT_EQ(AtomicFile::Read(path), "");
    EXPECT_EQ(m_folder.Names(), std::vector<std::string>{"PlayerData.txt"});
}

TEST_F(AtomicFileTest, FailsCleanlyWhenTheTargetCannotBeReplaced) {
    // A folder where the file should be: the rename fails after the temporary file was written.
    const auto folderInTheWay = m_folder.Path() / "GameData.txt";
    std::filesystem::create_directories(folderInTheWay / "inside");
    std::string error;
    EXPECT_FALSE(AtomicFile::Write(folderInTheWay, "data", &error));
    EXPECT_NE(error.find("GameData.txt"), std::string::npos) << error;
    EXPECT_EQ(m_folder.Names(), std::vector<std::string>{"GameData.txt"});
    EXPECT_TRUE(std::filesystem::exists(folderInTheWay / "inside"));

    // A file where a folder should be.
    const auto fileInTheWay = m_folder.Path() / "plain";
    TemporaryFolder::WriteFile(fileInTheWay, "x");
    error.clear();
    EXPECT_FALSE(AtomicFile::Write(fileInTheWay / "child.txt", "data", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(AtomicFile::Read(fileInTheWay), "x");

    EXPECT_FALSE(AtomicFile::Write(m_folder.Path() / "", "data"));
}

TEST_F(AtomicFileTest, ReadGivesNothingForMissingFilesAndFolders) {
    EXPECT_EQ(AtomicFile::Read(m_folder.Path() / "missing.txt"), std::nullopt);
    EXPECT_EQ(AtomicFile::Read(m_folder.Path()), std::nullopt);
}

TEST_F(AtomicFileTest, KeepAsideRenamesBesideTheFileWithoutOverwritingEarlierOnes) {
    const auto path = m_folder.Path() / "settings.json";
    const std::regex name(R"(settings\.json\.broken-\d{8}-\d{6}(-\d+)?)");

    TemporaryFolder::WriteFile(path, "first broken");
    const auto first = AtomicFile::KeepAside(path);
    TemporaryFolder::WriteFile(path, "second broken");
    const auto second = AtomicFile::KeepAside(path);

    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());
    EXPECT_NE(first, second);
    EXPECT_EQ(first.parent_path(), m_folder.Path());
    EXPECT_TRUE(std::regex_match(first.filename().string(), name)) << first;
    EXPECT_TRUE(std::regex_match(second.filename().string(), name)) << second;
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(AtomicFile::Read(first), "first broken");
    EXPECT_EQ(AtomicFile::Read(second), "second broken");
}

TEST_F(AtomicFileTest, KeepAsideOfAMissingFileReportsFailure) {
    LogCapture log;
    EXPECT_TRUE(AtomicFile::KeepAside(m_folder.Path() / "missing.txt").empty());
    EXPECT_TRUE(log.Contains("missing.txt", LogLevel::Error));
}

}  // namespace
}  // namespace Engine
