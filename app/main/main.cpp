// The game's entry point: the headless game, driven by a script or by commands typed on standard input.

#include <fstream>
#include <iostream>

#include "app/CommandLine.h"
#include "app/Driver.h"
#include "app/Session.h"

int main(int argc, char** argv) {
    std::string error;
    auto line = App::CommandLine::Parse(argc, argv, error);
    if (!line) {
        std::cerr << "vexalo: " << error << "\n" << App::CommandLine::Usage();
        return 2;
    }
    if (line->Help) {
        std::cout << App::CommandLine::Usage();
        return 0;
    }
    if (!line->Headless) {
        std::cerr << "vexalo: this build has no window yet; running the headless game\n";
    }

    auto faults = App::Session::Boot(*line);
    if (!faults.empty()) {
        std::cerr << "vexalo: the scene '" << line->Scene << "' could not be loaded:\n"
                  << Engine::FormatContentErrors(faults) << "\n";
        return 2;
    }

    App::Driver driver;
    if (line->Script.empty() || line->Script == "-") return driver.RunScript(std::cin, std::cout, std::cerr);
    std::ifstream script(line->Script);
    if (!script) {
        std::cerr << "vexalo: cannot read the script '" << line->Script << "'\n";
        return 2;
    }
    return driver.RunScript(script, std::cout, std::cerr);
}
