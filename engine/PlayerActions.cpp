/*
 * Passes the player's actions to one listener, and turns objects into path-and-place pairs and
 * back. A Dispatch reports its action only at nesting depth zero and raises the depth while it
 * lives, so presses made by handlers go unreported. Held and Released bracket a drag, during which
 * PointerMoved reports moves. These share one process-wide state, while the path lookups walk the
 * scene afresh on each call.
 */
#include "engine/PlayerActions.h"

#include "engine/GameObject.h"
#include "engine/ProcessState.h"
#include "engine/RectTransform.h"
#include "engine/Ref.h"
#include "engine/World.h"

namespace Engine {

namespace {

struct ActionsState {
    PlayerActions::Listener listener;
    // Actions being handed to their handlers now.
    int depth = 0;
    // The trigger the pointer went down on and has not let go yet.
    Ref<GameObject> held;
    bool holding = false;
};

ActionsState& State() { return Singleton<ActionsState>::Instance(); }

// Every object below `parent` (the roots when null) at the rest of a path, in scene order.
void CollectAt(const GameObject* parent, std::string_view path, std::vector<GameObject*>& found) {
    const std::size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    auto visit = [&](GameObject& child) {
        if (child.GetName() != first || child.IsBeingDestroyed()) return;
        if (slash == std::string_view::npos) {
            found.push_back(&child);
        } else {
            // For "A/B", each root named A is searched for children named B, so namesakes at every
            // level are collected.
            CollectAt(&child, path.substr(slash + 1), found);
        }
    };
    if (parent == nullptr) {
        for (GameObject* root : World::Instance().Roots()) visit(*root);
    } else {
        for (RectTransform* child : parent->GetTransform().GetChildren()) visit(child->GetGameObject());
    }
}

}  // namespace

void PlayerActions::SetListener(Listener listener) { State().listener = std::move(listener); }

PlayerActions::Dispatch::Dispatch(const Action& action) {
    ActionsState& state = State();
    if (state.depth == 0 && state.listener) state.listener(action);
    ++state.depth;
}

PlayerActions::Dispatch::~Dispatch() {
    // A teardown may have dropped the state in the meantime: State() would then make a new one,
    // and its depth of 0 must not go negative.
    if (Singleton<ActionsState>::Exists() && State().depth > 0) --State().depth;
}

void PlayerActions::Held(GameObject* object) {
    ActionsState& state = State();
    state.held = object;
    state.holding = object != nullptr;
}

void PlayerActions::Released(const GameObject* object) {
    ActionsState& state = State();
    // An empty handle ends the hold whichever object is released; while another object is held,
    // the release changes nothing.
    if (state.held.Get() == object || !state.held) {
        state.held = nullptr;
        state.holding = false;
    }
}

void PlayerActions::PointerMoved(Vector2 delta) {
    if (!Singleton<ActionsState>::Exists()) return;
    ActionsState& state = State();
    if (!state.holding || state.depth != 0 || !state.listener || (delta.x == 0.0f && delta.y == 0.0f)) return;
    Action action;
    action.Kind = "move";
    action.Object = state.held.Get();
    action.Delta = delta;
    state.listener(action);
}

int PlayerActions::PlaceAtPath(const GameObject& object) {
    std::vector<GameObject*> found;
    CollectAt(nullptr, object.GetPath(), found);
    for (std::size_t i = 0; i < found.size(); ++i) {
        if (found[i] == &object) return static_cast<int>(i);
    }
    // An object that is not found, such as one being destroyed, gets 0, the same as the first
    // place.
    return 0;
}

GameObject* PlayerActions::AtPath(const std::string& path, int place) {
    std::vector<GameObject*> found;
    if (!path.empty() && place >= 0) CollectAt(nullptr, path, found);
    return place >= 0 && static_cast<std::size_t>(place) < found.size() ? found[static_cast<std::size_t>(place)]
                                                                        : nullptr;
}

}  // namespace Engine
