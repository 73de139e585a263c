#include "fuzz/FuzzTargets.h"

#include <fstream>
#include <memory>
#include <optional>

#include <nlohmann/json.hpp>

#include "core/JsonSerializer.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/ProcessState.h"
#include "engine/SceneLoader.h"
#include "engine/Settings.h"
#include "game/data/BreakingNewsData.h"
#include "game/data/BreakingNewsTitleData.h"
#include "game/data/Const.h"
#include "game/data/EndInfoData.h"
#include "game/data/FavorabilityModelData.h"
#include "game/data/FilmTitleData.h"
#include "game/data/GameData.h"
#include "game/data/GameProperties.h"
#include "game/data/OriginalCharacterData.h"
#include "game/data/PartTimeData.h"
#include "game/data/PlayerData.h"
#include "game/data/StoryData.h"
#include "game/data/TalentData.h"
#include "game/data/TalentObjectData.h"
#include "game/progression/CharacterManager.h"
#include "game/progression/SkillManager.h"
#include "game/run/GameUtility.h"

namespace Vexalo::Fuzz {

namespace {

using OstrelGameCore::Static::JsonSerializer;

// The folders every input is read against; tearing the process state down forgets them, so they are set
// again after each teardown.
struct Folders {
    std::filesystem::path Data;
    std::filesystem::path Content;
};

Folders& Chosen() {
    static Folders folders;
    return folders;
}

// Drops every process-wide instance (the settings, the resource cache, the World) and points the game at the
// chosen folders again.
void FreshProcessState() {
    Engine::ProcessState::TearDown();
    Engine::Application::SetPersistentDataPath(Chosen().Data);
    Engine::Application::SetContentPath(Chosen().Content);
}

void WriteFile(const std::filesystem::path& path, std::string_view text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

// Empties the data folder, kept-aside copies and temporary files included, for the next input.
void ClearDataFolder() {
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(Chosen().Data, ignored)) {
        std::filesystem::remove_all(entry.path(), ignored);
    }
}

// A loaded record is saved again at the next save: that must write, and what it writes must read back to the
// same text, or the next start would meet a different save.
template <class T>
std::string WritesBack(const T& record) {
    std::string error;
    const std::optional<std::string> written = JsonSerializer::ToText(record, &error);
    if (!written.has_value()) return "a save that was read cannot be written again: " + error;
    T again;
    if (!JsonSerializer::FromText(*written, again, &error)) return "a written save does not read back: " + error;
    const std::optional<std::string> rewritten = JsonSerializer::ToText(again, &error);
    if (!rewritten.has_value() || *rewritten != *written) {
        return "a written save reads back as another:\n" + *written + "\n" + rewritten.value_or(error);
    }
    return "";
}

// One save file read as the game reads it: a record, or the file kept aside and nothing.
template <class T>
std::string ReadSave(std::string_view text, std::unique_ptr<T> (*load)()) {
    const std::filesystem::path path = GameUtility::GetNewSaveFilePath<T>();
    WriteFile(path, text);
    std::string fault;
    {
        Engine::LogCapture log;
        const std::unique_ptr<T> record = load();
        if (record != nullptr) {
            fault = WritesBack(*record);
        } else if (std::filesystem::exists(std::filesystem::symlink_status(path))) {
            // Left where it is, it would fail every start the same way.
            fault = "an unreadable save stays in place";
        }
    }
    ClearDataFolder();
    return fault;
}

// The rest of the read of one table, as ReadContent goes on after parsing: the document into the rows, keys
// that name no member listed.
template <class T>
void ReadRows(const nlohmann::ordered_json& document) {
    std::vector<T> rows;
    std::string error;
    std::vector<std::string> unknownKeys;
    if (document.is_array()) JsonSerializer::FromJson(document, rows, &error, &unknownKeys);
}

}  // namespace

const std::vector<std::string>& FuzzTargets::Names() {
    static const std::vector<std::string> names = {"profile", "run", "table", "settings", "scene"};
    return names;
}

void FuzzTargets::Prepare(const std::filesystem::path& dataFolder) {
    std::filesystem::create_directories(dataFolder);
    Chosen().Data = dataFolder;
    Chosen().Content = Engine::Application::ContentPath();
    FreshProcessState();
}

std::string FuzzTargets::Feed(std::string_view target, std::string_view input) {
    if (target == "profile") return Profile(input);
    if (target == "run") return Run(input);
    if (target == "table") return Table(input);
    if (target == "settings") return Settings(input);
    if (target == "scene") return Scene(input);
    return "no fuzz target is called " + std::string(target);
}

std::string FuzzTargets::Profile(std::string_view text) {
    return ReadSave<Data::PlayerData>(text, &GameUtility::LoadSavedPlayer);
}

std::string FuzzTargets::Run(std::string_view text) {
    return ReadSave<Data::GameData>(text, &GameUtility::LoadSavedGame);
}

std::string FuzzTargets::Table(std::string_view text) {
    Engine::LogCapture log;
    // The whole read, parse and all, as the loaders do it: the tuning, and the first table.
    Data::GameProperties properties(Data::GameProperties::RESOURCE_NAME);
    JsonSerializer::LoadContent(text, properties, Data::GameProperties::RESOURCE_NAME);
    std::vector<Data::BreakingNewsData> news;
    JsonSerializer::LoadContent(text, news, "BreakingNewsData");
    // Parsing is the same for every table; the text is parsed once more for the other row types.
    const std::optional<nlohmann::ordered_json> document = JsonSerializer::Parse(text);
    if (!document.has_value()) return "";
    ReadRows<Data::BreakingNewsTitleData>(*document);
    ReadRows<Data::EndInfoData>(*document);
    ReadRows<Data::FavorabilityModelData>(*document);
    ReadRows<Data::FilmTitleData>(*document);
    ReadRows<Data::OriginalCharacterData>(*document);
    ReadRows<Data::PartTimeData>(*document);
    ReadRows<Manager::SkillManager::SkillData>(*document);
    ReadRows<Data::StoryData>(*document);
    ReadRows<Data::TalentData>(*document);
    ReadRows<Data::TalentObjectData>(*document);
    ReadRows<Data::Const::ConstData>(*document);
    return "";
}

std::string FuzzTargets::Settings(std::string_view text) {
    // Every key the game looks up, as an integer and as a text.
    static const char* const KEYS[] = {"Reachability",     "Font.File",          "Font.Index",
                                       "Ads.AppId",        "Ads.RewardedUnitId", "Ads.InterstitialUnitId",
                                       "Ads.LoadSeconds",  "Ads.FailLoads",      "Ads.CountdownSeconds",
                                       "OpenURL.Disabled", "Setting.BGM",        "Setting.SE",
                                       "Privacy.URL"};
    WriteFile(Engine::Settings::FilePath(), text);
    {
        Engine::LogCapture log;
        for (const char* key : KEYS) {
            Engine::Settings::HasKey(key);
            Engine::Settings::GetInt(key, -1);
            Engine::Settings::GetString(key, "");
        }
        Engine::Application::InternetReachability();
        // A change writes back everything that was read.
        Engine::Settings::SetInt("Setting.BGM", Engine::Settings::GetInt("Setting.BGM", 1) == 0 ? 1 : 0);
        Engine::Settings::Save();
    }
    FreshProcessState();
    ClearDataFolder();
    return "";
}

std::string FuzzTargets::Scene(std::string_view text) {
    // Parsed as scene and prefab files are.
    const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded()) return "";
    std::string fault;
    {
        Engine::LogCapture log;
        // Read as what it looks like (a scene lists its objects; a prefab is one object), so each input is
        // built once: checking builds the whole tree with every prefab it places, most of an input's cost.
        const bool isPrefab = !(document.is_object() && document.contains("objects"));
        const Engine::LoadResult checked = Engine::SceneLoader::Check(document, "Fuzz", isPrefab);
        if (checked.Ok()) {
            const Engine::LoadResult loaded = isPrefab
                                                  ? Engine::SceneLoader::InstantiateDocument(document, "Fuzz", nullptr)
                                                  : Engine::SceneLoader::LoadSceneDocument(document, "Fuzz");
            if (!loaded.Ok()) fault = "a file the check passes fails to load: " + loaded.Errors.front().ToString();
        }
    }
    FreshProcessState();
    ClearDataFolder();
    return fault;
}

}  // namespace Vexalo::Fuzz
