/*
 * Lends out components that tick one state per frame and reuses them through a shared pool. An
 * active object marks a ticker as taken: GetUseableTicker activates it, StartTick then binds the
 * state, and deactivating the object unbinds it and frees it for the next caller.
 */
#include "core/StateTicker.h"

#include "core/StateBase.h"
#include "engine/ProcessState.h"
#include "engine/TypeBuilder.h"

namespace OstrelGameCore::Static {

VEXALO_DEFINE_COMPONENT(StateTicker)

namespace {

// The pool of tickers, dropped by the process-state teardown.
struct TickerPool {
    std::vector<Engine::Ref<StateTicker>> m_allStateTickers;
};

}  // namespace

std::vector<Engine::Ref<StateTicker>>& StateTicker::AllStateTickers() {
    return Engine::Singleton<TickerPool>::Instance().m_allStateTickers;
}

StateTicker* StateTicker::GetUseableTicker() {
    auto& tickers = AllStateTickers();
    // Tickers destroyed with their scene leave the pool.
    std::erase_if(tickers, [](const Engine::Ref<StateTicker>& t) { return !t || t->IsBeingDestroyed(); });
    for (const auto& ticker : tickers) {
        Engine::GameObject& object = ticker->GetGameObject();
        if (!object.ActiveSelf()) {
            // Activated before it is returned, so a following call cannot lend the same ticker
            // twice.
            object.SetActive(true);
            return ticker.Get();
        }
    }
    Engine::GameObject* object = Engine::GameObject::Create("[State Ticker]");
    StateTicker* ticker = object->AddComponent<StateTicker>();
    tickers.emplace_back(ticker);
    return ticker;
}

void StateTicker::StartTick(Interface::StateBase* state) { m_currentState = state; }

void StateTicker::Update() {
    if (m_currentState != nullptr) m_currentState->Tick();
}

// Without this, a reused ticker would still point at its former state.
void StateTicker::OnDisable() { m_currentState = nullptr; }

}  // namespace OstrelGameCore::Static
