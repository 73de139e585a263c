/*
 * Loads a prefab by finding its file, parsing it as JSON and wrapping the result; a file that
 * isn't found gives null with no error logged here.
 */
#include "engine/Prefab.h"

#include "engine/Log.h"
#include "engine/Resources.h"

namespace Engine {

std::shared_ptr<Prefab> Prefab::Load(const std::string& path) {
    auto file = Resources::Find(ResourceKind::Prefab, path);
    if (!file) return nullptr;
    std::optional<nlohmann::json> document = Resources::ReadJson(*file);
    if (!document) {
        Log::Error(file->string() + ": not valid JSON");
        return nullptr;
    }
    return std::make_shared<Prefab>(path, file->string(), std::move(*document));
}

}  // namespace Engine
