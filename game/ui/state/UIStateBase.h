#pragma once
// The base of the UI states that open and close the full-screen pages over the main screen.

#include <memory>

#include "core/CallbackList.h"
#include "core/Manager.h"

namespace Vexalo::UI::UIState {

// A UI state: starting it opens its page with the state as the page's owner, stopping it closes the page.
// States are made with std::make_shared, started at once and dropped once stopped; whoever still needs one
// (the state manager, the page it owns) holds it, so a state started directly lives as long as its page keeps it.
class UIStateBase : public OstrelGameCore::Interface::Manager, public std::enable_shared_from_this<UIStateBase> {
public:
    // Not copyable: a page refers to exactly one state as its owner.
    UIStateBase(const UIStateBase&) = delete;
    // Not assignable, for the same reason.
    UIStateBase& operator=(const UIStateBase&) = delete;

    // Raised after the state has started.
    OstrelGameCore::Interface::CallbackList<> OnStarted;
    // Raised after the state has stopped.
    OstrelGameCore::Interface::CallbackList<> OnEnded;

    // Runs OnStart, then raises OnStarted.
    void Start();
    // Runs OnStop, raises OnEnded, then starts `nextState` when given (it is not handed to the state manager).
    void Stop(const std::shared_ptr<UIStateBase>& nextState = nullptr);

protected:
    // Only concrete states are made.
    UIStateBase() = default;

    // The state's own opening work; nothing in the base.
    virtual void OnStart() {}
    // The state's own closing work; nothing in the base.
    virtual void OnStop() {}
};

}  // namespace Vexalo::UI::UIState
