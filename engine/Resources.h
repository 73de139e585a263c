#pragma once
// Built-in resources by path, the way the game names them ("Const", "UI/05.Particle/eu_004", a character's
// name). Each kind lives in its own folder under content/; a path leaves out the file ending.
//
//   text    content/tables, content/texts, content/tuning   .json .txt
//   prefab  content/prefabs                                  .prefab
//   sprite  content/art                                      .svg .png (a .sheet lists a picture's parts)
//   audio   content/sound                                    .ogg .wav
//   scene   content/scenes                                   .scene

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/ResourcePath.h"

namespace Engine {

// Finds and loads built-in resources; loads are not cached here (the game's resource manager caches).
class Resources {
public:
    // The file of a resource, or nothing.
    static std::optional<std::filesystem::path> Find(ResourceKind kind, const std::string& path);
    static bool Exists(ResourceKind kind, const std::string& path) { return Find(kind, path).has_value(); }
    // Every resource path of a kind, sorted (for the content checker).
    static std::vector<std::string> List(ResourceKind kind);
    // The text of a text resource.
    static std::optional<std::string> LoadText(const std::string& path);
    // The whole of a built-in file as bytes, or nothing when it cannot be read.
    static std::optional<std::string> ReadFile(const std::filesystem::path& file);
    // A built-in JSON file (a scene, prefab or picture sheet) parsed; nothing when it cannot be read or is not
    // JSON. Parsing from memory is several times cheaper than from a stream, and every boot reads them all.
    static std::optional<nlohmann::json> ReadJson(const std::filesystem::path& file);

    // Loads a resource as asset type T (T::Load(path) returns null when there is none).
    template <class T>
    static std::shared_ptr<T> Load(const std::string& path) {
        return T::Load(path);
    }
};

}  // namespace Engine
