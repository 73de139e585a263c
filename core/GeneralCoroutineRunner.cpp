/*
 * Keeps one shared host object for routines, made on demand. Instance creates the object, Awake
 * records the component as the host, and OnDestroy clears the record so that a later call can
 * build a new one.
 */
#include "core/GeneralCoroutineRunner.h"

#include "engine/ProcessState.h"
#include "engine/Ref.h"
#include "engine/TypeBuilder.h"

namespace OstrelGameCore::Static {

VEXALO_DEFINE_COMPONENT(GeneralCoroutineRunner)

namespace {

// The process-wide runner, dropped by the process-state teardown.
struct RunnerState {
    Engine::Ref<GeneralCoroutineRunner> m_instance;
};

RunnerState& GetState() { return Engine::Singleton<RunnerState>::Instance(); }

}  // namespace

GeneralCoroutineRunner* GeneralCoroutineRunner::Instance() {
    RunnerState& state = GetState();
    if (!state.m_instance) {
        // Only Awake fills m_instance, so the return below relies on AddComponent running Awake
        // before it comes back.
        Engine::GameObject::Create("[General Coroutine Runner]")->AddComponent<GeneralCoroutineRunner>();
    }
    return state.m_instance.Get();
}

void GeneralCoroutineRunner::Awake() {
    RunnerState& state = GetState();
    if (state.m_instance && state.m_instance.Get() != this) {
        Engine::Destroy(&GetGameObject());
        return;
    }
    state.m_instance = this;
    GetGameObject().DontDestroyOnLoad();
}

void GeneralCoroutineRunner::OnDestroy() {
    RunnerState& state = GetState();
    // A duplicate removed by Awake must not clear the record of the real host.
    if (state.m_instance.Get() == this) state.m_instance = nullptr;
}

}  // namespace OstrelGameCore::Static
