#include "engine/FileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace Engine {

namespace {

FileSystem g_system;
FileSystem* g_current = &g_system;

}  // namespace

FileSystem& FileSystem::Current() { return *g_current; }

void FileSystem::Use(FileSystem* fileSystem) { g_current = fileSystem != nullptr ? fileSystem : &g_system; }

int FileSystem::Open(const std::filesystem::path& path, int flags, mode_t mode) {
    return ::open(path.c_str(), flags, mode);
}

ssize_t FileSystem::Write(int fd, const void* data, std::size_t size) { return ::write(fd, data, size); }

ssize_t FileSystem::Read(int fd, void* data, std::size_t size) { return ::read(fd, data, size); }

int FileSystem::Sync(int fd) { return ::fsync(fd); }

int FileSystem::Close(int fd) { return ::close(fd); }

int FileSystem::Rename(const std::filesystem::path& from, const std::filesystem::path& to) {
    return ::rename(from.c_str(), to.c_str());
}

int FileSystem::RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return -1;
#endif
    // Without kernel support the check and the rename are two steps; only this game writes the folder.
    struct stat info {};
    if (::lstat(to.c_str(), &info) == 0) {
        errno = EEXIST;
        return -1;
    }
    return ::rename(from.c_str(), to.c_str());
}

int FileSystem::SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return -1;
    int result = ::fsync(fd);
    // Some file systems cannot sync a folder at all; the rename is then as durable as they allow.
    if (result != 0 && (errno == EINVAL || errno == ENOTSUP)) result = 0;
    const int error = errno;
    ::close(fd);
    errno = error;
    return result;
}

int FileSystem::Remove(const std::filesystem::path& path) { return ::unlink(path.c_str()); }

}  // namespace Engine
