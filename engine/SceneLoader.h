#pragma once
// Loads scenes and prefabs from their JSON files into the World.
//
// A scene file is {"objects": [object, ...]}; a prefab file is one object. An object is
//   {"name": "Start", "active": true, "components": [{"type": "Button", "enabled": true, <fields>}, ...],
//    "children": [object, ...]}
// where a component's keys other than "type" and "enabled" are the fields its type declares, and a
// {"type": "RectTransform", ...} entry sets the object's own rectangle transform. An object may instead be an
// instance of a prefab,
//   {"prefab": "UI/Pages/TalentUIPage", "name": "TalentUIPage", "active": false,
//    "overrides": {"TalentUIPage/Root/Title#Text": {"text": "..."}}}
// whose objects are made in place, in the same pass, exactly as if they were written there; "name" and
// "active" replace the prefab root's, and each override sets fields of one component of the prefab, named
// as a reference inside the prefab file.
//
// References name objects by their path from the root of the file that writes them ("Title/Start"), so a
// prefab's references hold wherever it is placed; "path#Type" or "path#Type[n]" names one component when the
// object has several of the kind wanted. Loading creates everything, then sets every field (references
// resolve as they are read, since every object exists), then runs the creation hooks in file order. A file
// with any fault is reported whole (every fault, with its file and object path) and nothing of it is made.
// Components whose type declares an authored id must author it, and no two may share one in a load.

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/ContentError.h"

namespace Engine {

class GameObject;
class Prefab;

// One authored identity met while loading: which kind it belongs to, its value and where it is written.
struct AuthoredId {
    std::string Kind;   // the type that declares the id ("GameCommandBase")
    std::string Value;  // the id as JSON text ("7", "\"TooManySubs\"")
    std::string File;   // the file that authors it
    std::string Place;  // the object path inside that file
};

// What a load made, or every fault that stopped it.
struct LoadResult {
    std::vector<GameObject*> Roots;
    std::vector<ContentError> Errors;
    std::vector<AuthoredId> Ids;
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
    // Every fault of a scene or prefab document, and its authored ids, exactly as loading it would find them,
    // without keeping anything it makes and without running hooks.
    static LoadResult Check(const nlohmann::json& document, const std::string& name, bool isPrefab);

private:
    static LoadResult LoadDocument(const nlohmann::json& document, const std::string& name, bool isPrefab,
                                   GameObject* parent, bool stableIds, bool runHooks);
};

}  // namespace Engine
