/*
 * Resolves the data and content folders, reports the configured network reachability and opens web
 * addresses through the desktop. Each folder is worked out anew on every call from the first
 * source that gives one: the path set by the program, then the environment, then a fallback.
 * OpenURL checks the address, logs it and hands it to a detached xdg-open process.
 */
#include "engine/Application.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <optional>
#include <string>
#include <system_error>

#include <fmt/format.h>

#include "engine/Log.h"
#include "engine/ProcessState.h"
#include "engine/Settings.h"

namespace Engine {

namespace {

// The folders chosen by the program, dropped with the rest of the process state.
struct ApplicationState {
    std::filesystem::path dataPath;
    std::filesystem::path contentPath;
};

std::optional<std::filesystem::path> Environment(const char* name) {
    const char* value = std::getenv(name);
    // A variable that is set but empty counts as absent, so the next source is tried.
    if (value == nullptr || *value == '\0') return std::nullopt;
    return std::filesystem::path(value);
}

std::filesystem::path WithoutTrailingSlash(const std::filesystem::path& path) {
    // "/data//" becomes "/data", while the root "/" keeps its only character.
    std::string text = path.string();
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    return text;
}

std::filesystem::path HomeFolder() {
    if (auto home = Environment("HOME")) return *home;
    // Without HOME the user database is asked. Its entry lies in storage the C library reuses, so
    // the folder is copied into a path at once.
    if (const passwd* entry = ::getpwuid(::getuid()); entry != nullptr && entry->pw_dir != nullptr) {
        return entry->pw_dir;
    }
    return ".";
}

bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

// The address as it can be shown on one log line: control characters written as \xNN.
std::string Printable(std::string_view text) {
    std::string shown;
    for (char c : text) {
        // Where char is signed, a UTF-8 byte such as 0xC3 would be negative and pass for a control
        // character; the cast prevents that.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            shown += fmt::format("\\x{:02x}", byte);
        } else {
            shown.push_back(c);
        }
    }
    return shown;
}

// Starts xdg-open with the address as its only argument, detached: the middle child exits at once so the
// opener is adopted by init and never becomes our zombie. A close-on-exec pipe reports a failed start.
bool LaunchOpener(const std::string& url) {
    static constexpr const char* OPENER = "xdg-open";
    // Built before the fork, so the child need not allocate. The casts only satisfy execvp's
    // signature, which does not modify the strings.
    char* const argv[] = {const_cast<char*>(OPENER), const_cast<char*>(url.c_str()), nullptr};

    int report[2];
    // A successful exec closes the write end, so the parent reads end of file; a failed one leaves
    // it open for the error code.
    if (::pipe2(report, O_CLOEXEC) != 0) {
        Log::Error(fmt::format("OpenURL: cannot start {}: {}", OPENER, std::generic_category().message(errno)));
        return false;
    }
    const pid_t middle = ::fork();
    if (middle < 0) {
        // Saved first, because the close calls may change errno.
        const int code = errno;
        ::close(report[0]);
        ::close(report[1]);
        Log::Error(fmt::format("OpenURL: cannot start {}: {}", OPENER, std::generic_category().message(code)));
        return false;
    }
    if (middle == 0) {
        // Only async-signal-safe calls from here on.
        ::close(report[0]);
        const pid_t opener = ::fork();
        if (opener > 0) ::_exit(0);
        if (opener == 0) {
            ::setsid();
            const int devNull = ::open("/dev/null", O_RDWR);
            if (devNull >= 0) {
                ::dup2(devNull, STDIN_FILENO);
                ::dup2(devNull, STDOUT_FILENO);
                ::dup2(devNull, STDERR_FILENO);
                // If a standard stream was closed at the start, open may have returned its number;
                // that descriptor is then in use and must stay open.
                if (devNull > STDERR_FILENO) ::close(devNull);
            }
            ::execvp(OPENER, argv);
        }
        // Reached only when the fork or the exec failed.
        const int code = errno;
        // An int is far below the size a pipe writes atomically, so the parent gets the whole code
        // or nothing.
        [[maybe_unused]] ssize_t ignored = ::write(report[1], &code, sizeof code);
        ::_exit(127);
    }

    ::close(report[1]);
    // The parent's write end had to be closed first; while it was open, the read below could never
    // reach end of file.
    int childError = 0;
    ssize_t got = 0;
    do {
        got = ::read(report[0], &childError, sizeof childError);
    } while (got < 0 && errno == EINTR);
    ::close(report[0]);
    // Collects the middle child, which exits without waiting for the opener, so this wait is
    // short.
    while (::waitpid(middle, nullptr, 0) < 0 && errno == EINTR) {
    }
    // A whole int means the start failed; zero bytes mean the exec went through. Success says
    // nothing about what xdg-open does afterwards.
    if (got == static_cast<ssize_t>(sizeof childError)) {
        Log::Error(fmt::format("OpenURL: cannot start {}: {}", OPENER, std::generic_category().message(childError)));
        return false;
    }
    return true;
}

}  // namespace

