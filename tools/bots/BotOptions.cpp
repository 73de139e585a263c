/*
 * Turns the command line into a BotOptions value and holds the names and help text that go with
 * it. Parse walks the arguments as flag and value pairs, writing over the defaults of a fresh
 * BotOptions, and checks the result once at the end. Input it rejects comes back as no options
 * with a message in the error argument, not as an exception. Strategy names are matched against
 * StrategyName, so reading and printing share one spelling.
 */
#include "tools/bots/BotOptions.h"

#include <sstream>
#include <stdexcept>

namespace Bots {

namespace {

// Empty parts are dropped: "1,,2," gives two parts, and a text of commas alone gives none.
std::vector<std::string> SplitList(const std::string& text) {
    std::vector<std::string> parts;
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, ',')) {
        if (!part.empty()) parts.push_back(part);
    }
    return parts;
}

// A part that does not start with a number makes std::stoi throw, which Parse turns into its
// error.
std::vector<int> IntList(const std::string& text) {
    std::vector<int> values;
    for (const std::string& part : SplitList(text)) values.push_back(std::stoi(part));
    return values;
}

}  // namespace

const char* StrategyName(Strategy strategy) {
    switch (strategy) {
        case Strategy::Random: return "random";
        case Strategy::Greedy: return "greedy";
        case Strategy::Careful: return "careful";
        case Strategy::Career: return "career";
    }
    return "?";
}

const char* BotOptions::Usage() {
    return "vexalo_bots [--runs N] [--seed S] [--characters 1,2,3] [--strategies random,greedy,careful,career]\n"
           "            [--talents ID,ID,...] [--jobs J] [--career-length N] [--csv FILE] [--temp DIR]\n"
           "            [--content DIR] [--keep DIR]\n"
           "Plays complete runs headless and prints, per strategy and stage, how the runs went.\n";
}

std::optional<BotOptions> BotOptions::Parse(int argc, char** argv, std::string& error) {
    BotOptions options;
    try {
        for (int i = 1; i < argc; ++i) {
            const std::string flag = argv[i];
            // Leaves the error untouched, which tells a request for help from a failure. Flags
            // before it have been read by then, so a bad one there is reported instead.
            if (flag == "--help" || flag == "-h") return std::nullopt;
            // Every flag below takes a value, so the next argument is consumed whatever it looks
            // like: in "--runs --jobs" the second word is read as the number and fails.
            if (i + 1 >= argc) throw std::invalid_argument(flag + " needs a value");
            const std::string value = argv[++i];
            if (flag == "--runs") {
                options.Runs = std::stoi(value);
            } else if (flag == "--seed") {
                options.Seed = static_cast<unsigned>(std::stoul(value));
            } else if (flag == "--characters") {
                options.Characters = IntList(value);
            } else if (flag == "--strategies") {
                // The names given replace the default list; a name given twice stays in it twice.
                options.Strategies.clear();
                for (const std::string& name : SplitList(value)) {
                    bool known = false;
                    for (Strategy s : {Strategy::Random, Strategy::Greedy, Strategy::Careful, Strategy::Career}) {
                        if (name == StrategyName(s)) {
                            options.Strategies.push_back(s);
                            known = true;
                        }
                    }
                    if (!known) throw std::invalid_argument("no strategy called " + name);
                }
            } else if (flag == "--talents") {
                options.Talents = IntList(value);
            } else if (flag == "--jobs") {
                options.Jobs = std::stoi(value);
            } else if (flag == "--career-length") {
                options.CareerLength = std::stoi(value);
            } else if (flag == "--csv") {
                options.CsvPath = value;
            } else if (flag == "--temp") {
                options.TempDir = value;
            } else if (flag == "--keep") {
                options.KeepDir = value;
            } else if (flag == "--content") {
                options.ContentDir = value;
            } else {
                throw std::invalid_argument("unknown option " + flag);
            }
        }
    } catch (const std::exception& e) {
        // Failures of std::stoi and std::stoul, for text that is no number or a number out of
        // range, arrive here too, with the library's wording as the message.
        error = e.what();
        return std::nullopt;
    }
    // Checked after the loop, so defaults and given values pass the same test. "--characters ,"
    // yields an empty list and ends here; Talents may stay empty.
    if (options.Runs < 1 || options.Jobs < 1 || options.CareerLength < 1 || options.Characters.empty() ||
        options.Strategies.empty()) {
        error = "runs, jobs, career length, characters and strategies must not be empty or below 1";
        return std::nullopt;
    }
    return options;
}

}  // namespace Bots
