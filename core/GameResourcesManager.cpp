#include "core/GameResourcesManager.h"

#include <cxxabi.h>

#include <cstdlib>
#include <unordered_map>

#include <fmt/format.h>

#include "engine/Log.h"
#include "engine/ProcessState.h"

namespace OstrelGameCore::Static {

namespace {

// The two caches, made on first use and dropped with the rest of the process state.
struct ResourceCaches {
    // Loaded resources by path, whatever their type.
    std::unordered_map<std::string, std::shared_ptr<Engine::Asset>> resourcePathToObject;
    // Every picture of a sheet by path.
    std::unordered_map<std::string, std::vector<std::shared_ptr<Engine::Sprite>>> resourcePathToMultipleSprite;
};

// The caches, made on first use and dropped with the rest of the process state.
ResourceCaches& Caches() { return Engine::Singleton<ResourceCaches>::Instance(); }

}  // namespace

std::shared_ptr<Engine::Sprite> GameResourcesManager::LoadMultipleModeSprite(const std::string& path, int index) {
    auto& sheets = Caches().resourcePathToMultipleSprite;
    auto it = sheets.find(path);
    if (it == sheets.end()) {
        std::vector<std::shared_ptr<Engine::Sprite>> sprites = Engine::Sprite::LoadAll(path);
        if (sprites.empty()) {
            Engine::Log::Warning(fmt::format("Can't find Sprite in {0}, will return null", path));
            return nullptr;
        }
        it = sheets.emplace(path, std::move(sprites)).first;
    }
    if (index < 0 || static_cast<std::size_t>(index) >= it->second.size()) {
        Engine::Log::Warning(fmt::format("Sprite {0} is outside the {1} pictures of {2}, will return null", index,
                                         it->second.size(), path));
        return nullptr;
    }
    return it->second[static_cast<std::size_t>(index)];
}

std::string GameResourcesManager::ReadableTypeName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = (status == 0 && demangled != nullptr) ? demangled : type.name();
    std::free(demangled);
    // Namespaces say where a type lives, not what it is; the messages name only the type.
    const std::size_t arguments = name.find('<');
    if (const std::size_t colons = name.rfind("::", arguments); colons != std::string::npos) {
        name.erase(0, colons + 2);
    }
    return name;
}

std::shared_ptr<Engine::Asset> GameResourcesManager::FindCached(const std::string& path) {
    if (!Engine::Singleton<ResourceCaches>::Exists()) {
        return nullptr;
    }
    const auto it = Caches().resourcePathToObject.find(path);
    return it == Caches().resourcePathToObject.end() ? nullptr : it->second;
}

void GameResourcesManager::Cache(const std::string& path, std::shared_ptr<Engine::Asset> asset) {
    Caches().resourcePathToObject[path] = std::move(asset);
}

void GameResourcesManager::LogMissing(const std::type_info& type, const std::string& path) {
    Engine::Log::Warning(fmt::format("Can't find {0} in {1}, will return null", ReadableTypeName(type), path));
}

}  // namespace OstrelGameCore::Static
