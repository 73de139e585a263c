#pragma once
// Starting the game in this process: data folder, content folder, seed, and the main scene.

#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "engine/ContentError.h"

namespace App {

// Brings the game up from a command line; the same steps for the program, the tests and the bots.
class Session {
public:
    // Sets the folders and the seed, loads the scene and runs nothing yet (the first frame starts it).
    // Returns the content faults that stopped the scene from loading (empty when it loaded).
    static std::vector<Engine::ContentError> Boot(const CommandLine& line);
};

}  // namespace App
