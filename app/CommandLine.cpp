/*
 * Reads the program's arguments from left to right into a CommandLine, leaving the defaults
 * wherever an option is absent. The first fault fills `error` and ends the parse with nothing
 * returned, so a caller gets either a complete result or a message. An option given twice keeps
 * its last value. Rules that join several options are applied after the loop, so the order of the
 * arguments does not matter to them.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cstring>

#include "game/run/DailyChallenge.h"

namespace App {

const char* CommandLine::Usage() {
    return "usage: vexalo [--headless] [--data-dir DIR] [--content-dir DIR] [--seed N] [--date YYYY-MM-DD] "
           "[--script FILE|-] [--scene NAME]\n"
           "       vexalo --replay JOURNAL [--window] [--data-dir DIR] [--content-dir DIR]\n";
}

std::optional<CommandLine> CommandLine::Parse(int argc, char** argv, std::string& error) {
    CommandLine line;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Takes the next argument by moving the loop's own index, so the loop does not meet it
        // again as an option. It is taken as it stands, which lets "--script -" through.
        auto value = [&](const char* name) -> std::optional<std::string> {
            if (i + 1 >= argc) {
                error = std::string(name) + " needs a value";
                return std::nullopt;
            }
            return std::string(argv[++i]);
        };
        if (arg == "--headless") {
            line.Headless = true;
        } else if (arg == "--window") {
            line.Window = true;
        } else if (arg == "--help" || arg == "-h") {
            line.Help = true;
        } else if (arg == "--data-dir" || arg == "--content-dir" || arg == "--script" || arg == "--scene" ||
                   arg == "--seed" || arg == "--date" || arg == "--replay") {
            auto v = value(arg.c_str());
            if (!v) return std::nullopt;
            if (arg == "--data-dir") line.DataDir = *v;
            if (arg == "--content-dir") line.ContentDir = *v;
            if (arg == "--script") line.Script = *v;
            if (arg == "--scene") line.Scene = *v;
            if (arg == "--date") {
                if (!Vexalo::DailyChallenge::IsDate(*v)) {
                    error = "--date needs a calendar date written YYYY-MM-DD, not '" + *v + "'";
                    return std::nullopt;
                }
                line.Date = *v;
            }
            if (arg == "--replay") line.Replay = *v;
            if (arg == "--seed") {
                unsigned seed = 0;
                // An unsigned read takes no sign, and one out of range sets `ec`. Comparing `end`
                // refuses trailing text: "12x" stops at the x and is a fault.
                auto [end, ec] = std::from_chars(v->data(), v->data() + v->size(), seed);
                if (ec != std::errc() || end != v->data() + v->size()) {
                    error = "--seed needs a whole number, not '" + *v + "'";
                    return std::nullopt;
                }
                line.Seed = seed;
            }
        } else {
            error = "unknown argument '" + arg + "'";
            return std::nullopt;
        }
    }
    if (!line.Replay.empty()) {
        if (!line.Script.empty()) {
            error = "--replay plays its journal; it takes no --script";
            return std::nullopt;
        }
        // A replay is headless unless the window is asked for.
        line.Headless = !line.Window;
    }
    return line;
}

}  // namespace App
