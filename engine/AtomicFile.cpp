#include "engine/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>
#include <system_error>

#include <fmt/format.h>

#include "engine/Log.h"

namespace Engine {

namespace {

std::string ErrnoText(int code) { return std::error_code(code, std::generic_category()).message(); }

bool Fail(std::string* error, std::string text) {
    if (error != nullptr) *error = std::move(text);
    return false;
}

// Closes a descriptor once, whichever way a function leaves.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor() { Close(); }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return m_fd; }
    bool IsOpen() const { return m_fd >= 0; }
    // Closes now and says whether the close reported an error (a delayed write error can surface here).
    bool Close() {
        if (m_fd < 0) return true;
        const int result = ::close(m_fd);
        m_fd = -1;
        return result == 0;
    }

private:
    int m_fd;
};

bool WriteAll(int fd, std::string_view contents) {
    const char* data = contents.data();
    std::size_t left = contents.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

bool SyncFolder(const std::filesystem::path& folder, std::string& why) {
    FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!dir.IsOpen()) {
        why = ErrnoText(errno);
        return false;
    }
    // Some file systems cannot sync a folder at all; the rename is then as durable as they allow.
    if (::fsync(dir.Get()) != 0 && errno != EINVAL && errno != ENOTSUP) {
        why = ErrnoText(errno);
        return false;
    }
    return true;
}

// A name beside the target that no other writer in this or another process picks at the same time.
std::filesystem::path TemporaryPath(const std::filesystem::path& path) {
    static std::atomic<unsigned> counter{0};
    return path.parent_path() /
           fmt::format(".{}.tmp-{}-{}", path.filename().string(), static_cast<long>(::getpid()), counter++);
}

std::string TimeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// Renames without replacing an existing file; false with errno EEXIST when the new name is taken.
bool RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
#endif
    // Without kernel support the check and the rename are two steps; only this game writes the folder.
    struct stat info {};
    if (::lstat(to.c_str(), &info) == 0) {
        errno = EEXIST;
        return false;
    }
    return ::rename(from.c_str(), to.c_str()) == 0;
}

}  // namespace

bool AtomicFile::Write(const std::filesystem::path& path, std::string_view contents, std::string* error) {
    if (path.filename().empty()) return Fail(error, fmt::format("{}: not a file name", path.string()));
    const std::filesystem::path folder = path.parent_path().empty() ? std::filesystem::path(".") : path.parent_path();

    std::error_code code;
    std::filesystem::create_directories(folder, code);
    if (code) return Fail(error, fmt::format("{}: cannot create folder: {}", folder.string(), code.message()));

    const std::filesystem::path temporary = TemporaryPath(folder / path.filename());
    FileDescriptor file(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
    if (!file.IsOpen()) {
        return Fail(error, fmt::format("{}: cannot create: {}", temporary.string(), ErrnoText(errno)));
    }

    std::string why;
    if (!WriteAll(file.Get(), contents)) {
        why = fmt::format("cannot write: {}", ErrnoText(errno));
    } else if (::fsync(file.Get()) != 0) {
        why = fmt::format("cannot sync: {}", ErrnoText(errno));
    } else if (!file.Close()) {
        why = fmt::format("cannot close: {}", ErrnoText(errno));
    } else if (::rename(temporary.c_str(), path.c_str()) != 0) {
        why = fmt::format("cannot replace: {}", ErrnoText(errno));
    }
    if (!why.empty()) {
        file.Close();
        ::unlink(temporary.c_str());
        return Fail(error, fmt::format("{}: {}", path.string(), why));
    }

    // The new file is in place; syncing the folder makes the rename itself survive a power cut.
    if (!SyncFolder(folder, why)) {
        return Fail(error, fmt::format("{}: written, but cannot sync its folder: {}", path.string(), why));
    }
    return true;
}

std::optional<std::string> AtomicFile::Read(const std::filesystem::path& path) {
    std::error_code code;
    if (!std::filesystem::is_regular_file(path, code)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream contents;
    contents << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return std::move(contents).str();
}

std::filesystem::path AtomicFile::KeepAside(const std::filesystem::path& path) {
    const std::string base = fmt::format("{}.broken-{}", path.filename().string(), TimeStamp());
    for (int attempt = 0; attempt < 1000; ++attempt) {
        std::filesystem::path aside = path.parent_path() / (attempt == 0 ? base : fmt::format("{}-{}", base, attempt));
        if (RenameNoReplace(path, aside)) {
            Log::Warning(fmt::format("{} could not be used and was kept aside as {}", path.string(), aside.string()));
            return aside;
        }
        if (errno != EEXIST) {
            Log::Error(fmt::format("{} could not be kept aside: {}", path.string(), ErrnoText(errno)));
            return {};
        }
    }
    Log::Error(fmt::format("{} could not be kept aside: every name is taken", path.string()));
    return {};
}

}  // namespace Engine
