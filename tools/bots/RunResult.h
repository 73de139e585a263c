#pragma once
// What one complete run of a bot left behind: its day-by-day curve, how far it got, what it earned between
// runs and what it met and chose on the way.

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Bots {

struct RunResult {
    // One day's standing, taken when the day's bar came back.
    struct Day {
        int Number = 0;
        int Subs = 0;
        int Money = 0;
        // The stage the day belongs to, counted from 1.
        int Stage = 0;
    };

    std::string Strategy;
    int Character = 0;
    // The run's number within its strategy and character (careers count their runs on).
    int Run = 0;
    // The run's place in its career, from 1; 0 outside a career.
    int CareerRun = 0;
    std::vector<Day> Days;
    // Stages whose goal was met by their deadline.
    int StagesPassed = 0;
    int LastDay = 0;
    int TalentPoints = 0;
    int Favorability = 0;
    // Presses a finger made and game seconds the effects took, for a player's time.
    int Presses = 0;
    double GameSeconds = 0.0;
    // How often each was met or chosen, by kind ("event", "option", "milestone", "film", "item", "talent",
    // "parttime", "skip", "held").
    std::map<std::string, std::map<std::string, int>> Counts;
    // Set when the run could not be played to its end, with what the game showed.
    std::string Error;

    nlohmann::json ToJson() const;
    static RunResult FromJson(const nlohmann::json& json);
};

}  // namespace Bots
