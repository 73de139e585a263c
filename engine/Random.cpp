#include "engine/Random.h"

#include <chrono>
#include <cstdint>
#include <random>

#include "engine/ProcessState.h"

namespace Engine {

namespace {

// The generator itself. std::mt19937's output is fixed by the standard, unlike the standard distributions,
// so the mapping onto ranges below is our own.
struct RandomState {
    std::mt19937 engine;
    bool seeded = false;
    std::uint32_t seed = 0;
    std::uint64_t draws = 0;
};

std::mt19937& Generator() {
    RandomState& state = Singleton<RandomState>::Instance();
    if (!state.seeded) {
        auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
        state.seed = static_cast<std::uint32_t>(ticks ^ (ticks >> 32));
        state.engine.seed(state.seed);
        state.seeded = true;
    }
    return state.engine;
}

// 24 random bits: exactly as many as a float's mantissa holds, so every step of the [0,1] grid is representable.
constexpr std::uint32_t FLOAT_STEPS = (1u << 24) - 1u;

}  // namespace

void Random::InitState(std::uint32_t seed) {
    RandomState& state = Singleton<RandomState>::Instance();
    state.engine.seed(seed);
    state.seeded = true;
    state.seed = seed;
    state.draws = 0;
}

std::uint32_t Random::Seed() {
    Generator();
    return Singleton<RandomState>::Instance().seed;
}

std::uint64_t Random::Draws() { return Singleton<RandomState>::Instance().draws; }

void Random::Discard(std::uint64_t draws) {
    Generator().discard(draws);
    Singleton<RandomState>::Instance().draws += draws;
}

void Random::Resume(std::uint32_t seed, std::uint64_t draws) {
    InitState(seed);
    RandomState& state = Singleton<RandomState>::Instance();
    state.engine.discard(draws);
    state.draws = draws;
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // The span fits in 32 unsigned bits even for the full int range.
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Reject the low draws that would make some results one draw more likely than others: 2^32 mod span of them.
    const std::uint32_t threshold = (0u - span) % span;
    std::mt19937& engine = Generator();
    std::uint32_t draw = 0;
    do {
        draw = static_cast<std::uint32_t>(engine());
        ++Singleton<RandomState>::Instance().draws;
    } while (draw < threshold);
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) + draw % span);
}

float Random::Value() {
    const std::uint32_t bits = static_cast<std::uint32_t>(Generator()()) >> 8;
    ++Singleton<RandomState>::Instance().draws;
    return static_cast<float>(bits) / static_cast<float>(FLOAT_STEPS);
}

float Random::Range(float minInclusive, float maxInclusive) {
    const float t = Value();
    // The ends are returned as given: arithmetic would round past them.
    if (t == 0.0f) return minInclusive;
    if (t == 1.0f) return maxInclusive;
    const double value = minInclusive + (static_cast<double>(maxInclusive) - minInclusive) * t;
    auto result = static_cast<float>(value);
    const float low = minInclusive < maxInclusive ? minInclusive : maxInclusive;
    const float high = minInclusive < maxInclusive ? maxInclusive : minInclusive;
    if (result < low) result = low;
    if (result > high) result = high;
    return result;
}

}  // namespace Engine
