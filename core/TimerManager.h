#pragma once
// Calls a callback once after a number of seconds of frame time.

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace OstrelGameCore::Static {

// One-shot timers, counted down by a single component on a "[TimerManager]" object kept across scene loads.
// All state is process-wide; the component is only the per-frame driver.
class TimerManager : public Engine::Component {
    VEXALO_COMPONENT(TimerManager, Engine::Component)

public:
    // One pending timer.
    struct Timer {
        // Seconds left.
        float Time = 0.0f;
        // Called when the time has run out; may be empty.
        std::function<void()> Action;
    };

    // Calls `action` once, `time` seconds from now; returns the timer's id (1, 2, 3 ... never reused).
    static std::int64_t Schedule(float time, std::function<void()> action);
    // The number of timers not yet fired.
    static std::size_t PendingCount();

protected:
    // The first manager becomes the driver; any later one removes its own object.
    void Awake() override;
    // Counts every pending timer down by the frame's duration and fires those that ran out.
    void Update() override;
    // The driver going away lets the next Schedule make a new one.
    void OnDestroy() override;

private:
    // The process-wide timer state, dropped by the process-state teardown.
    struct State {
        // The component that counts the timers down; empty until the first Schedule.
        Engine::Ref<TimerManager> m_instance;
        // The pending timers by id; ids grow, so the map's order is the order of scheduling.
        std::map<std::int64_t, Timer> m_timers;
        // Timers that fired in the current pass, removed at its end.
        std::vector<std::int64_t> m_waitForRemoveTimers;
        // The last id handed out.
        std::int64_t m_currentID = 0;
    };
    // The timer state, made on first use.
    static State& GetState();
};

}  // namespace OstrelGameCore::Static
