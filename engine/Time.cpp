/*
 * Keeps one clock for the process, which BeginFrame advances and the getters read. The first call
 * that writes to it registers Reset with ProcessState.
 */
#include "engine/Time.h"

#include "engine/ProcessState.h"

namespace Engine {

namespace {

constexpr int DEFAULT_FRAME_RATE = 60;

struct Clock {
    float deltaTime = 0.0f;
    double time = 0.0;
    std::int64_t frameCount = 0;
    int targetFrameRate = DEFAULT_FRAME_RATE;
    bool registered = false;
};

Clock g_clock;

void EnsureRegistered() {
    if (!g_clock.registered) {
        g_clock.registered = true;
        ProcessState::Register("Engine::Time", [] { Time::Reset(); });
    }
}

}  // namespace

float Time::DeltaTime() { return g_clock.deltaTime; }
double Time::TimeAsDouble() { return g_clock.time; }
std::int64_t Time::FrameCount() { return g_clock.frameCount; }
int Time::TargetFrameRate() { return g_clock.targetFrameRate; }

void Time::SetTargetFrameRate(int framesPerSecond) {
    EnsureRegistered();
    g_clock.targetFrameRate = framesPerSecond;
}

float Time::FrameDuration() {
    // A rate of zero or less falls back to 60, so the division below stays positive.
    int rate = g_clock.targetFrameRate > 0 ? g_clock.targetFrameRate : DEFAULT_FRAME_RATE;
    return 1.0f / static_cast<float>(rate);
}

void Time::BeginFrame(float deltaTime) {
    EnsureRegistered();
    g_clock.deltaTime = deltaTime;
    // Summed in double, so short frames still count once the total is large.
    g_clock.time += deltaTime;
    ++g_clock.frameCount;
}

// Clears `registered` too, so the next write registers again.
void Time::Reset() { g_clock = Clock{}; }

}  // namespace Engine
