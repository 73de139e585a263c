#include "engine/AtomicFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>
#include <regex>
#include <system_error>
#include <thread>
#include <vector>

#include <fmt/format.h>

#include "engine/FileSystem.h"
#include "engine/Log.h"

namespace Engine {

namespace {

// Reading a file that reported a disk error is tried this many times in all before it counts as unreadable.
constexpr int READ_ATTEMPTS = 3;

// Write's temporary files: ".<name>.tmp-<pid>-<start>-<counter>" beside the file they replace, where <start>
// tells the writing process from a later one given the same process id; earlier versions left out <start>.
const std::regex& TemporaryName() {
    static const std::regex name(R"(\..+\.tmp-(\d{1,10})(?:-(\d{1,20}))?-\d{1,10})");
    return name;
}

// When a process started, in clock ticks since the system booted; 0 when that cannot be told.
unsigned long long StartTicks(long pid) {
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%ld/stat", pid);
    std::FILE* file = std::fopen(path, "r");
    if (file == nullptr) return 0;
    char line[1024];
    const std::size_t got = std::fread(line, 1, sizeof line - 1, file);
    std::fclose(file);
    line[got] = '\0';
    // The name in parentheses may hold spaces; the start time is the 20th field after it.
    const char* rest = std::strrchr(line, ')');
    if (rest == nullptr) return 0;
    ++rest;
    for (int field = 0; field < 19; ++field) {
        rest = std::strchr(rest + 1, ' ');
        if (rest == nullptr) return 0;
    }
    return std::strtoull(rest + 1, nullptr, 10);
}

unsigned long long OwnStartTicks() {
    static const unsigned long long ticks = StartTicks(static_cast<long>(::getpid()));
    return ticks;
}

std::string ErrnoText(int code) { return std::error_code(code, std::generic_category()).message(); }

bool Fail(std::string* error, std::string text) {
    if (error != nullptr) *error = std::move(text);
    return false;
}

// The batch of writes whose folder syncs wait for its end.
struct Batch {
    // How many BeginBatch calls are open.
    int Depth = 0;
    // The folders written into since the outermost began, in order, each once.
    std::vector<std::filesystem::path> Folders;
};

Batch& OpenBatch() {
    static Batch batch;
    return batch;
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
        const int result = FileSystem::Current().Close(m_fd);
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
        const ssize_t written = FileSystem::Current().Write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

// A name beside the target that no other writer in this or another process picks at the same time.
std::filesystem::path TemporaryPath(const std::filesystem::path& path) {
    static std::atomic<unsigned> counter{0};
    return path.parent_path() / fmt::format(".{}.tmp-{}-{}-{}", path.filename().string(), static_cast<long>(::getpid()),
                                            OwnStartTicks(), counter++);
}

// What is at a path, links followed to a file; errno is kept for Failed.
AtomicFile::Contents::Status KindOf(const std::filesystem::path& path) {
    using Status = AtomicFile::Contents::Status;
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0)
        return errno == ENOENT || errno == ENOTDIR ? Status::Missing : Status::Failed;
    if (S_ISREG(info.st_mode)) return Status::Read;
    // A link to a file reads as the file; a dangling link, or one to anything else, is not a save.
    if (S_ISLNK(info.st_mode) && ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)) return Status::Read;
    return Status::NotAFile;
}

// One attempt at reading the whole file.
AtomicFile::Contents ReadOnce(const std::filesystem::path& path) {
    using Status = AtomicFile::Contents::Status;
    AtomicFile::Contents contents;
    contents.status = KindOf(path);
    if (contents.status == Status::Failed) contents.error = ErrnoText(errno);
    if (contents.status != Status::Read) return contents;

    FileSystem& files = FileSystem::Current();
    // Not blocking: should a fifo take the file's place after the look above, opening it must not wait.
    FileDescriptor file(files.Open(path, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0));
    if (!file.IsOpen()) {
        const int error = errno;
        contents.status = error == ENOENT ? Status::Missing : Status::Failed;
        contents.error = fmt::format("cannot open: {}", ErrnoText(error));
        return contents;
    }
    struct stat info {};
    if (::fstat(file.Get(), &info) == 0 && !S_ISREG(info.st_mode)) {
        contents.status = Status::NotAFile;
        return contents;
    }
    if (info.st_size > 0) contents.text.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t got = files.Read(file.Get(), buffer, sizeof buffer);
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            contents.status = Status::Failed;
            contents.error = fmt::format("cannot read: {}", ErrnoText(errno));
            contents.text.clear();
            return contents;
        }
        contents.text.append(buffer, static_cast<std::size_t>(got));
    }
    return contents;
}

