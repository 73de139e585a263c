/*
 * Now returns the time that Set stored in a process-wide HeldClock, and falls back to the system's
 * clock when no HeldClock exists or its time is empty.
 */
#include "engine/WallClock.h"

#include "engine/ProcessState.h"

namespace Engine {

namespace {

struct HeldClock {
    std::optional<std::chrono::system_clock::time_point> at;
};

}  // namespace

std::chrono::system_clock::time_point WallClock::Now() {
    if (Singleton<HeldClock>::Exists() && Singleton<HeldClock>::Instance().at.has_value()) {
        return *Singleton<HeldClock>::Instance().at;
    }
    return std::chrono::system_clock::now();
}

void WallClock::Set(std::optional<std::chrono::system_clock::time_point> at) {
    Singleton<HeldClock>::Instance().at = at;
}

}  // namespace Engine
