#pragma once
// What the player does, told as the widgets hand it to their handlers: a click on a button, a press and release
// of a trigger, the pointer dragged while a trigger is held, text typed into a field. The window, the driver and
// the bots all press through these widgets, so whoever listens hears every way of playing alike.

#include <functional>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace Engine {

class GameObject;

// The one listener of the player's actions; all static, main thread only.
class PlayerActions {
public:
    // One action: "press" (a button's click), "down" and "up" (a trigger's press and release), "move" (the
    // pointer moved by Delta while a trigger is held), "scroll" (a scroll view's content dragged by Delta),
    // "type" (a field's editing ended with Text).
    struct Action {
        const char* Kind = "";
        // What took it; null for a move.
        const GameObject* Object = nullptr;
        // The handlers it calls, as "Class.Method" ("onClick" for a listener added by code).
        std::vector<std::string> Handlers;
        std::string Text;
        Vector2 Delta{0.0f, 0.0f};
    };
    using Listener = std::function<void(const Action&)>;

    // Puts in the listener (empty: none).
    static void SetListener(Listener listener);

    // Tells the listener of an action as it is handed to its handlers, for as long as it lives; what the handlers
    // themselves press on the player's behalf (a panel passing its click on) is part of this action, not another.
    class Dispatch {
    public:
        explicit Dispatch(const Action& action);
        ~Dispatch();
        Dispatch(const Dispatch&) = delete;
        Dispatch& operator=(const Dispatch&) = delete;
    };

    // A trigger has taken the pointer down, or let it go: moves of the pointer in between are a drag.
    static void Held(GameObject* object);
    static void Released(const GameObject* object);
    // Told by the pointer when it moves.
    static void PointerMoved(Vector2 delta);

    // Objects may share a path (the rows of a list): which of those at its path an object is, from 0 in scene
    // order (the roots as the scene lists them, each object before its children), and the object that is.
    static int PlaceAtPath(const GameObject& object);
    static GameObject* AtPath(const std::string& path, int place);
};

}  // namespace Engine
