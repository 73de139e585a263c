#pragma once
// The loader of built-in resources (pictures, texts, the tuning asset, templates of scene objects) with a
// cache per path. Every asset the game loads by name comes through here, so each is read from disk once.
//
// The cache is keyed by path alone: a path serves the type it was first loaded as, and asking for it as
// another type gives null. A resource that is not found is not cached, so it is looked for again (and the
// warning logged again) on every call.

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/Asset.h"
#include "engine/Resources.h"
#include "engine/Sprite.h"

namespace OstrelGameCore::Static {

// Cached loads of built-in resources by path; all static, main thread only.
class GameResourcesManager {
public:
    // The resource at `path` as a T (any asset type with a static Load(path)); null when the path is cached
    // as another type, and null after the warning "Can't find {0} in {1}, will return null" when there is none.
    template <class T>
    static std::shared_ptr<T> LoadResource(const std::string& path);

    // Picture `index` of the sheet (or single picture) at `path`; null after a warning when there is no
    // picture at the path or the index is outside the sheet.
    static std::shared_ptr<Engine::Sprite> LoadMultipleModeSprite(const std::string& path, int index);

    // A type's name as a person would write it: "TextAsset", not a mangled or namespaced name.
    static std::string ReadableTypeName(const std::type_info& type);

private:
    // The cached asset at `path`, whatever its type; null when not cached.
    static std::shared_ptr<Engine::Asset> FindCached(const std::string& path);
    // Keeps a loaded asset for every later call with the path.
    static void Cache(const std::string& path, std::shared_ptr<Engine::Asset> asset);
    // Logs a resource that was looked for and not found.
    static void LogMissing(const std::type_info& type, const std::string& path);
};

template <class T>
std::shared_ptr<T> GameResourcesManager::LoadResource(const std::string& path) {
    if (std::shared_ptr<Engine::Asset> cached = FindCached(path)) {
        return std::dynamic_pointer_cast<T>(cached);
    }
    std::shared_ptr<T> loaded = Engine::Resources::Load<T>(path);
    if (loaded == nullptr) {
        LogMissing(typeid(T), path);
        return nullptr;
    }
    Cache(path, loaded);
    return loaded;
}

}  // namespace OstrelGameCore::Static
