#pragma once
// What the player can press: whether a button is shown and takes presses, whether a finger on its middle would
// reach it, and what it calls. The driver's presses and its dumps ask these questions of the same code.

#include <string>
#include <vector>

#include "engine/HitTest.h"

namespace Engine {
class GameObject;
}

namespace App {

// The shown, pressable and reachable checks of buttons, and the list of what can be pressed now.
class Pressables {
public:
    // A button the player could press now and the handlers its authored bindings call.
    struct Listed {
        Engine::GameObject* Object = nullptr;
        std::vector<std::string> Handlers;
    };

    // Whether the object is shown and one of its pointer handlers takes presses now.
    static bool Pressable(Engine::GameObject& object);
    // Why a finger on the middle of the object would not reach it (what covers it, or why nothing is there);
    // empty when it would.
    // Asked of a snapshot when many buttons are asked about at once, else of the canvas as it is now.
    static std::string Unreachable(Engine::GameObject& object, const Engine::HitTest::Snapshot& canvas);
    static std::string Unreachable(Engine::GameObject& object);
    // What a button calls, as "Class.Method": its clicks' bindings, then the press and release bindings of a
    // trigger on its object.
    static std::vector<std::string> Handlers(const Engine::GameObject& object);
    // The buttons under `root`, in scene order: objects with a button, or with a trigger alone (a slider's thumb).
    static std::vector<Engine::GameObject*> ButtonsUnder(Engine::GameObject& root);
    // Every button of the scene that is shown, pressable and reached by a press on its middle, in scene order.
    static std::vector<Listed> Now();

private:
    // Why a finger on the middle of an object that it does not reach goes elsewhere.
    static std::string WhyNot(Engine::GameObject& object, const Engine::GameObject* covering);
};

}  // namespace App
