#pragma once
// Where the game keeps its files and how it reaches the world outside: the data and content folders,
// internet reachability and opening web pages.

#include <filesystem>
#include <string_view>

namespace Engine {

// What the platform reports about the internet connection.
enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

// The program's place on the machine. All static; the chosen folders are process-wide state.
class Application {
public:
    // The folder for saves and settings: the one set here, else $VEXALO_DATA_DIR, else $XDG_DATA_HOME/vexalo,
    // else $HOME/.local/share/vexalo; never with a trailing slash.
    static std::filesystem::path PersistentDataPath();
    // Fixes the data folder (the program's --data-dir); an empty path goes back to the environment's choice.
    static void SetPersistentDataPath(const std::filesystem::path& path);
    // The built-in content folder: the one set here, else $VEXALO_CONTENT_DIR, else the one the build names.
    static std::filesystem::path ContentPath();
    // Fixes the content folder; an empty path goes back to the default.
    static void SetContentPath(const std::filesystem::path& path);

    // The stored setting "Reachability" (0, 1 or 2 as in the enum; local network when absent): there is no
    // real check on this machine, so players and tests choose what the game believes.
    static NetworkReachability InternetReachability();
    // The enumerator's name, for the log.
    static const char* ReachabilityName(NetworkReachability reachability);

    // Opens an http:// or https:// address in the desktop's browser (xdg-open, no shell) and logs it; with the
    // stored setting "OpenURL.Disabled" at 1 only logs it. False when the address is refused or nothing started.
    static bool OpenURL(std::string_view url);
    // Whether OpenURL would accept the address: http or https, something after the scheme, no spaces or
    // control characters.
    static bool IsOpenableUrl(std::string_view url);
};

}  // namespace Engine
