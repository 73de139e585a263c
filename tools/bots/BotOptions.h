#pragma once
// What the bot tool is asked to play: how many runs, which characters and strategies, the seed, the talents
// a profile starts with, how many worker processes, and where the results go.

#include <optional>
#include <string>
#include <vector>

namespace Bots {

// The ways a bot plays a run.
enum class Strategy { Random, Greedy, Careful, Career };

// The command line of vexalo_bots.
struct BotOptions {
    // Runs per character and strategy (for the career: careers, each of CareerLength runs).
    int Runs = 10;
    // The seed every run's own seed is drawn from.
    unsigned Seed = 1;
    // Characters by their id in the character table.
    std::vector<int> Characters{1, 2, 3};
    std::vector<Strategy> Strategies{Strategy::Random, Strategy::Greedy, Strategy::Careful, Strategy::Career};
    // Talent levels (ids of the talent level table) every fresh profile starts with.
    std::vector<int> Talents;
    // Worker processes the runs are spread over.
    int Jobs = 1;
    // Runs in a row on one profile for the career strategy.
    int CareerLength = 30;
    // Where the per-day CSV is written; empty for none.
    std::string CsvPath = "bots.csv";
    // Where the temporary data folders live; empty for the system's temporary folder.
    std::string TempDir;
    // Where each task's data folder is kept after it ("<strategy>-<character>-<index>", its saves and run journal
    // as the game left them); empty to remove them.
    std::string KeepDir;
    // The content folder; empty for the built-in content.
    std::string ContentDir;

    // Reads the command line; the error when it cannot be read (an empty error and no options for --help).
    static std::optional<BotOptions> Parse(int argc, char** argv, std::string& error);
    // The usage text.
    static const char* Usage();
};

// The strategy's name on the command line and in the outputs.
const char* StrategyName(Strategy strategy);

}  // namespace Bots
