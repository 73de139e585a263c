#include "engine/Settings.h"

#include <limits>
#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/Application.h"
#include "engine/AtomicFile.h"
#include "engine/JsonParser.h"
#include "engine/Log.h"
#include "engine/ProcessState.h"

namespace Engine {

namespace {

// Nesting a settings file may have: its values are numbers and texts, one level below the object.
constexpr int MAX_DEPTH = 8;

// The settings as last read or written, and the file they belong to.
struct SettingsStore {
    nlohmann::json values = nlohmann::json::object();
    std::filesystem::path file;
    bool loaded = false;
    bool dirty = false;
};

void Load(SettingsStore& store, const std::filesystem::path& file) {
    store.values = nlohmann::json::object();
    store.file = file;
    store.loaded = true;
    store.dirty = false;

    std::error_code code;
    if (!std::filesystem::exists(file, code)) return;
    const std::optional<std::string> text = AtomicFile::Read(file);
    // Settings are flat; a deeply nested value would be written back and compared by recursion.
    std::optional<nlohmann::json> parsed =
        text ? JsonParser::Parse<nlohmann::json>(*text, nullptr, MAX_DEPTH) : std::nullopt;
    if (parsed.has_value() && parsed->is_object()) {
        store.values = std::move(*parsed);
        return;
    }
    // Writing over it would lose whatever the player had set; keep it for a person to look at.
    const std::filesystem::path aside = AtomicFile::KeepAside(file);
    Log::Error(fmt::format("[Settings] {} is not a settings object and was set aside{}{}; starting from empty settings",
                           file.string(), aside.empty() ? "" : " as ", aside.string()));
}

// The store for the current data folder: the data folder may be chosen after a first look (the command line
// is read after start-up code ran), and the settings follow it.
SettingsStore& Store() {
    SettingsStore& store = Singleton<SettingsStore>::Instance();
    const std::filesystem::path file = Settings::FilePath();
    if (!store.loaded || store.file != file) {
        if (store.dirty) {
            Log::Warning(
                fmt::format("[Settings] changes that could not be saved to {} are dropped", store.file.string()));
        }
        Load(store, file);
    }
    return store;
}

bool Write(SettingsStore& store) {
    std::string error;
    const std::string text = store.values.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    if (!AtomicFile::Write(store.file, text, &error)) {
        Log::Error(fmt::format("[Settings] cannot save: {}", error));
        store.dirty = true;
        return false;
    }
    store.dirty = false;
    return true;
}

void Change(SettingsStore& store, std::string_view key, nlohmann::json value) {
    auto found = store.values.find(key);
    // An unchanged value needs no write; a number must stay an integer to read back as one.
    if (found != store.values.end() && *found == value && found->is_number_integer() == value.is_number_integer()) {
        return;
    }
    store.values[std::string(key)] = std::move(value);
    Write(store);
}

}  // namespace

std::filesystem::path Settings::FilePath() { return Application::PersistentDataPath() / FILE_NAME; }

int Settings::GetInt(std::string_view key, int defaultValue) {
    const SettingsStore& store = Store();
    auto found = store.values.find(key);
    if (found == store.values.end() || !found->is_number_integer()) return defaultValue;
    if (found->is_number_unsigned()) {
        const auto value = found->get<std::uint64_t>();
        return value <= static_cast<std::uint64_t>(std::numeric_limits<int>::max()) ? static_cast<int>(value)
                                                                                    : defaultValue;
    }
    const auto value = found->get<std::int64_t>();
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return defaultValue;
    return static_cast<int>(value);
}

void Settings::SetInt(std::string_view key, int value) { Change(Store(), key, value); }

std::string Settings::GetString(std::string_view key, std::string_view defaultValue) {
    const SettingsStore& store = Store();
    auto found = store.values.find(key);
    if (found == store.values.end() || !found->is_string()) return std::string(defaultValue);
    return found->get<std::string>();
}

void Settings::SetString(std::string_view key, std::string_view value) { Change(Store(), key, std::string(value)); }

bool Settings::HasKey(std::string_view key) { return Store().values.contains(key); }

void Settings::DeleteKey(std::string_view key) {
    SettingsStore& store = Store();
    auto found = store.values.find(key);
    if (found == store.values.end()) return;
    store.values.erase(found);
    Write(store);
}

void Settings::DeleteAll() {
    SettingsStore& store = Store();
    store.values = nlohmann::json::object();
    Write(store);
}

void Settings::Reload() { Load(Singleton<SettingsStore>::Instance(), FilePath()); }

bool Settings::Save() {
    SettingsStore& store = Store();
    return !store.dirty || Write(store);
}

}  // namespace Engine
