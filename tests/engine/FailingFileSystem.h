#pragma once
// File operations that fail on purpose: the Nth of a kind, or every one from the Nth, with a chosen errno, as a
// failing or full disk would. Put in place for as long as the object lives.

#include <cerrno>
#include <string>
#include <vector>

#include "engine/FileSystem.h"

namespace Engine::Testing {

// The system's file operations, but for the ones chosen to fail.
class FailingFileSystem : public FileSystem {
public:
    // Which operations count towards the Nth.
    enum class Kind { Any, Open, Write, Read, Sync, Close, Rename, SyncFolder, Remove };

    // Counts operations of `kind` from now and fails the `nth` (1: the next one) and the `times - 1` after it
    // with `error`; nth 0 fails none, so the count of a whole save can be taken.
    FailingFileSystem(int nth, int error, Kind kind = Kind::Any, int times = 1)
        : m_nth(nth), m_error(error), m_kind(kind), m_times(times) {
        FileSystem::Use(this);
    }
    ~FailingFileSystem() override { FileSystem::Use(nullptr); }
    FailingFileSystem(const FailingFileSystem&) = delete;
    FailingFileSystem& operator=(const FailingFileSystem&) = delete;

    // Operations of the kind counted so far.
    int Count() const { return m_count; }
    // How many were failed.
    int Failures() const { return m_failures; }
    // The names of the operations failed, in order ("rename .../.PlayerData.txt.tmp-1-2").
    const std::vector<std::string>& Failed() const { return m_failed; }

    int Open(const std::filesystem::path& path, int flags, mode_t mode) override {
        return Fails(Kind::Open, "open " + path.string()) ? -1 : FileSystem::Open(path, flags, mode);
    }
    ssize_t Write(int fd, const void* data, std::size_t size) override {
        return Fails(Kind::Write, "write") ? -1 : FileSystem::Write(fd, data, size);
    }
    ssize_t Read(int fd, void* data, std::size_t size) override {
        return Fails(Kind::Read, "read") ? -1 : FileSystem::Read(fd, data, size);
    }
    int Sync(int fd) override { return Fails(Kind::Sync, "sync") ? -1 : FileSystem::Sync(fd); }
    int Close(int fd) override {
        // A failed close still releases the descriptor, as the system's does.
        if (Fails(Kind::Close, "close")) {
            FileSystem::Close(fd);
            errno = m_error;
            return -1;
        }
        return FileSystem::Close(fd);
    }
    int Rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
        return Fails(Kind::Rename, "rename " + from.string()) ? -1 : FileSystem::Rename(from, to);
    }
    int RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) override {
        return Fails(Kind::Rename, "rename " + from.string()) ? -1 : FileSystem::RenameNoReplace(from, to);
    }
    int SyncFolder(const std::filesystem::path& folder) override {
        return Fails(Kind::SyncFolder, "sync " + folder.string()) ? -1 : FileSystem::SyncFolder(folder);
    }
    int Remove(const std::filesystem::path& path) override {
        return Fails(Kind::Remove, "remove " + path.string()) ? -1 : FileSystem::Remove(path);
    }

private:
    bool Fails(Kind kind, const std::string& name) {
        if (m_kind != Kind::Any && m_kind != kind) return false;
        ++m_count;
        if (m_nth <= 0 || m_count < m_nth || m_count >= m_nth + m_times) return false;
        ++m_failures;
        m_failed.push_back(name);
        errno = m_error;
        return true;
    }

    int m_nth;
    int m_error;
    Kind m_kind;
    int m_times;
    int m_count = 0;
    int m_failures = 0;
    std::vector<std::string> m_failed;
};

}  // namespace Engine::Testing
