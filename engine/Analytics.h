#pragma once
// Our analytics service: a local log of named events, one line per event in "analytics.log" in the data folder.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace Engine {

// The service. All state is process-wide and reached through static calls; the component, on an "[Analytics]"
// object kept across scene loads, only delivers start completions on the main thread. Events are written only
// once a start has completed and collection is enabled; before that they are dropped, as collection is off.
class Analytics : public Component {
    VEXALO_COMPONENT(Analytics, Component)

public:
    // One event read back from the log.
    struct Event {
        // When it was logged: UTC, "2024-05-01T12:34:56.789Z".
        std::string Time;
        // The event's name.
        std::string Name;
    };

    // The log's file name in the data folder.
    static constexpr const char* FILE_NAME = "analytics.log";

    // Starts the service: its readiness (the data folder exists or can be made) is checked off the caller's path,
    // and `onStarted` (may be empty) is called on the main thread in a later frame with whether it is ready.
    // Every call gets its completion; once the check has passed it is not made again.
    static void Start(std::function<void(bool ready)> onStarted);
    // Whether a start has completed and the service is ready.
    static bool IsStarted();
    // Turns the collection of events on or off; off until turned on.
    static void SetAnalyticsCollectionEnabled(bool enabled);
    // Whether events are collected now.
    static bool IsCollectionEnabled();

    // Appends one line, the time and `name`, to the log when started and enabled; otherwise does nothing. Line
    // breaks and tabs in the name become spaces, so one event stays one line.
    static void LogEvent(std::string_view name);

    // The log file in the current data folder.
    static std::filesystem::path FilePath();
    // Every event in the log file, oldest first; lines that are not events are skipped.
    static std::vector<Event> ReadEvents();

protected:
    // The first driver takes the role and is kept across scene loads; a later one removes its own object.
    void Awake() override;
    // Delivers the completions of starts asked for in earlier frames.
    void Update() override;
    // The driver going away lets the next start make a new one.
    void OnDestroy() override;

private:
    // A start waiting for its completion.
    struct PendingStart {
        // The caller's completion; may be empty.
        std::function<void(bool)> OnStarted;
        // The frame it was asked in; it completes in a later one.
        std::int64_t Frame = 0;
    };
    // The process-wide service state, dropped by the process-state teardown.
    struct State {
        // Whether a readiness check has passed; a failed one is made again at the next start.
        bool m_ready = false;
        // Whether events are collected.
        bool m_enabled = false;
        // Starts waiting for their completion, in the order asked.
        std::vector<PendingStart> m_pending;
        // The driver; empty until the first start.
        Ref<Analytics> m_driver;
    };
    // The state, made on first use.
    static State& GetState();
    // The readiness check: the data folder exists or can be made.
    static bool CheckReady();
};

}  // namespace Engine
