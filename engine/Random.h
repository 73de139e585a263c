#pragma once
// The game's one seedable random generator; the same seed gives the same draws on every machine and library.

#include <cstdint>

namespace Engine {

// Process-wide random numbers with the ranges the game draws from. Main thread only.
class Random {
public:
    // Restarts the sequence from a seed (the driver's --seed); until called, the generator is seeded from the clock.
    static void InitState(std::uint32_t seed);
    // A whole number from minInclusive up to but not including maxExclusive; minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // A real number between the two bounds, both of which can be drawn; the bounds may come in either order.
    static float Range(float minInclusive, float maxInclusive);
    // A real number from 0 to 1, both included.
    static float Value();
    // The seed the sequence last started from (the clock's when none was given), and the generator's outputs
    // drawn since: a run that records both can be played again from the same point of the sequence.
    static std::uint32_t Seed();
    static std::uint64_t Draws();
    // Moves the sequence on by that many outputs, as if they had been drawn: a run taken up again from its save
    // goes on where it was.
    static void Discard(std::uint64_t draws);
    // Puts the sequence where it stood after `draws` outputs from `seed`, as Seed and Draws told them.
    static void Resume(std::uint32_t seed, std::uint64_t draws);
};

}  // namespace Engine
