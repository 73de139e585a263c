#pragma once
// The ended runs, kept in "RunHistory.json" beside the saves so a player can look back on them and try to beat
// them.

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace Vexalo::Data {
class GameData;
}

namespace Vexalo {

// The history file; all static, main thread only. The file is {"version": 1, "runs": [...]}, oldest run first,
// each run {"run", "character", "stagesPassed", "days", "subs", "money", "talentPoints", "favorability",
// "milestones": [ids], "curve": [[day, subs], ...], "challenge": the daily challenge's date or "", "endedAt"}; it is
// replaced whole, as the other saves are.
class RunHistory {
public:
    // The file's name in the save folder.
    static constexpr const char* FILE_NAME = "RunHistory.json";
    // The form of the file.
    static constexpr int VERSION = 1;
    // Runs kept at most: the oldest go first.
    static constexpr int MAX_RUNS = 500;
    // Points a run's curve keeps at most; a longer run keeps every few days, and its last.
    static constexpr int MAX_CURVE_POINTS = 400;

    // Adds the run that is ending, with the awards it earned, to the history and writes it. A run the history
    // already holds (its end was played again after a restart) replaces its entry.
    static void Record(const Data::GameData& game, int talentPoints, int favorability);
    // The history as the file holds it; a file that cannot be read is kept aside, logged, and an empty history
    // given, so the next run ended starts a new file.
    static nlohmann::ordered_json Read();
    // The file's path in the save folder.
    static std::filesystem::path Path();
};

}  // namespace Vexalo