// Whether the process that named a temporary file may still be writing it: one of its id is running and, when
// the name gives its start, started then (ids are used again once a process has ended, and after a restart).
bool IsRunning(long pid, std::optional<unsigned long long> started) {
    if (pid <= 0 || pid == static_cast<long>(::getpid())) return false;
    if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno != EPERM) return false;
    if (!started.has_value() || *started == 0) return true;
    const unsigned long long now = StartTicks(pid);
    return now == 0 || now == *started;
}

}  // namespace

bool AtomicFile::Write(const std::filesystem::path& path, std::string_view contents, std::string* error,
                       Identity* written) {
    if (path.filename().empty()) return Fail(error, fmt::format("{}: not a file name", path.string()));
    const std::filesystem::path folder = path.parent_path().empty() ? std::filesystem::path(".") : path.parent_path();

    FileSystem& files = FileSystem::Current();
    const std::filesystem::path temporary = TemporaryPath(folder / path.filename());
    constexpr int CREATE = O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC;
    int created = files.Open(temporary, CREATE, 0644);
    // The folder is made only when it is missing, so a save into a folder that is there costs no look first.
    if (created < 0 && (errno == ENOENT || errno == ENOTDIR)) {
        std::error_code code;
        std::filesystem::create_directories(folder, code);
        if (code) return Fail(error, fmt::format("{}: cannot create folder: {}", folder.string(), code.message()));
        created = files.Open(temporary, CREATE, 0644);
    }
    FileDescriptor file(created);
    if (!file.IsOpen()) {
        return Fail(error, fmt::format("{}: cannot create: {}", temporary.string(), ErrnoText(errno)));
    }

    std::string why;
    struct stat made {};
    if (!WriteAll(file.Get(), contents)) {
        why = fmt::format("cannot write: {}", ErrnoText(errno));
    } else if (files.Sync(file.Get()) != 0) {
        why = fmt::format("cannot sync: {}", ErrnoText(errno));
    } else if (written != nullptr && ::fstat(file.Get(), &made) != 0) {
        why = fmt::format("cannot look at the written file: {}", ErrnoText(errno));
    } else if (!file.Close()) {
        why = fmt::format("cannot close: {}", ErrnoText(errno));
    } else if (files.Rename(temporary, path) != 0) {
        why = fmt::format("cannot replace: {}", ErrnoText(errno));
    }
    if (!why.empty()) {
        file.Close();
        // Should this fail too, the next start sweeps the temporary file.
        files.Remove(temporary);
        return Fail(error, fmt::format("{}: {}", path.string(), why));
    }
    if (written != nullptr) {
        written->Device = static_cast<std::uint64_t>(made.st_dev);
        written->Inode = static_cast<std::uint64_t>(made.st_ino);
    }

    // The new file is in place; syncing the folder makes the rename itself survive a power cut. Files written
    // together share that sync: their renames reach the disk together, in the order they were made.
    if (Batch& batch = OpenBatch(); batch.Depth > 0) {
        if (std::find(batch.Folders.begin(), batch.Folders.end(), folder) == batch.Folders.end()) {
            batch.Folders.push_back(folder);
        }
        return true;
    }
    if (files.SyncFolder(folder) != 0) {
        return Fail(error, fmt::format("{}: written, but cannot sync its folder: {}", path.string(), ErrnoText(errno)));
    }
    return true;
}

void AtomicFile::BeginBatch() { ++OpenBatch().Depth; }

