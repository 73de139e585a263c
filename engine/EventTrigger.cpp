#include "engine/EventTrigger.h"

#include "engine/Barrier.h"
#include "engine/PlayerActions.h"
#include "engine/TypeBuilder.h"

namespace Engine {

namespace {

std::unordered_set<const EventTrigger*>& LiveTriggers() {
    static std::unordered_set<const EventTrigger*> triggers;
    return triggers;
}

}  // namespace

VEXALO_DEFINE_COMPONENT(EventTrigger, type.Field("onPointerDown", &EventTrigger::m_onPointerDown);
                        type.Field("onPointerUp", &EventTrigger::m_onPointerUp))

EventTrigger::EventTrigger() { LiveTriggers().insert(this); }

EventTrigger::~EventTrigger() { LiveTriggers().erase(this); }

const std::unordered_set<const EventTrigger*>& EventTrigger::Live() { return LiveTriggers(); }

bool EventTrigger::Binds(const std::string& typeName, const std::string& method) const {
    for (const auto* list : {&m_onPointerDown, &m_onPointerUp}) {
        for (const auto& b : *list) {
            if (b.Binds(typeName, method)) return true;
        }
    }
    return false;
}

void EventTrigger::OnPointerDown() {
    if (!IsInteractable()) return;
    PlayerActions::Held(&GetGameObject());
    Call("down", m_onPointerDown);
}

// A release is delivered even when the object has been hidden meanwhile, so a hold always ends.
void EventTrigger::OnPointerUp() {
    PlayerActions::Released(&GetGameObject());
    if (GetEnabled()) Call("up", m_onPointerUp);
}

void EventTrigger::Call(const char* kind, const std::vector<HandlerBinding>& bindings) {
    if (bindings.empty()) return;
    PlayerActions::Action action{kind, &GetGameObject(), {}, {}, {}};
    for (const auto& b : bindings) action.Handlers.push_back(b.Handler);
    const PlayerActions::Dispatch told(action);
    // A handler may destroy this trigger, and its lists with it, or rebind them: walk a copy.
    const auto copy = bindings;  // NOLINT(performance-unnecessary-copy-initialization)
    for (const auto& b : copy) {
        if (b.Call) Barrier::Run(b.Target.Get() != nullptr ? b.Target.Get() : this, b.Method, b.Call);
    }
}

}  // namespace Engine
