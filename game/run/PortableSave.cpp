/*
 * Carries the saves and settings between installations as one JSON text with a checksum. Export
 * writes out waiting saves, gathers the files, packs them and unpacks the result as a trial before
 * anything reaches the disk. Import takes the given file or the newest in the import folder, and
 * Unpack hands over its files only when every check has passed; Replace then copies the current
 * saves aside before it changes one. The files travel as an ordered list of names and texts, and
 * that order is both the order of the checksum and the order of writing. Each step reports through
 * an Outcome, which Message turns into the player's text.
 */
#include "game/run/PortableSave.h"

#include <algorithm>
#include <ctime>
#include <system_error>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "core/GameDataManager.h"
#include "core/JsonSerializer.h"
#include "core/SavePaths.h"
#include "engine/Application.h"
#include "engine/AtomicFile.h"
#include "engine/Crc32.h"
#include "engine/JsonParser.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "game/data/Const.h"
#include "game/data/GameData.h"
#include "game/data/PlayerData.h"
#include "game/data/PlayerManager.h"
#include "game/run/GameManager.h"
#include "game/run/GameUtility.h"
#include "game/run/SavePacer.h"

namespace Vexalo {

namespace {

namespace fs = std::filesystem;

// Settings that describe this device rather than the player: an import keeps this device's.
constexpr const char* DEVICE_SETTING_PREFIXES[] = {"Font.", "Headless.", "Saves.", "OpenURL.", "Ads.", "Reachability"};

// Longest name a file inside an export may have.
constexpr std::size_t MAX_NAME = 128;

fs::path DataFolder() { return Engine::Application::PersistentDataPath(); }

// Fills only the problem and its detail; the paths stay empty, which is why Import copies these
// two fields into its own outcome instead of assigning the whole.
PortableSave::Outcome Fail(PortableSave::Problem problem, std::string detail) {
    PortableSave::Outcome outcome;
    outcome.problem = problem;
    outcome.detail = std::move(detail);
    return outcome;
}

// Compares the start of the key, case included: "Font.Size" matches "Font.", while "Reachability"
// has no dot and so covers every key that begins with that word.
bool IsDeviceSetting(const std::string& key) {
    return std::any_of(std::begin(DEVICE_SETTING_PREFIXES), std::end(DEVICE_SETTING_PREFIXES),
                       [&](const char* prefix) { return key.starts_with(prefix); });
}

// Empty when the text reads as a Record, otherwise the reason it does not. The record itself is
// thrown away; only the question whether it can be read matters here.
template <class Record>
std::string ReadsAs(const std::string& text, const char* what) {
    Record record;
    std::string error;
    if (OstrelGameCore::Static::JsonSerializer::FromText(text, record, &error)) return {};
    return fmt::format("the {0} inside is not a {0}: {1}", what, error);
}

}  // namespace

// The result must stay relative: with a leading slash, joining it to the data folder would give an
// absolute path and drop the data folder on POSIX systems. The names inside exports begin with it
// too, so changing either constant makes exports written before the change fail IsAllowedName.
std::string PortableSave::SavesPrefix() {
    // Formatted rather than added: GCC's release build warns of an over-read in adding the two constants.
    std::string prefix = fmt::format("{0}{1}", OstrelGameCore::Static::GameDataManager::DATA_FOLDER,
                                     OstrelGameCore::Static::SavePaths::NEW_SAVE_DATA_PATH);
    while (!prefix.empty() && prefix.front() == '/') prefix.erase(0, 1);
    return prefix;
}

// Names inside an export become paths under the data folder, so only the settings file or a plain
// file directly in the saves folder passes. Gather applies the same rule, so what it collects is
// also accepted on the way back. MAX_NAME counts the bytes after the prefix.
bool PortableSave::IsAllowedName(const std::string& name) {
    if (name == Engine::Settings::FILE_NAME) return true;
    const std::string prefix = SavesPrefix();
    if (!name.starts_with(prefix)) return false;
    const std::string file = name.substr(prefix.size());
    // The explicit length 3 keeps the zero byte in the set of refused characters; taken as a plain
    // literal the set would end before it. Temporary names and names holding ".broken-" are
    // refused, so such leftovers neither leave in an export nor arrive by an import.
    return !file.empty() && file.size() <= MAX_NAME && file != "." && file != ".." &&
           file.find_first_of(std::string_view("/\\\0", 3)) == std::string::npos &&
           !Engine::AtomicFile::IsTemporaryName(file) && file.find(".broken-") == std::string::npos;
}

// Gives the reason a file is refused, or an empty text when it passes. Reading the whole record
// here means that an import the game could not load is turned down while the current saves are
// still untouched.
std::string PortableSave::CheckContents(const std::string& name, const std::string& text) {
    const std::string prefix = SavesPrefix();
    if (name == prefix + OstrelGameCore::Static::GameDataManager::GetFileName<Data::PlayerData>()) {
        return ReadsAs<Data::PlayerData>(text, "profile");
    }
    if (name == prefix + OstrelGameCore::Static::GameDataManager::GetFileName<Data::GameData>()) {
        return ReadsAs<Data::GameData>(text, "run");
    }
    if (name == Engine::Settings::FILE_NAME) {
        std::string error;
        const auto settings = Engine::JsonParser::Parse<nlohmann::json>(text, &error);
        if (!settings.has_value()) return "the settings inside are not JSON: " + error;
        // MergeSettings walks this value by key, and asking an array's iterator for a key would
        // throw there.
        if (!settings->is_object()) return "the settings inside are not an object";
        return {};
    }
    // Another file kept beside the saves: it only has to be text a JSON string carries, which parsing did.
    return {};
}

// The size between name and text marks where one ends and the other begins: file "a" holding "bc"
// is summed as "a\n2\nbc" and file "ab" holding "c" as "ab\n1\nc", where bare joining would give
// "abc" for both. The order of the files counts as well.
std::string PortableSave::Checksum(const Files& files) {
    std::uint32_t crc = Engine::Crc32::Start();
    for (const auto& [name, text] : files) {
        crc = Engine::Crc32::Update(crc, name);
        crc = Engine::Crc32::Update(crc, fmt::format("\n{}\n", text.size()));
        crc = Engine::Crc32::Update(crc, text);
    }
    return Engine::Crc32::Hex(Engine::Crc32::Finish(crc));
}

PortableSave::Files PortableSave::Gather() {
    Files files;
    const fs::path data = DataFolder();
    const fs::path saves = data / SavesPrefix();
    std::error_code code;
    std::vector<std::string> names;
    // With the error code given, a saves folder that cannot be opened yields an empty range
    // instead of an exception, and then only the settings can be gathered.
    for (const fs::directory_entry& entry : fs::directory_iterator(saves, code)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file(code) && IsAllowedName(SavesPrefix() + name)) names.push_back(name);
    }
    // A folder is listed in no fixed order; sorting makes the same saves give the same list and so
    // the same checksum.
    std::sort(names.begin(), names.end());
    // The run goes back before the profile that says it is playing, the settings last.
    const std::string profile = OstrelGameCore::Static::GameDataManager::GetFileName<Data::PlayerData>();
    // The partition is stable, so the other names stay sorted: A, P, Z with P as the profile
    // becomes A, Z, P.
    std::stable_partition(names.begin(), names.end(), [&](const std::string& name) { return name != profile; });
    for (const std::string& name : names) {
        // A file that gives no text is left out of the list. When that is the profile, Export's
        // trial Unpack stops the export, as a set without a profile is refused.
        if (std::optional<std::string> text = Engine::AtomicFile::Read(saves / name)) {
            files.emplace_back(SavesPrefix() + name, std::move(*text));
        }
    }
    if (std::optional<std::string> settings = Engine::AtomicFile::Read(data / Engine::Settings::FILE_NAME)) {
        files.emplace_back(Engine::Settings::FILE_NAME, std::move(*settings));
    }
    return files;
}

