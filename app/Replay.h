#pragma once
// Playing a recorded run again from its journal: a data folder is set up from the journal's header, the run is
// started as it began, each of the player's actions is pressed as a finger would, and the story the replay
// tells is checked against the one recorded.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Driver.h"

namespace App {

// The replay of a run journal; all static.
class Replay {
public:
    // A journal as read for replaying: its header and its whole lines, each with its line number.
    struct Plan {
        std::filesystem::path File;
        nlohmann::ordered_json Header;
        std::vector<std::pair<int, nlohmann::ordered_json>> Lines;
        // The wall clock's second the run ended at, when it did.
        std::optional<long long> EndedAt;
    };

    // Game seconds an action's target is waited for, past the frame it was pressed at, before the replay fails.
    static constexpr double PATIENCE_SECONDS = 30.0;

    // Reads a journal; false, with why, when it is not one, starts in the middle of a run, or reached the
    // journal's bound (what came after the bound was never written, so the run cannot be played to its end).
    static bool Read(const std::filesystem::path& journal, Plan& plan, std::string& why);
    // Puts the profile and the stored settings of the header in a data folder; false, with why, when the folder
    // already holds saves or settings (a replay never plays over a player's own).
    static bool Prepare(const Plan& plan, const std::filesystem::path& dataDir, std::string& why);
    // In the game booted on the prepared folder: starts the run and plays every action through `driver`, then
    // compares the story told. The result names the journal's line of an action that could not be played, or of
    // the first line of the story that came out otherwise.
    static Driver::Result Play(Driver& driver, const Plan& plan);
    // The driver's `replay FILE [DIR]`: the game in this process is closed and booted again on DIR (else a new
    // folder "Replays/<run>" of the current data folder) prepared from FILE, and the run is played.
    static Driver::Result Command(const std::string& file, const std::string& dataDir);
    // A new empty folder for a replay under the system's temporary folder.
    static std::filesystem::path NewFolder();
};

}  // namespace App
