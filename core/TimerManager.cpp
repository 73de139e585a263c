#include "core/TimerManager.h"

#include "engine/Barrier.h"
#include "engine/ProcessState.h"
#include "engine/Time.h"
#include "engine/TypeBuilder.h"

namespace OstrelGameCore::Static {

VEXALO_DEFINE_COMPONENT(TimerManager)

namespace {

// Slack for the float countdown: frames that add up exactly to a timer's time leave a remainder of a few ulps
// (1 s in frames of 0.2 s leaves about 1e-8), which would make the timer a whole frame late. A tenth of a
// millisecond is far below any frame.
constexpr float TIME_EPSILON = 1e-4f;

}  // namespace

TimerManager::State& TimerManager::GetState() { return Engine::Singleton<State>::Instance(); }

std::int64_t TimerManager::Schedule(float time, std::function<void()> action) {
    State& state = GetState();
    std::int64_t id = ++state.m_currentID;
    if (!state.m_instance) {
        Engine::GameObject* object = Engine::GameObject::Create("[TimerManager]");
        object->DontDestroyOnLoad();
        object->AddComponent<TimerManager>();
    }
    state.m_timers[id] = Timer{time, std::move(action)};
    return id;
}

std::size_t TimerManager::PendingCount() { return GetState().m_timers.size(); }

void TimerManager::Awake() {
    State& state = GetState();
    if (state.m_instance && state.m_instance.Get() != this) {
        Engine::Destroy(&GetGameObject());
        return;
    }
    state.m_instance = this;
}

void TimerManager::OnDestroy() {
    State& state = GetState();
    if (state.m_instance.Get() == this) state.m_instance = nullptr;
}

void TimerManager::Update() {
    State& state = GetState();
    if (state.m_instance.Get() != this) return;
    const float dt = Engine::Time::DeltaTime();
    // Timers scheduled by a callback of this pass are not in the copy: they start counting next frame.
    std::vector<std::int64_t> ids;
    ids.reserve(state.m_timers.size());
    for (const auto& entry : state.m_timers) ids.push_back(entry.first);
    for (std::int64_t id : ids) {
        auto it = state.m_timers.find(id);
        if (it == state.m_timers.end()) continue;
        Timer& timer = it->second;
        if (timer.Time > 0.0f) timer.Time -= dt;
        // Not nested in the test above: a timer given no time at all fires in the next pass instead of never.
        if (timer.Time <= TIME_EPSILON) {
            state.m_waitForRemoveTimers.push_back(id);
            // Each callback runs in its own barrier, so a failing one neither stops the others of this pass
            // nor keeps its timer pending to fire again.
            if (std::function<void()> action = timer.Action) Engine::Barrier::Run(this, "timer", action);
        }
    }
    for (std::int64_t id : state.m_waitForRemoveTimers) state.m_timers.erase(id);
    state.m_waitForRemoveTimers.clear();
}

}  // namespace OstrelGameCore::Static
