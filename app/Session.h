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
    // The settings read here: "Saves.Sync" 0 leaves out the syncs of saving and the saves that would write a
    // file's own bytes again (bots, on folders nobody keeps);
    // "Saves.OneWritePerFrame" 1 spreads the saves of a frame over the frames after it, one file each.
    static std::vector<Engine::ContentError> Boot(const CommandLine& line);
    // The window's defaults after Boot: saves spread over frames unless "Saves.OneWritePerFrame" is 0 (headless,
    // every save is written when made unless the setting is 1).
    static void UseWindow();

    // The start of a frame of the game's loop: a save that waits for its frame is written.
    static void BeginFrame();
    // The end of a session: every save still waiting is written.
    static void End();

    // Seconds one headless frame advances the game: 0 for the frame rate's own step, or what the setting
    // "Headless.StepMilliseconds" asks (bots take large steps, so no effect is waited for frame by frame).
    static float HeadlessStep();

    static constexpr const char* HEADLESS_STEP_KEY = "Headless.StepMilliseconds";
    static constexpr const char* SAVES_SYNC_KEY = "Saves.Sync";
    static constexpr const char* ONE_WRITE_PER_FRAME_KEY = "Saves.OneWritePerFrame";
};

}  // namespace App
