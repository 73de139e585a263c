/*
 * Appends named events to a log file as a time, a tab and the name, and reads them back by the
 * same layout. Start only queues a completion; the driver component's Update delivers it in a
 * later frame, after the folder check that sets the ready flag. LogEvent needs that flag and the
 * separate collection switch, which may be set before or after Start.
 */
#include "engine/Analytics.h"

#include <chrono>
#include <ctime>
#include <fstream>

#include <fmt/format.h>

#include "engine/Application.h"
#include "engine/Barrier.h"
#include "engine/Log.h"
#include "engine/ProcessState.h"
#include "engine/Time.h"
#include "engine/TypeBuilder.h"

namespace Engine {

VEXALO_DEFINE_COMPONENT(Analytics)

namespace {

// The wall-clock time now, UTC, to the millisecond.
std::string TimeStamp() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    // The remainder is the part within the second: 1714567890123 ms gives 123.
    const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    // gmtime_r fills the caller's own struct instead of the buffer shared by gmtime.
    gmtime_r(&seconds, &utc);
    // tm counts years from 1900 and months from 0, so 124 and 4 are written as "2024-05".
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
                       utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(millis));
}

}  // namespace

Analytics::State& Analytics::GetState() { return Singleton<State>::Instance(); }

void Analytics::Start(std::function<void(bool ready)> onStarted) {
    State& state = GetState();
    // The frame number lets Update tell this request from those of earlier frames.
    state.m_pending.push_back(PendingStart{std::move(onStarted), Engine::Time::FrameCount()});
    if (!state.m_driver) {
        GameObject* object = GameObject::Create("[Analytics]");
        object->DontDestroyOnLoad();
        object->AddComponent<Analytics>();
    }
}

bool Analytics::IsStarted() {
    if (!Singleton<State>::Exists()) return false;
    return GetState().m_ready;
}

void Analytics::SetAnalyticsCollectionEnabled(bool enabled) { GetState().m_enabled = enabled; }

bool Analytics::IsCollectionEnabled() { return Singleton<State>::Exists() && GetState().m_enabled; }

void Analytics::LogEvent(std::string_view name) {
    if (!IsStarted() || !IsCollectionEnabled()) return;
    if (name.empty()) {
        Log::Warning("[Analytics] an event without a name is not logged");
        return;
    }
    std::string line = TimeStamp() + "\t";
    for (char c : name) line += (c == '\n' || c == '\r' || c == '\t') ? ' ' : c;
    line += '\n';
    std::ofstream out(FilePath(), std::ios::binary | std::ios::app);
    out << line;
    // Flushing here brings a failed write to light before the check below; in the destructor it
    // would pass unnoticed.
    out.flush();
    if (!out) Log::Warning(fmt::format("[Analytics] cannot write the event to {}", FilePath().string()));
}

std::filesystem::path Analytics::FilePath() { return Application::PersistentDataPath() / FILE_NAME; }

std::vector<Analytics::Event> Analytics::ReadEvents() {
    std::vector<Event> events;
    std::ifstream in(FilePath(), std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        const auto tab = line.find('\t');
        // Skips lines with no tab, with nothing before it or with nothing after it.
        if (tab == std::string::npos || tab == 0 || tab + 1 == line.size()) continue;
        events.push_back(Event{line.substr(0, tab), line.substr(tab + 1)});
    }
    return events;
}

bool Analytics::CheckReady() {
    const std::filesystem::path folder = Application::PersistentDataPath();
    std::error_code error;
    // A folder that already exists is no error here; the check below confirms that it is a
    // directory.
    std::filesystem::create_directories(folder, error);
    if (error || !std::filesystem::is_directory(folder, error)) {
        Log::Error(fmt::format("[Analytics] the data folder {} cannot be used: {}", folder.string(), error.message()));
        return false;
    }
    return true;
}

void Analytics::Awake() {
    State& state = GetState();
    if (state.m_driver && state.m_driver.Get() != this) {
        Destroy(&GetGameObject());
        return;
    }
    state.m_driver = this;
}

void Analytics::OnDestroy() {
    if (!Singleton<State>::Exists()) return;
    State& state = GetState();
    if (state.m_driver.Get() == this) state.m_driver = nullptr;
}

void Analytics::Update() {
    State& state = GetState();
    if (state.m_driver.Get() != this || state.m_pending.empty()) return;
    const std::int64_t frame = Engine::Time::FrameCount();
    std::vector<PendingStart> due;
    std::vector<PendingStart> waiting;
    // A start asked for in frame 10 waits while the frame is 10 and is due from frame 11. Both
    // lists keep the order of asking.
    for (PendingStart& pending : state.m_pending) (pending.Frame < frame ? due : waiting).push_back(std::move(pending));
    // The list is replaced before any completion runs, so a completion may call Start: its request
    // joins the new list and waits for a later frame.
    state.m_pending = std::move(waiting);
    if (due.empty()) return;
    if (!state.m_ready) state.m_ready = CheckReady();
    const bool ready = state.m_ready;
    for (PendingStart& pending : due) {
        // Each completion has its own barrier, so one that fails does not hold up the rest.
        if (pending.OnStarted) Barrier::Run(this, "analytics start", [&] { pending.OnStarted(ready); });
    }
}

}  // namespace Engine
