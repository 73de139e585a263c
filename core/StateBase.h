#pragma once
// A state with a start, a stop and a per-frame tick, driven by a pooled ticker while it runs.

#include "core/CallbackList.h"
#include "core/Manager.h"
#include "engine/Ref.h"

namespace OstrelGameCore::Static {
class StateTicker;
}

namespace OstrelGameCore::Interface {

// A state: started, ticked once per frame while it holds a ticker, and stopped.
class StateBase : public Manager {
public:
    // A new state, neither running nor paused.
    StateBase() = default;
    // Gives back a ticker still lent to the state, so it never ticks a destroyed state.
    ~StateBase() override;
    // Not copyable: a ticker points at exactly one state.
    StateBase(const StateBase&) = delete;
    // Not assignable, for the same reason.
    StateBase& operator=(const StateBase&) = delete;

    // Raised after the state has started.
    CallbackList<> OnStarted;
    // Raised after the state has stopped.
    CallbackList<> OnEnded;
    // While set, ticks are skipped.
    bool pause = false;

    // Runs OnStart, raises OnStarted, then takes a ticker that ticks the state from the next frame on; a state
    // stopped during its own start takes none.
    void Start();
    // Runs OnStop, gives the ticker back, raises OnEnded, then starts `nextState` when given.
    void Stop(StateBase* nextState = nullptr);
    // One frame of the state: OnTick unless paused.
    void Tick();

    // The ticker lent to the state while it runs; null otherwise.
    Static::StateTicker* GetTicker() const { return m_ticker.Get(); }

protected:
    // The state's own start work.
    virtual void OnStart() = 0;
    // The state's own work of one frame.
    virtual void OnTick() = 0;
    // The state's own stop work.
    virtual void OnStop() = 0;

private:
    // Gives the ticker back by deactivating its object, which frees it and clears its state.
    void ReleaseTicker();

    // The per-frame driver lent to the state while it runs (a weak handle: it is a scene object).
    Engine::Ref<Static::StateTicker> m_ticker;
    // The state was stopped before it obtained a ticker.
    bool m_skipTicker = false;
};

}  // namespace OstrelGameCore::Interface
