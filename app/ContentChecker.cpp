#include "app/ContentChecker.h"

#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>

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

// Every text of `key` in each object of the array `rows` must name a picture resource.
void CheckPictures(const std::filesystem::path& file, const nlohmann::json& rows, const std::string& arrayPath,
                   const std::string& key, std::vector<Engine::ContentError>& errors) {
    if (!rows.is_array()) return;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto& row = rows[i];
        if (!row.is_object() || !row.contains(key) || !row[key].is_string()) continue;
        std::string name = row[key].get<std::string>();
        if (!name.empty() && !Engine::Resources::Exists(Engine::ResourceKind::Sprite, name)) {
            errors.push_back({file.string(), arrayPath + "[" + std::to_string(i) + "]." + key,
                              "missing sprite resource '" + name + "'"});
        }
    }
}

// The pictures the tables and the tuning name: film-type icons, and each character's portrait (named by
// the character's name).
void CheckNamedPictures(std::vector<Engine::ContentError>& errors) {
    if (auto file = Engine::Resources::Find(Engine::ResourceKind::Text, "GameProperties")) {
        if (auto tuning = ReadJson(*file, errors); tuning && tuning->is_object() && tuning->contains("filmTypeDatas")) {
            CheckPictures(*file, (*tuning)["filmTypeDatas"], "filmTypeDatas", "Icon", errors);
        }
    }
    if (auto file = Engine::Resources::Find(Engine::ResourceKind::Text, "OriginalCharacterData")) {
        if (auto characters = ReadJson(*file, errors)) CheckPictures(*file, *characters, "", "Name", errors);
    }
}

// The tables whose rows are about one film type each, named in their "Type".
constexpr const char* FILM_TYPE_TABLES[] = {"BreakingNewsData", "FilmTitleData"};

// Every row of the tables above must name a film type of the tuning: the game leaves any other row out, so a
// misspelt type would quietly lose its news or its titles.
void CheckFilmTypes(std::vector<Engine::ContentError>& errors) {
    // Files that are no JSON have been reported by the pass over every file already.
    std::vector<Engine::ContentError> reported;
    auto tuningFile = Engine::Resources::Find(Engine::ResourceKind::Text, "GameProperties");
    if (!tuningFile) return;
    auto tuning = ReadJson(*tuningFile, reported);
    if (!tuning || !tuning->is_object() || !tuning->contains("filmTypeDatas") || !(*tuning)["filmTypeDatas"].is_array()) {
        return;
    }
    std::set<std::string> types;
    for (const auto& filmType : (*tuning)["filmTypeDatas"]) {
        if (filmType.is_object() && filmType.contains("Type") && filmType["Type"].is_string()) {
            types.insert(filmType["Type"].get<std::string>());
        }
    }
    for (const char* table : FILM_TYPE_TABLES) {
        auto file = Engine::Resources::Find(Engine::ResourceKind::Text, table);
        if (!file) continue;
        auto rows = ReadJson(*file, reported);
        if (!rows || !rows->is_array()) continue;
        for (std::size_t i = 0; i < rows->size(); ++i) {
            const auto& row = (*rows)[i];
            if (!row.is_object() || !row.contains("Type") || !row["Type"].is_string()) continue;
            const std::string type = row["Type"].get<std::string>();
            if (!types.contains(type)) {
                errors.push_back({file->string(), "[" + std::to_string(i) + "].Type",
                                  "「" + type + "」 is no film type of the tuning"});
            }
        }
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
                auto faults = Engine::SceneLoader::Check(*document, file->string(), kind == ResourceKind::Prefab).Errors;
                errors.insert(errors.end(), faults.begin(), faults.end());
            }
        }
    }

    CheckNamedPictures(errors);
    CheckFilmTypes(errors);

    Engine::Application::SetContentPath(previous);
    return errors;
}

}  // namespace App