std::string PortableSave::Pack(const Files& files) {
    // The ordered kind keeps members as they were added. The plain kind sorts them by name, so
    // Unpack would meet the files in another order and compute another checksum.
    nlohmann::ordered_json document;
    document["Format"] = FORMAT;
    document["Version"] = VERSION;
    // This reference points into the document and must not be used after "Check" is added: an
    // ordered object keeps its members in a vector, which may move them when it grows.
    nlohmann::ordered_json& inside = document["Files"] = nlohmann::ordered_json::object();
    for (const auto& [name, text] : files) inside[name] = text;
    document["Check"] = Checksum(files);
    // A text that is no UTF-8 comes out changed, and the check then refuses the file: the game could not have
    // read such a save either.
    return document.dump(1, '\t', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

// The list is emptied first and filled only at the very end, so the caller gets either a complete,
// checked set or nothing.
PortableSave::Outcome PortableSave::Unpack(std::string_view text, Files& files) {
    files.clear();
    std::string error;
    const std::optional<nlohmann::ordered_json> document =
        Engine::JsonParser::Parse<nlohmann::ordered_json>(text, &error);
    if (!document.has_value()) {
        // A file that starts as an export and does not parse was cut short or damaged; anything else is no save.
        const std::size_t start = text.find_first_not_of(" \t\r\n");
        // Pack writes "Format" as the first member, so even an export cut off halfway still shows
        // the format's name near its start and counts as damaged, while some unrelated text counts
        // as no save.
        const std::string_view head = start == std::string_view::npos ? std::string_view() : text.substr(start, 64);
        const bool looksLikeOne = head.starts_with("{") && head.find(FORMAT) != std::string_view::npos;
        return Fail(looksLikeOne ? Problem::Damaged : Problem::NotASave, "not JSON: " + error);
    }
    // The object test must come first, because value() throws on anything else. A missing "Format"
    // gives null, which is unequal to the name.
    if (!document->is_object() || document->value("Format", nlohmann::ordered_json()) != FORMAT) {
        return Fail(Problem::NotASave, "it does not name the format " + std::string(FORMAT));
    }
    const auto version = document->find("Version");
    if (version == document->end() || !version->is_number_integer() || version->get<std::int64_t>() < 1) {
        return Fail(Problem::Damaged, "it has no version");
    }
    // Tested before "Files" and "Check" are looked at, so a later version that arranges them
    // differently is still reported as newer and not as damaged. Lower versions down to 1 are
    // read.
    if (version->get<std::int64_t>() > VERSION) {
        return Fail(Problem::NewerVersion,
                    fmt::format("its version is {0}, this game reads {1}", version->get<std::int64_t>(), VERSION));
    }
    const auto inside = document->find("Files");
    const auto check = document->find("Check");
    if (inside == document->end() || !inside->is_object() || check == document->end() || !check->is_string()) {
        return Fail(Problem::Damaged, "its files or its check are missing");
    }
    Files read;
    // Walks the files in the order they stand in the text, which is the order Pack summed them in.
    for (const auto& [name, value] : inside->items()) {
        if (!value.is_string()) return Fail(Problem::Damaged, "the file " + name + " is not a text");
        read.emplace_back(name, value.get<std::string>());
    }
    if (Checksum(read) != check->get<std::string>()) {
        return Fail(Problem::Damaged, "its check does not match its files");
    }
    const std::string profile =
        SavesPrefix() + OstrelGameCore::Static::GameDataManager::GetFileName<Data::PlayerData>();
    bool hasProfile = false;
    for (const auto& [name, contents] : read) {
        if (!IsAllowedName(name)) return Fail(Problem::Damaged, "it holds a file named " + name);
        if (const std::string why = CheckContents(name, contents); !why.empty()) return Fail(Problem::Damaged, why);
        hasProfile = hasProfile || name == profile;
    }
    // A run may be absent but the profile may not: Replace removes current save files the import
    // lacks, so accepting such a set would leave the player without a profile.
    if (!hasProfile) return Fail(Problem::Damaged, "it holds no profile");
    files = std::move(read);
    return {};
}

// Finds a name and creates nothing. With stem "S" and ending ".x" it tries S.x, then S-2.x, then
// S-3.x. The status is that of a link itself, so a link whose target is gone still counts as
// taken.
fs::path PortableSave::FreePath(const fs::path& folder, const std::string& stem, const std::string& ending) {
    std::error_code code;
    fs::path path = folder / (stem + ending);
    for (int n = 2; fs::exists(fs::symlink_status(path, code)); ++n) {
        path = folder / fmt::format("{}-{}{}", stem, n, ending);
    }
    return path;
}

PortableSave::Outcome PortableSave::Export(const fs::path& file) {
    // Saves still waiting are written first, since Gather reads from the disk and would miss them.
    SavePacer::Flush();
    const Files files = Gather();
    const std::string text = Pack(files);
    Files again;
    // What this writes must import again; a save the game itself could not read is not carried off.
    if (Outcome checked = Unpack(text, again); checked.problem != Problem::None) {
        // Unpack's own problem, such as Damaged, would make Message choose a text about importing;
        // CannotWrite leads to the one for a failed export. The detail keeps the real cause.
        checked.problem = Problem::CannotWrite;
        checked.detail = "the saves are not whole: " + checked.detail;
        Engine::Log::Error("[PortableSave] cannot export: " + checked.detail);
        return checked;
    }
    Outcome outcome;
    // A path given by the caller is used as it stands, without the search for a free name.
    outcome.file =
        file.empty() ? FreePath(DataFolder() / EXPORTS_FOLDER, "Vexalo-" + Engine::AtomicFile::TimeStamp(), FILE_ENDING)
                     : file;
    std::string error;
    if (!Engine::AtomicFile::Write(outcome.file, text, &error)) {
        outcome.problem = Problem::CannotWrite;
        outcome.detail = error;
        Engine::Log::Error(fmt::format("[PortableSave] cannot export to {0}: {1}", outcome.file.string(), error));
        return outcome;
    }
    Engine::Log::Info(fmt::format("[PortableSave] exported {0} files to {1}", files.size(), outcome.file.string()));
    return outcome;
}

// Gives an empty path when the folder is missing or holds no usable file, which Import reports as
// NoFile.
fs::path PortableSave::NewestImport() {
    std::error_code code;
    fs::path newest;
    fs::file_time_type newestTime;
    for (const fs::directory_entry& entry : fs::directory_iterator(DataFolder() / IMPORTS_FOLDER, code)) {
        if (!entry.is_regular_file(code) || Engine::AtomicFile::IsTemporaryName(entry.path().filename().string())) {
            continue;
        }
        const fs::file_time_type time = entry.last_write_time(code);
        // The first file is taken whatever its time, as newestTime means nothing until then. Equal
        // times are settled by the greater path, so the choice does not depend on the order the
        // folder is listed in.
        if (newest.empty() || time > newestTime || (time == newestTime && entry.path() > newest)) {
            newest = entry.path();
            newestTime = time;
        }
    }
    return newest;
}

// Takes the player's settings from the import and the device's from here. Imported {"Font.Size":
// 20, "Volume": 5} over {"Font.Size": 14, "Volume": 9} gives {"Font.Size": 14, "Volume": 5}: the
// first loop drops the 20, the second brings in the 14 and passes over the 9. A device setting
// that is not set here stays unset.
std::string PortableSave::MergeSettings(const std::string& imported) {
    nlohmann::json merged = Engine::JsonParser::Parse<nlohmann::json>(imported).value_or(nlohmann::json::object());
    for (auto it = merged.begin(); it != merged.end();) {
        // Erasing invalidates the iterator, so the loop goes on from the one erase returns.
        it = IsDeviceSetting(it.key()) ? merged.erase(it) : std::next(it);
    }
    const std::optional<std::string> here = Engine::AtomicFile::Read(Engine::Settings::FilePath());
    const std::optional<nlohmann::json> current =
        here ? Engine::JsonParser::Parse<nlohmann::json>(*here) : std::optional<nlohmann::json>();
    if (current.has_value() && current->is_object()) {
        for (const auto& [key, value] : current->items()) {
            if (IsDeviceSetting(key)) merged[key] = value;
        }
    }
    return merged.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

// Copies the files into a new folder under their relative names, so the copy has the same layout
// as the data folder. The first failure ends it with the reason in `why`; `folder` is set even
// then.
bool PortableSave::KeepCurrent(const Files& current, fs::path& folder, std::string& why) {
    folder = FreePath(DataFolder() / KEPT_FOLDER, Engine::AtomicFile::TimeStamp(), "");
    std::error_code code;
    fs::create_directories(folder, code);
    if (code) {
        why = fmt::format("cannot make {0}: {1}", folder.string(), code.message());
        return false;
    }
    for (const auto& [name, text] : current) {
        if (!Engine::AtomicFile::Write(folder / name, text, &why)) return false;
    }
    return true;
}

PortableSave::Outcome PortableSave::Import(const fs::path& file) {
    Outcome outcome;
    outcome.file = file.empty() ? NewestImport() : file;
    // A run in play is held in memory, and its next save would go over the imported one. No
    // manager yet means no run.
    const Manager::GameManager* game = Manager::GameManager::Existing();
    if (game != nullptr && game->CurrentGame() != nullptr) {
        outcome.problem = Problem::RunInProgress;
        outcome.detail = "a run is being played";
    } else if (outcome.file.empty()) {
        outcome.problem = Problem::NoFile;
        outcome.detail = "nothing in " + (DataFolder() / IMPORTS_FOLDER).string();
    }
    if (outcome.problem != Problem::None) {
        Engine::Log::Warning("[PortableSave] nothing imported: " + outcome.detail);
        return outcome;
    }

    Files files;
    std::error_code code;
    // The size is looked up before reading, so that a huge file picked by mistake is never loaded
    // into memory.
    const auto size = fs::file_size(outcome.file, code);
    const Engine::AtomicFile::Contents contents = !code && size > Engine::JsonParser::MAX_BYTES
                                                      ? Engine::AtomicFile::Contents{}
                                                      : Engine::AtomicFile::ReadWhole(outcome.file);
    // When the size cannot be had, file_size returns the largest possible value; without the test
    // of the code a missing file would be reported as too big instead of as unreadable.
    if (!code && size > Engine::JsonParser::MAX_BYTES) {
        outcome.problem = Problem::NotASave;
        outcome.detail = fmt::format("{0} bytes is far more than any save", size);
    } else if (contents.status != Engine::AtomicFile::Contents::Status::Read) {
        outcome.problem = Problem::NoFile;
        outcome.detail = contents.error.empty() ? "it cannot be read" : contents.error;
    } else if (Outcome unpacked = Unpack(contents.text, files); unpacked.problem != Problem::None) {
        outcome.problem = unpacked.problem;
        outcome.detail = unpacked.detail;
    }
    if (outcome.problem != Problem::None) {
        Engine::Log::Warning(
            fmt::format("[PortableSave] {0} is not imported: {1}", outcome.file.string(), outcome.detail));
        return outcome;
    }
    return Replace(files, std::move(outcome));
}

PortableSave::Outcome PortableSave::Replace(const Files& files, Outcome outcome) {
    std::error_code code;
    // What waits to be saved belongs to the saves being replaced: it is written first, and kept with them.
    SavePacer::Flush();
    const Files current = Gather();
    // Nothing has been removed or overwritten by the import up to here, so without a full copy it
    // can still stop and leave the saves in place.
    if (!KeepCurrent(current, outcome.kept, outcome.detail)) {
        outcome.problem = Problem::CannotKeep;
        Engine::Log::Error("[PortableSave] the current saves cannot be kept aside, nothing imported: " +
                           outcome.detail);
        return outcome;
    }

    const fs::path data = DataFolder();
    // From here to EndBatch no path returns early; the writing loop breaks instead, so the batch
    // is closed after a failure too.
    Engine::AtomicFile::BeginBatch();
    // Files of the current saves the import does not have would belong to another run or profile.
    for (const auto& [name, text] : current) {
        const bool imported = std::any_of(files.begin(), files.end(), [&](const auto& f) { return f.first == name; });
        // The list holds just the files KeepCurrent has copied, so what is removed here has its
        // copy. The settings are spared, because an import without any leaves this device's in
        // place.
        if (!imported && name != Engine::Settings::FILE_NAME) fs::remove(data / name, code);
    }
    std::string error;
    bool written = true;
    // Writes in the export's order and stops at the first failure, so when the run comes first and
    // cannot be written, the profile that refers to it is not written either.
    for (const auto& [name, text] : files) {
        const std::string body = name == Engine::Settings::FILE_NAME ? MergeSettings(text) : text;
        if (!Engine::AtomicFile::Write(data / name, body, &error)) {
            written = false;
            break;
        }
    }
    std::string syncError;
    if (!Engine::AtomicFile::EndBatch(&syncError) && written) error = syncError;
    if (!written) {
        outcome.problem = Problem::CannotWrite;
        outcome.detail = error;
        Engine::Log::Error(fmt::format("[PortableSave] importing {0} failed: {1}; the saves before it are in {2}",
                                       outcome.file.string(), error, outcome.kept.string()));
    } else {
        Engine::Log::Info(fmt::format("[PortableSave] imported {0} files from {1}; the saves before it are in {2}",
                                      files.size(), outcome.file.string(), outcome.kept.string()));
    }
    // The game goes on from what is on disk now.
    GameUtility::SavesReplaced();
    // Reached after a failed write as well: some files may already have been replaced or removed,
    // and the settings and profile in memory must follow the disk either way.
    Engine::Settings::Reload();
    Manager::PlayerManager::Instance().ReloadPlayerData();
    return outcome;
}

// The patterns come from the game's text data, so fmt can only check them while running; a text
// with a malformed placeholder throws here instead of failing the build.
std::string PortableSave::Message(const Outcome& outcome, bool exporting) {
    const Data::Const& texts = Data::Const::Instance();
    const auto text = [&](const char* key) { return texts.GetConstString(key); };
    switch (outcome.problem) {
        case Problem::None:
            return exporting ? fmt::format(fmt::runtime(text("EXPORT_DONE_MSG")), outcome.file.string())
                             : fmt::format(fmt::runtime(text("IMPORT_DONE_MSG")), outcome.kept.string());
        case Problem::NoFile:
            return fmt::format(fmt::runtime(text("IMPORT_NO_FILE_MSG")), (DataFolder() / IMPORTS_FOLDER).string());
        case Problem::NotASave: return text("IMPORT_NOT_A_SAVE_MSG");
        case Problem::Damaged: return text("IMPORT_DAMAGED_MSG");
        case Problem::NewerVersion: return text("IMPORT_NEWER_MSG");
        case Problem::RunInProgress: return text("IMPORT_IN_RUN_MSG");
        case Problem::CannotKeep: return text("IMPORT_CANNOT_KEEP_MSG");
        case Problem::CannotWrite:
            // Both directions share this problem, so `exporting` decides. A failed import names
            // the folder with the kept saves, from which the player can restore them.
            return exporting ? text("EXPORT_FAILED_MSG")
                             : fmt::format(fmt::runtime(text("IMPORT_FAILED_MSG")), outcome.kept.string());
        case Problem::RunKept: return text("CODE_RUN_KEPT_MSG");
        case Problem::TooLong: return text("CODE_TOO_LONG_MSG");
    }
    return {};
}

}  // namespace Vexalo
