#pragma once
// What the driver's "dump run" and "dump profile" print: the records as they would be saved.

namespace App {

// Registers the game's records with the driver; all static.
class GameDumps {
public:
    // Registers "run" (the run in progress, null when none) and "profile" (null before start-up has made it).
    static void Register();
};

}  // namespace App
