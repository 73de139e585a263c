#pragma once
// The program's command line: which backend, which data folder, which seed, which script.

#include <optional>
#include <string>

namespace App {

// What the command line asked for.
struct CommandLine {
    bool Headless = false;
    std::string DataDir;           // empty: the default data folder
    std::string ContentDir;        // empty: the built-in content
    std::optional<unsigned> Seed;  // none: seeded from the clock
    std::string Date;              // the daily challenge's day, YYYY-MM-DD; empty: the setting's, else the clock's
    std::string Script;            // a file, "-" for standard input, empty for none
    std::string Scene = "Main";
    std::string Replay;   // a run journal to play again, empty for none
    bool Window = false;  // with --replay: in the window rather than headless
    bool Help = false;

    // Reads argv; on a fault returns nothing and sets `error`.
    static std::optional<CommandLine> Parse(int argc, char** argv, std::string& error);
    static const char* Usage();
};

}  // namespace App
