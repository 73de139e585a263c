#pragma once
// Frame time: the duration of the current frame, the time since start, the frame count and the target rate.

#include <cstdint>

namespace Engine {

// The clock of the frame loop; advanced by the World once per frame.
class Time {
public:
    // Seconds the current frame lasts.
    static float DeltaTime();
    // Seconds of game time since the first frame, at the start of the current frame plus its duration.
    static double TimeAsDouble();
    static float TimeSinceStart() { return static_cast<float>(TimeAsDouble()); }
    // Frames begun so far (1 during the first frame).
    static std::int64_t FrameCount();

    // The frame rate the loop aims for; 60 until the game sets one.
    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);
    // One frame at the target rate, in seconds.
    static float FrameDuration();

    // Starts a new frame of `deltaTime` seconds (the World's job).
    static void BeginFrame(float deltaTime);
    // Back to time zero (teardown).
    static void Reset();
};

}  // namespace Engine
