#pragma once
// The file operations saving goes through, so a test can make any one of them fail as a full or failing disk
// would.

#include <sys/types.h>

#include <cstddef>
#include <filesystem>

namespace Engine {

// The system's file operations, each answering as the POSIX call does (-1 with errno set on failure); a test
// derives from it and puts its own in with Use.
class FileSystem {
public:
    virtual ~FileSystem() = default;

    // The operations in use: the system's own unless a test put others in.
    static FileSystem& Current();
    // Puts `fileSystem` (not owned) in place of the system's operations; null puts the system's back.
    static void Use(FileSystem* fileSystem);

    // Opens a file, giving a descriptor.
    virtual int Open(const std::filesystem::path& path, int flags, mode_t mode);
    // Writes some of the bytes, giving how many.
    virtual ssize_t Write(int fd, const void* data, std::size_t size);
    // Reads some bytes, giving how many (0 at the end).
    virtual ssize_t Read(int fd, void* data, std::size_t size);
    // Makes a file's contents durable.
    virtual int Sync(int fd);
    // Closes a descriptor; a delayed write error can surface here.
    virtual int Close(int fd);
    // Renames, replacing whatever is at `to`.
    virtual int Rename(const std::filesystem::path& from, const std::filesystem::path& to);
    // Renames only when nothing is at `to` (EEXIST otherwise).
    virtual int RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to);
    // Makes the names in a folder durable; 0 on file systems that cannot sync a folder at all.
    virtual int SyncFolder(const std::filesystem::path& folder);
    // Removes a file.
    virtual int Remove(const std::filesystem::path& path);
};

}  // namespace Engine
