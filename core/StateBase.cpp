#include "core/StateBase.h"

#include "core/StateTicker.h"

namespace OstrelGameCore::Interface {

StateBase::~StateBase() {
    // A ticker still driving this state would call into freed memory on its next frame.
    ReleaseTicker();
}

void StateBase::Start() {
    m_skipTicker = false;
    OnStart();
    OnStarted.Invoke();
    if (m_skipTicker) return;
    Static::StateTicker* ticker = Static::StateTicker::GetUseableTicker();
    m_ticker = ticker;
    ticker->StartTick(this);
}

void StateBase::Stop(StateBase* nextState) {
    OnStop();
    if (m_ticker) {
        ReleaseTicker();
    } else {
        m_skipTicker = true;
    }
    OnEnded.Invoke();
    if (nextState != nullptr) nextState->Start();
}

void StateBase::Tick() {
    if (!pause) OnTick();
}

void StateBase::ReleaseTicker() {
    // Forgotten at once: the ticker may be lent to another state before this one is stopped again. A ticker
    // that already drives another state was given back some other way and is left alone.
    Static::StateTicker* ticker = m_ticker.Get();
    m_ticker = nullptr;
    if (ticker != nullptr && ticker->GetCurrentState() == this) ticker->GetGameObject().SetActive(false);
}

}  // namespace OstrelGameCore::Interface