std::filesystem::path Application::PersistentDataPath() {
    const ApplicationState& state = Singleton<ApplicationState>::Instance();
    if (!state.dataPath.empty()) return WithoutTrailingSlash(state.dataPath);
    if (auto path = Environment("VEXALO_DATA_DIR")) return WithoutTrailingSlash(*path);
    // A relative XDG_DATA_HOME is invalid and must be ignored.
    if (auto xdg = Environment("XDG_DATA_HOME"); xdg && xdg->is_absolute()) {
        // Only this shared base folder gets a "vexalo" subfolder; VEXALO_DATA_DIR is used as it
        // stands.
        return WithoutTrailingSlash(*xdg) / "vexalo";
    }
    return WithoutTrailingSlash(HomeFolder()) / ".local" / "share" / "vexalo";
}

void Application::SetPersistentDataPath(const std::filesystem::path& path) {
    // An empty path withdraws the choice, and the environment decides again.
    Singleton<ApplicationState>::Instance().dataPath = path;
}

std::filesystem::path Application::ContentPath() {
    const ApplicationState& state = Singleton<ApplicationState>::Instance();
    if (!state.contentPath.empty()) return WithoutTrailingSlash(state.contentPath);
    if (auto path = Environment("VEXALO_CONTENT_DIR")) return WithoutTrailingSlash(*path);
#ifdef VEXALO_CONTENT_DIR
    return WithoutTrailingSlash(VEXALO_CONTENT_DIR);
#else
    // Relative, so it depends on the working directory of the process.
    return "content";
#endif
}

void Application::SetContentPath(const std::filesystem::path& path) {
    Singleton<ApplicationState>::Instance().contentPath = path;
}

NetworkReachability Application::InternetReachability() {
    // Read on each call, so a changed setting takes effect at once; an absent one means 2.
    const int value = Settings::GetInt("Reachability", 2);
    switch (value) {
        case 0: return NetworkReachability::NotReachable;
        case 1: return NetworkReachability::ReachableViaCarrierDataNetwork;
        case 2: return NetworkReachability::ReachableViaLocalAreaNetwork;
        default:
            Log::Warning(fmt::format("Reachability setting {} is not 0, 1 or 2; taken as a local network", value));
            return NetworkReachability::ReachableViaLocalAreaNetwork;
    }
}

const char* Application::ReachabilityName(NetworkReachability reachability) {
    switch (reachability) {
        case NetworkReachability::NotReachable: return "NotReachable";
        case NetworkReachability::ReachableViaCarrierDataNetwork: return "ReachableViaCarrierDataNetwork";
        case NetworkReachability::ReachableViaLocalAreaNetwork: return "ReachableViaLocalAreaNetwork";
    }
    // Reached only for a value outside the enumeration, such as one made by a cast.
    return "NotReachable";
}

bool Application::IsOpenableUrl(std::string_view url) {
    std::size_t schemeLength = 0;
    if (StartsWithIgnoreCase(url, "https://")) {
        schemeLength = 8;
    } else if (StartsWithIgnoreCase(url, "http://")) {
        schemeLength = 7;
    } else {
        return false;
    }
    // A scheme with nothing after it is no address.
    if (url.size() == schemeLength) return false;
    for (char c : url) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7F) return false;
    }
    return true;
}

bool Application::OpenURL(std::string_view url) {
    if (!IsOpenableUrl(url)) {
        // A refused address may hold line breaks, so it is escaped before logging; an accepted one
        // has none.
        Log::Warning(fmt::format("OpenURL: refused address \"{}\"", Printable(url)));
        return false;
    }
    Log::Info(fmt::format("OpenURL: {}", url));
    // With the setting at 1 nothing is launched, yet the caller is told the address was opened.
    if (Settings::GetInt("OpenURL.Disabled", 0) == 1) return true;
    // The view need not end in a null character, which execvp's arguments require; the string copy
    // supplies it.
    return LaunchOpener(std::string(url));
}

}  // namespace Engine
