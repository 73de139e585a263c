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
    // The settings read here: "Saves.Sync" 0 leaves out the syncs of saving (bots, on folders nobody keeps).
    static std::vector<Engine::ContentError> Boot(const CommandLine& line);

    // Seconds one headless frame advances the game: 0 for the frame rate's own step, or what the setting
    // "Headless.StepMilliseconds" asks (bots take large steps, so no effect is waited for frame by frame).
    static float HeadlessStep();

    static constexpr const char* HEADLESS_STEP_KEY = "Headless.StepMilliseconds";
    static constexpr const char* SAVES_SYNC_KEY = "Saves.Sync";
};

}  // namespace App
