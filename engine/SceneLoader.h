#pragma once
// Loads scenes and prefabs from their JSON files into the World.
//
// A scene file is {"objects": [object, ...]}; a prefab file is one object. An object is
//   {"name": "Start", "active": true, "components": [{"type": "Button", "enabled": true, <fields>}, ...],
//    "children": [object, ...]}
// where a component's keys other than "type" and "enabled" are the fields its type declares, and a
// {"type": "RectTransform", ...} entry sets the object's own rectangle transform. References name objects by
// their path from the file's root ("Canvas/Title/Start"). Loading creates everything, sets every field and
// resolves every reference, and only then runs the creation hooks in file order; a file with any fault is
// reported whole (every fault, with its object path) and nothing of it is created.

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/ContentError.h"

namespace Engine {

class GameObject;
class Prefab;

// What a load made, or every fault that stopped it.
struct LoadResult {
    std::vector<GameObject*> Roots;
    std::vector<ContentError> Errors;
    bool Ok() const { return Errors.empty(); }
};

// Reads scene and prefab files.
class SceneLoader {
public:
    // Unloads the current scene (objects kept on load stay) and loads the scene resource `path`.
    static LoadResult LoadScene(const std::string& path);
    // Adds the objects of a scene document to the World; `name` labels errors and makes the stable ids.
    static LoadResult LoadSceneDocument(const nlohmann::json& document, const std::string& name);
    // Adds the objects of a scene text (malformed JSON is reported as a fault of `name`).
    static LoadResult LoadSceneText(const std::string& text, const std::string& name);
    // Makes a copy of a prefab under `parent` (the root when null).
    static LoadResult Instantiate(const Prefab& prefab, GameObject* parent);
    // Makes a copy of a prefab document (tests and tools).
    static LoadResult InstantiateDocument(const nlohmann::json& document, const std::string& name, GameObject* parent);
    // Every fault of a scene or prefab document, without keeping anything it makes and without running hooks.
    static std::vector<ContentError> Check(const nlohmann::json& document, const std::string& name, bool isPrefab);

private:
    static LoadResult Load(const std::vector<const nlohmann::json*>& objects, const std::string& name,
                           GameObject* parent, bool stableIds, bool runHooks);
};

}  // namespace Engine
