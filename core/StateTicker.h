#pragma once
// The per-frame driver of a running state; pooled, a ticker is in use while its object is active.

#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace OstrelGameCore::Interface {
class StateBase;
}

namespace OstrelGameCore::Static {

// Ticks one state once per frame. Stopping a state deactivates the ticker's object, which frees the ticker.
class StateTicker : public Engine::Component {
    VEXALO_COMPONENT(StateTicker, Engine::Component)

public:
    // The first ticker not in use, made active; a new "[State Ticker]" object when every ticker is in use.
    static StateTicker* GetUseableTicker();
    // Makes `state` the one this ticker ticks.
    void StartTick(Interface::StateBase* state);
    // The state this ticker ticks; null when free.
    Interface::StateBase* GetCurrentState() const { return m_currentState; }

protected:
    // Ticks the current state, if any.
    void Update() override;
    // Deactivation is how a stopping state gives the ticker back.
    void OnDisable() override;

private:
    // Every ticker made, in order of creation (weak: tickers are objects of the scene they were made in).
    static std::vector<Engine::Ref<StateTicker>>& AllStateTickers();

    // The state ticked every frame; null when free.
    Interface::StateBase* m_currentState = nullptr;
};

}  // namespace OstrelGameCore::Static
