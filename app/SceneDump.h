#pragma once
// What the driver prints about the scene: the object tree with every authored field, and what a page shows.

#include <nlohmann/json.hpp>

namespace Engine {
class GameObject;
}

namespace App {

// Turns scene objects into JSON for the driver's dumps.
class SceneDump {
public:
    // One object and its subtree: name, id, active flag, components with their fields, children.
    static nlohmann::ordered_json Object(const Engine::GameObject& object);
    // Every root of the scene, in order.
    static nlohmann::ordered_json Scene();
    // What a player sees of a page: its texts, images, buttons and input fields, each with whether it is
    // shown and (for buttons and fields) whether it can be pressed and whether a press on its middle would
    // reach it (with what covers it when not).
    static nlohmann::ordered_json Page(Engine::GameObject& root, const std::string& pageClass);
};

}  // namespace App
