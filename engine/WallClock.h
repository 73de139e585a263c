#pragma once
// The time of day the game writes into its records (when a run ended, a run's identity), through one clock a
// replay can stop at the moment the run it plays was recorded.

#include <chrono>
#include <optional>

namespace Engine {

// The wall clock; all static, main thread only.
class WallClock {
public:
    // Now: the system's clock, or the time it was set to.
    static std::chrono::system_clock::time_point Now();
    // Holds the clock at `at` (nothing: back to the system's clock).
    static void Set(std::optional<std::chrono::system_clock::time_point> at);
};

}  // namespace Engine
