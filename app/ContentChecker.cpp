#include "app/ContentChecker.h"

#include <fstream>
#include <map>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/Application.h"
#include "engine/Resources.h"
#include "engine/SceneLoader.h"

namespace App {

namespace {

std::optional<nlohmann::json> ReadJson(const std::filesystem::path& file, std::vector<Engine::ContentError>& errors) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        errors.push_back({file.string(), "", "cannot be read"});
        return std::nullopt;
    }
    try {
        return nlohmann::json::parse(in);
    } catch (const nlohmann::json::parse_error& e) {
        errors.push_back({file.string(), "", std::string("not valid JSON: ") + e.what()});
        return std::nullopt;
    }
}

}  // namespace

std::vector<Engine::ContentError> ContentChecker::CheckAll(const std::filesystem::path& contentDir) {
    std::vector<Engine::ContentError> errors;
    std::filesystem::path previous = Engine::Application::ContentPath();
    Engine::Application::SetContentPath(contentDir);

    using Engine::ResourceKind;
    for (ResourceKind kind : {ResourceKind::Text, ResourceKind::Prefab, ResourceKind::Sprite, ResourceKind::Audio,
                              ResourceKind::Scene}) {
        std::map<std::string, int> seen;
        for (const auto& name : Engine::Resources::List(kind)) ++seen[name];
        for (const auto& [name, count] : seen) {
            if (count > 1) {
                errors.push_back({(contentDir / name).string(), "",
                                  std::string("two ") + Engine::ResourceKindName(kind) + " files answer to the name '" + name + "'"});
            }
        }
        for (const auto& [name, count] : seen) {
            auto file = Engine::Resources::Find(kind, name);
            if (!file) continue;
            bool isJson = kind == ResourceKind::Prefab || kind == ResourceKind::Scene ||
                          (kind == ResourceKind::Text && file->extension() == ".json") ||
                          (kind == ResourceKind::Sprite && file->extension() == ".sheet");
            if (!isJson) continue;
            auto document = ReadJson(*file, errors);
            if (!document) continue;
            if (kind == ResourceKind::Prefab || kind == ResourceKind::Scene) {
                auto faults = Engine::SceneLoader::Check(*document, file->string(), kind == ResourceKind::Prefab);
                errors.insert(errors.end(), faults.begin(), faults.end());
            }
        }
    }

    Engine::Application::SetContentPath(previous);
    return errors;
}

}  // namespace App