bool AtomicFile::EndBatch(std::string* error) {
    Batch& batch = OpenBatch();
    if (batch.Depth == 0 || --batch.Depth > 0) return true;
    const std::vector<std::filesystem::path> folders = std::move(batch.Folders);
    batch.Folders.clear();
    std::string why;
    for (const std::filesystem::path& folder : folders) {
        if (FileSystem::Current().SyncFolder(folder) != 0 && why.empty()) {
            why = fmt::format("{}: written, but cannot sync the folder: {}", folder.string(), ErrnoText(errno));
        }
    }
    if (why.empty()) return true;
    return Fail(error, std::move(why));
}

bool AtomicFile::Holds(const std::filesystem::path& path, const Identity& written, std::string_view contents) {
    // Straight to the system, not through the operations saving uses: this only looks, and a look that fails
    // just means the file is written again.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) return false;
    struct stat info {};
    bool same = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
                static_cast<std::uint64_t>(info.st_dev) == written.Device &&
                static_cast<std::uint64_t>(info.st_ino) == written.Inode &&
                static_cast<std::uint64_t>(info.st_size) == contents.size();
    // Read to its end, so a file that grew since the look is seen too.
    char buffer[16 * 1024];
    std::size_t at = 0;
    while (same) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            same = got == 0 && at == contents.size();
            break;
        }
        const auto size = static_cast<std::size_t>(got);
        same = size <= contents.size() - at && std::memcmp(buffer, contents.data() + at, size) == 0;
        at += size;
    }
    ::close(fd);
    return same;
}

AtomicFile::Contents AtomicFile::ReadWhole(const std::filesystem::path& path) {
    Contents contents;
    for (int attempt = 1;; ++attempt) {
        contents = ReadOnce(path);
        if (contents.status != Contents::Status::Failed || attempt == READ_ATTEMPTS) break;
        // A passing fault of the disk or its driver often clears within moments.
        std::this_thread::sleep_for(std::chrono::milliseconds(10 * attempt));
    }
    if (contents.status == Contents::Status::Failed) {
        contents.error = fmt::format("{} (tried {} times)", contents.error, READ_ATTEMPTS);
    }
    return contents;
}

std::optional<std::string> AtomicFile::Read(const std::filesystem::path& path) {
    Contents contents = ReadWhole(path);
    if (contents.status != Contents::Status::Read) return std::nullopt;
    return std::move(contents.text);
}

bool AtomicFile::IsNotAFile(const std::filesystem::path& path) { return KindOf(path) == Contents::Status::NotAFile; }

std::filesystem::path AtomicFile::KeepAside(const std::filesystem::path& path) {
    const std::string base = fmt::format("{}.broken-{}", path.filename().string(), TimeStamp());
    for (int attempt = 0; attempt < 1000; ++attempt) {
        std::filesystem::path aside = path.parent_path() / (attempt == 0 ? base : fmt::format("{}-{}", base, attempt));
        if (FileSystem::Current().RenameNoReplace(path, aside) == 0) {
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

bool AtomicFile::IsTemporaryName(const std::string& name) { return std::regex_match(name, TemporaryName()); }

int AtomicFile::RemoveStaleTemporaries(const std::filesystem::path& folder) {
    std::error_code code;
    std::filesystem::directory_iterator entries(folder, code);
    if (code) return 0;
    int removed = 0;
    for (const std::filesystem::directory_entry& entry : entries) {
        const std::string name = entry.path().filename().string();
        std::smatch match;
        if (!std::regex_match(name, match, TemporaryName())) continue;
        if (!entry.is_regular_file(code) || entry.is_symlink(code)) continue;
        std::optional<unsigned long long> started;
        if (match[2].matched) started = std::strtoull(match[2].str().c_str(), nullptr, 10);
        if (IsRunning(std::stol(match[1].str()), started)) continue;
        if (FileSystem::Current().Remove(entry.path()) == 0) {
            ++removed;
        } else {
            Log::Warning(fmt::format("{} was left by an interrupted save and cannot be removed: {}",
                                     entry.path().string(), ErrnoText(errno)));
        }
    }
    if (removed > 0) {
        Log::Info(
            fmt::format("Removed {} temporary file(s) left by interrupted saves in {}", removed, folder.string()));
    }
    return removed;
}

std::string AtomicFile::TimeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

}  // namespace Engine
