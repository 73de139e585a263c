#include "app/ContentChecker.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "core/JsonSerializer.h"
#include "engine/Application.h"
#include "engine/JsonParser.h"
#include "engine/Resources.h"
#include "engine/SceneLoader.h"
#include "game/data/BreakingNewsData.h"
#include "game/data/BreakingNewsTitleData.h"
#include "game/data/EndInfoData.h"
#include "game/data/FavorabilityModelData.h"
#include "game/data/FilmTitleData.h"
#include "game/data/GameProperties.h"
#include "game/data/OriginalCharacterData.h"
#include "game/data/PartTimeData.h"
#include "game/data/StoryData.h"
#include "game/data/TalentData.h"
#include "game/data/TalentObjectData.h"
#include "game/progression/CharacterManager.h"
#include "game/progression/SkillManager.h"
#include "game/run/GameUtility.h"

namespace App {

namespace {

std::optional<nlohmann::json> ReadJson(const std::filesystem::path& file, std::vector<Engine::ContentError>& errors) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        errors.push_back({file.string(), "", "cannot be read"});
        return std::nullopt;
    }
    std::ostringstream read;
    read << in.rdbuf();
    const std::string text = read.str();
    if (in.bad()) {
        errors.push_back({file.string(), "", "cannot be read"});
        return std::nullopt;
    }
    std::string error;
    std::optional<nlohmann::json> document = Engine::JsonParser::Parse<nlohmann::json>(text, &error);
    if (!document.has_value()) errors.push_back({file.string(), "", "not valid JSON: " + error});
    return document;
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
            errors.push_back({file.string(), fmt::format("{0}[{1}].{2}", arrayPath, i, key),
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
    if (auto file = Engine::Resources::Find(Engine::ResourceKind::Text, "TalentObjectData")) {
        if (auto talents = ReadJson(*file, errors)) CheckPictures(*file, *talents, "", "IconName", errors);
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
    if (!tuning || !tuning->is_object() || !tuning->contains("filmTypeDatas") ||
        !(*tuning)["filmTypeDatas"].is_array()) {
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

// Reads one built-in table (or the tuning) into `T` exactly as the game's loader does and reports what the
// read met: the reason it cannot be read, and every key that names no member, with its row and key.
template <class T>
void CheckTable(const std::string& name, T out, std::vector<Engine::ContentError>& errors) {
    auto file = Engine::Resources::Find(Engine::ResourceKind::Text, name);
    auto text = Engine::Resources::LoadText(name);
    if (!file || !text) {
        errors.push_back({name, "", "the game reads this table, and there is no such text"});
        return;
    }
    auto report = OstrelGameCore::Static::JsonSerializer::ReadContent(*text, out);
    if (!report.Error.empty()) errors.push_back({file->string(), "", report.Error});
    for (const auto& key : report.UnknownKeys) {
        errors.push_back({file->string(), key, "unknown key (misspelt, or no longer read)"});
    }
}

// Every table and tuning text the game reads, each checked as its own type; a file under tables/ that the
// game never reads is a fault too, so a new table cannot go unchecked.
void CheckTables(const std::filesystem::path& contentDir, std::vector<Engine::ContentError>& errors) {
    using namespace Vexalo::Data;
    CheckTable(GameProperties::RESOURCE_NAME, GameProperties(GameProperties::RESOURCE_NAME), errors);
    CheckTable("BreakingNewsData", std::vector<BreakingNewsData>(), errors);
    CheckTable("BreakingNewsTitleData", std::vector<BreakingNewsTitleData>(), errors);
    CheckTable(Vexalo::GameUtility::END_INFO_RESOURCE, std::vector<EndInfoData>(), errors);
    CheckTable(Vexalo::Manager::CharacterManager::FAVORABILITY_MODEL, std::vector<FavorabilityModelData>(), errors);
    CheckTable("FilmTitleData", std::vector<FilmTitleData>(), errors);
    CheckTable("OriginalCharacterData", std::vector<OriginalCharacterData>(), errors);
    CheckTable("PartTimeData", std::vector<PartTimeData>(), errors);
    CheckTable(Vexalo::Manager::SkillManager::RESOURCE_NAME, std::vector<Vexalo::Manager::SkillManager::SkillData>(),
               errors);
    CheckTable("StoryData", std::vector<StoryData>(), errors);
    CheckTable("TalentData", std::vector<TalentData>(), errors);
    CheckTable("TalentObjectData", std::vector<TalentObjectData>(), errors);

    static const std::set<std::string> READ = {"BreakingNewsData",
                                               "BreakingNewsTitleData",
                                               Vexalo::GameUtility::END_INFO_RESOURCE,
                                               Vexalo::Manager::CharacterManager::FAVORABILITY_MODEL,
                                               "FilmTitleData",
                                               "OriginalCharacterData",
                                               "PartTimeData",
                                               Vexalo::Manager::SkillManager::RESOURCE_NAME,
                                               "StoryData",
                                               "TalentData",
                                               "TalentObjectData"};
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(contentDir / "tables", ec)) {
        if (entry.path().extension() == ".json" && !READ.contains(entry.path().stem().string())) {
            errors.push_back({entry.path().string(), "", "the game reads no table from this file"});
        }
    }
}

// A table read as plain JSON, for the checks across tables; null when it is missing or no array, which the
// table pass reports already.
std::optional<nlohmann::json> ReadRows(const std::string& table, std::filesystem::path& file) {
    std::vector<Engine::ContentError> reported;
    auto found = Engine::Resources::Find(Engine::ResourceKind::Text, table);
    if (!found) return std::nullopt;
    file = *found;
    auto rows = ReadJson(file, reported);
    if (!rows || !rows->is_array()) return std::nullopt;
    return rows;
}

std::string TextOf(const nlohmann::json& row, const char* key) {
    return row.is_object() && row.contains(key) && row[key].is_string() ? row[key].get<std::string>() : "";
}

std::optional<int> IntOf(const nlohmann::json& row, const char* key) {
    if (!row.is_object() || !row.contains(key) || !row[key].is_number_integer()) return std::nullopt;
    return row[key].get<int>();
}

// Every skill acts through a type the game knows: any other type would never change anything.
void CheckSkillTypes(std::vector<Engine::ContentError>& errors) {
    std::filesystem::path file;
    auto skills = ReadRows(Vexalo::Manager::SkillManager::RESOURCE_NAME, file);
    if (!skills) return;
    const auto& types = Vexalo::Manager::SkillManager::SKILL_TYPES;
    for (std::size_t i = 0; i < skills->size(); ++i) {
        const std::string type = TextOf((*skills)[i], "EffectTo");
        if (std::find(types.begin(), types.end(), type) == types.end()) {
            errors.push_back({file.string(), fmt::format("[{0}].EffectTo", i),
                              "「" + type + "」 is no skill type the game acts on"});
        }
    }
}

// The talent tree holds together: each talent's levels are rows whose skills exist, its texts' skill exists,
// the skill it hangs below is one some talent grants, and following parents never leads back to a talent.
void CheckTalentTree(std::vector<Engine::ContentError>& errors) {
    std::filesystem::path talentFile, levelFile, skillFile;
    auto talents = ReadRows("TalentObjectData", talentFile);
    auto levels = ReadRows("TalentData", levelFile);
    auto skills = ReadRows(Vexalo::Manager::SkillManager::RESOURCE_NAME, skillFile);
    if (!talents || !levels || !skills) return;

    std::set<std::string> skillNames;
    for (const auto& row : *skills) skillNames.insert(TextOf(row, "SkillName"));
    // Each level row's skill and place, by id.
    std::map<int, std::pair<std::string, std::size_t>> levelSkill;
    for (std::size_t i = 0; i < levels->size(); ++i) {
        if (auto id = IntOf((*levels)[i], "ID"))
            levelSkill.emplace(*id, std::pair{TextOf((*levels)[i], "SkillName"), i});
    }

    // Which talent grants a skill.
    std::map<std::string, std::size_t> grantedBy;
    for (std::size_t i = 0; i < talents->size(); ++i) {
        const nlohmann::json& row = (*talents)[i];
        const std::string place = fmt::format("[{0}]", i);
        const std::string list = TextOf(row, "TalentDatas");
        if (list.empty()) errors.push_back({talentFile.string(), place + ".TalentDatas", "the talent has no levels"});
        std::size_t start = 0;
        for (int level = 1; !list.empty() && start <= list.size(); ++level) {
            std::size_t cut = list.find('$', start);
            if (cut == std::string::npos) cut = list.size();
            const std::string piece = list.substr(start, cut - start);
            start = cut + 1;
            int id = 0;
            auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), id);
            if (piece.empty() || error != std::errc() || end != piece.data() + piece.size()) {
                errors.push_back({talentFile.string(), place + ".TalentDatas",
                                  fmt::format("level {0}: \"{1}\" is no level id", level, piece)});
                continue;
            }
            auto found = levelSkill.find(id);
            if (found == levelSkill.end()) {
                errors.push_back({talentFile.string(), place + ".TalentDatas",
                                  fmt::format("level {0}: no TalentData row has the id {1}", level, id)});
                continue;
            }
            const auto& [skill, levelRow] = found->second;
            if (!skillNames.contains(skill)) {
                errors.push_back({levelFile.string(), fmt::format("[{0}].SkillName", levelRow),
                                  "the skill 「" + skill + "」 has no row in SkillData"});
            }
            grantedBy.emplace(skill, i);
        }
        const std::string defaultSkill = TextOf(row, "DefaultSkillName");
        if (!skillNames.contains(defaultSkill)) {
            errors.push_back({talentFile.string(), place + ".DefaultSkillName",
                              "the skill 「" + defaultSkill + "」 has no row in SkillData"});
        }
    }

    std::vector<std::optional<std::size_t>> parent(talents->size());
    for (std::size_t i = 0; i < talents->size(); ++i) {
        const std::string parentSkill = TextOf((*talents)[i], "ParentSkillName");
        if (parentSkill.empty()) continue;
        auto found = grantedBy.find(parentSkill);
        if (found == grantedBy.end()) {
            errors.push_back({talentFile.string(), fmt::format("[{0}].ParentSkillName", i),
                              "no talent grants the skill 「" + parentSkill + "」, so this talent never unlocks"});
            continue;
        }
        parent[i] = found->second;
    }
    for (std::size_t i = 0; i < talents->size(); ++i) {
        std::vector<std::size_t> chain{i};
        for (auto at = parent[i]; at && chain.size() <= talents->size(); at = parent[*at]) {
            chain.push_back(*at);
            if (*at != i) continue;
            std::string path;
            for (std::size_t link : chain) path += (path.empty() ? "" : " → ") + fmt::format("[{0}]", link);
            errors.push_back({talentFile.string(), fmt::format("[{0}].ParentSkillName", i),
                              "the talent's parents lead back to it (" + path + "), so it never unlocks"});
            break;
        }
    }
}

// Every character has its part-time job: the job of a character without one cannot be worked out.
void CheckPartTimeRows(std::vector<Engine::ContentError>& errors) {
    std::filesystem::path characterFile, partTimeFile;
    auto characters = ReadRows("OriginalCharacterData", characterFile);
    auto jobs = ReadRows("PartTimeData", partTimeFile);
    if (!characters || !jobs) return;
    std::set<int> withJob;
    for (const auto& row : *jobs) {
        if (auto id = IntOf(row, "ID")) withJob.insert(*id);
    }
    for (std::size_t i = 0; i < characters->size(); ++i) {
        auto id = IntOf((*characters)[i], "ID");
        if (id && !withJob.contains(*id)) {
            errors.push_back({partTimeFile.string(), "",
                              fmt::format("no part-time row for the character {0} ({1}, {2}[{3}])", *id,
                                          TextOf((*characters)[i], "Name"), characterFile.string(), i)});
        }
    }
}

// Ids a save may store must name one object in all the content: the same id written in two places is a fault.
// A prefab instanced by a scene is met twice (in the scene and on its own), in one and the same place.
void CheckIdsAcrossFiles(const std::vector<Engine::AuthoredId>& ids, std::vector<Engine::ContentError>& errors) {
    std::map<std::pair<std::string, std::string>, std::set<std::pair<std::string, std::string>>> places;
    for (const auto& id : ids) places[{id.Kind, id.Value}].insert({id.File, id.Place});
    for (const auto& [key, where] : places) {
        if (where.size() < 2) continue;
        auto first = where.begin();
        for (auto it = std::next(first); it != where.end(); ++it) {
            // Two places in one file are reported as that file is read.
            if (it->first == first->first) continue;
            errors.push_back(
                {it->first, it->second,
                 key.first + " id " + key.second + " is taken already by " + first->first + ": " + first->second});
        }
    }
}

}  // namespace

std::vector<Engine::ContentError> ContentChecker::CheckAll(const std::filesystem::path& contentDir) {
    std::vector<Engine::ContentError> errors;
    std::filesystem::path previous = Engine::Application::ContentPath();
    Engine::Application::SetContentPath(contentDir);

    using Engine::ResourceKind;
    std::vector<Engine::AuthoredId> ids;
    for (ResourceKind kind :
         {ResourceKind::Text, ResourceKind::Prefab, ResourceKind::Sprite, ResourceKind::Audio, ResourceKind::Scene}) {
        std::map<std::string, int> seen;
        for (const auto& name : Engine::Resources::List(kind)) ++seen[name];
        for (const auto& [name, count] : seen) {
            if (count > 1) {
                errors.push_back({(contentDir / name).string(), "",
                                  std::string("two ") + Engine::ResourceKindName(kind) + " files answer to the name '" +
                                      name + "'"});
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
                auto checked = Engine::SceneLoader::Check(*document, file->string(), kind == ResourceKind::Prefab);
                errors.insert(errors.end(), checked.Errors.begin(), checked.Errors.end());
                ids.insert(ids.end(), checked.Ids.begin(), checked.Ids.end());
            }
        }
    }

    CheckIdsAcrossFiles(ids, errors);
    CheckTables(contentDir, errors);
    CheckNamedPictures(errors);
    CheckFilmTypes(errors);
    CheckSkillTypes(errors);
    CheckTalentTree(errors);
    CheckPartTimeRows(errors);

    Engine::Application::SetContentPath(previous);
    // A prefab a scene instances is checked on its own and within the scene: its faults are said once.
    std::vector<Engine::ContentError> unique;
    std::set<std::string> said;
    for (auto& e : errors) {
        if (said.insert(e.ToString()).second) unique.push_back(std::move(e));
    }
    return unique;
}

}  // namespace App
