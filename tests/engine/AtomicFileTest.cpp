#include "engine/AtomicFile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include <fmt/format.h>

#include "engine/Log.h"
#include "tests/engine/FailingFileSystem.h"
#include "tests/engine/TemporaryFolder.h"

namespace Engine {
namespace {

using Testing::FailingFileSystem;
using Testing::TemporaryFolder;
using Status = AtomicFile::Contents::Status;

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

// Regression: one EIO on opening a good save made it count as unreadable.
TEST_F(AtomicFileTest, APassingReadErrorIsTriedAgainAndALastingOneReportedAsAFailure) {
    const auto path = m_folder.Path() / "PlayerData.txt";
    TemporaryFolder::WriteFile(path, "good save");
    {
        FailingFileSystem disk(1, EIO, FailingFileSystem::Kind::Open);
        const AtomicFile::Contents contents = AtomicFile::ReadWhole(path);
        EXPECT_EQ(contents.status, Status::Read);
        EXPECT_EQ(contents.text, "good save");
        EXPECT_EQ(disk.Failures(), 1);
    }
    {
        FailingFileSystem disk(1, EIO, FailingFileSystem::Kind::Read, 1000);
        const AtomicFile::Contents contents = AtomicFile::ReadWhole(path);
        EXPECT_EQ(contents.status, Status::Failed);
        EXPECT_EQ(contents.text, "");
        EXPECT_NE(contents.error.find("tried 3 times"), std::string::npos) << contents.error;
        EXPECT_EQ(AtomicFile::Read(path), std::nullopt);
    }
    EXPECT_EQ(AtomicFile::Read(path), "good save");
}

// Regression: a folder, fifo or dangling link at a save's place was not told apart from a missing save, and a
// fifo could have been opened and blocked the reader.
TEST_F(AtomicFileTest, WhatIsNotAFileIsNeverOpenedAndALinkToAFileReadsAsIt) {
    TemporaryFolder::WriteFile(m_folder.Path() / "target.txt", "through the link");
    std::filesystem::create_symlink(m_folder.Path() / "target.txt", m_folder.Path() / "link");
    std::filesystem::create_symlink(m_folder.Path() / "nowhere", m_folder.Path() / "dangling");
    std::filesystem::create_directory(m_folder.Path() / "folder");
    ASSERT_EQ(::mkfifo((m_folder.Path() / "fifo").c_str(), 0644), 0);

    FailingFileSystem opens(0, 0, FailingFileSystem::Kind::Open);
    for (const char* name : {"folder", "fifo", "dangling"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(AtomicFile::ReadWhole(m_folder.Path() / name).status, Status::NotAFile);
        EXPECT_TRUE(AtomicFile::IsNotAFile(m_folder.Path() / name));
    }
    EXPECT_EQ(opens.Count(), 0) << "nothing but files is opened";
    EXPECT_EQ(AtomicFile::ReadWhole(m_folder.Path() / "link").text, "through the link");
    EXPECT_FALSE(AtomicFile::IsNotAFile(m_folder.Path() / "link"));
    EXPECT_EQ(AtomicFile::ReadWhole(m_folder.Path() / "missing").status, Status::Missing);
    EXPECT_FALSE(AtomicFile::IsNotAFile(m_folder.Path() / "missing"));
}

// Regression: temporary files of saves killed midway were never removed and piled up in the save folder.
TEST_F(AtomicFileTest, StaleTemporaryFilesAreSweptAndEverythingElseIsLeft) {
    const auto folder = m_folder.Path();
    // Temporary files Write would name, of a process that has ended and of this one (not writing now).
    const std::string dead = ".GameData.txt.tmp-999999999-3";
    const std::string own = fmt::format(".PlayerData.txt.tmp-{}-0", static_cast<long>(::getpid()));
    // One of a process that is running (init) may still be written; the rest are not ours to remove.
    const std::string running = ".PlayerData.txt.tmp-1-7";
    const std::vector<std::string> others = {"GameData.txt", "GameData.txt.broken-20240101-000000",
                                             ".GameData.txt.tmp-x-1", "notes.tmp-12-3"};
    for (const std::string& name : {dead, own, running}) TemporaryFolder::WriteFile(folder / name, "partial");
    for (const std::string& name : others) TemporaryFolder::WriteFile(folder / name, "kept");
    std::filesystem::create_directory(folder / ".Folder.tmp-999999999-1");
    ASSERT_TRUE(AtomicFile::IsTemporaryName(dead));

    EXPECT_EQ(AtomicFile::RemoveStaleTemporaries(folder), 2);
    std::vector<std::string> left = others;
    left.push_back(running);
    left.push_back(".Folder.tmp-999999999-1");
    std::sort(left.begin(), left.end());
    EXPECT_EQ(m_folder.Names(), left);
    EXPECT_EQ(AtomicFile::RemoveStaleTemporaries(folder / "missing"), 0);
}

// Regression: a killed writer's temporary file was left whenever another process had been given its id since.
TEST_F(AtomicFileTest, ATemporaryFileIsSweptWhenTheRunningProcessOfItsIdStartedAtAnotherTime) {
    // init runs, and its start is in its status line (the 22nd field).
    std::ifstream stat("/proc/1/stat");
    std::string line;
    std::getline(stat, line);
    std::istringstream after(line.substr(line.rfind(')') + 2));
    std::string field;
    for (int i = 3; i <= 22; ++i) after >> field;
    ASSERT_FALSE(field.empty());
    const std::string writing = ".GameData.txt.tmp-1-" + field + "-4";
    const std::string reused = ".PlayerData.txt.tmp-1-" + std::to_string(std::stoull(field) + 1) + "-4";
    for (const std::string& name : {writing, reused}) TemporaryFolder::WriteFile(m_folder.Path() / name, "partial");
    ASSERT_TRUE(AtomicFile::IsTemporaryName(reused));

    EXPECT_EQ(AtomicFile::RemoveStaleTemporaries(m_folder.Path()), 1);
    EXPECT_EQ(m_folder.Names(), std::vector<std::string>{writing});
}

// Every operation of a write, failed in turn: the old file stays whole and nothing is left beside it.
TEST_F(AtomicFileTest, AWriteFailingAtAnyOperationLeavesTheOldFileWholeAndNoTemporaryFile) {
    const auto path = m_folder.Path() / "GameData.txt";
    for (const int error : {EIO, ENOSPC}) {
        int n = 1;
        for (;; ++n) {
            SCOPED_TRACE(fmt::format("errno {} at operation {}", error, n));
            TemporaryFolder::WriteFile(path, "old");
            bool written = false;
            std::string why;
            {
                FailingFileSystem disk(n, error);
                written = AtomicFile::Write(path, "new", &why);
                if (disk.Failures() == 0) {
                    EXPECT_TRUE(written);
                    break;
                }
            }
            // A failed folder sync comes after the rename: the new file is in place, its name maybe not durable.
            const std::string expected = why.find("its folder") != std::string::npos ? "new" : "old";
            EXPECT_FALSE(written);
            EXPECT_EQ(AtomicFile::Read(path), expected);
            EXPECT_EQ(m_folder.Names(), std::vector<std::string>{"GameData.txt"});
        }
        EXPECT_EQ(n, 7) << "open, write, sync, close, rename and the folder's sync, then a whole write";
    }
}

}  // namespace
}  // namespace Engine
