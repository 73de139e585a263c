#include "core/GameDataManager.h"

#include <filesystem>
#include <unordered_map>

#include <fmt/format.h>

#include "engine/Application.h"
#include "engine/AtomicFile.h"
#include "engine/Log.h"
#include "engine/ProcessState.h"
#include "engine/Resources.h"

namespace OstrelGameCore::Static {

namespace {

// The loaded tables, by row type; made on the first load and dropped with the rest of the process state.
std::unordered_map<std::type_index, std::vector<std::shared_ptr<Interface::IGameData>>>* g_tables = nullptr;

// Told of each save written or failed; made when first set.
GameDataManager::SaveObserver* g_saveObserver = nullptr;

// The saves written in the open batch, reported at its end: each one's folder and file name.
struct SaveBatchState {
    int Depth = 0;
    std::vector<std::pair<std::string, std::string>> Written;
};
SaveBatchState g_saveBatch;

// What this process last wrote to a save file and which file it made. Both saves are made at every event and
// the profile seldom changes between them: a save that would write the bytes the file was last given is
// checked against the file instead, and written only when the file is no longer that.
struct LastWrite {
    std::string Text;
    Engine::AtomicFile::Identity Written;
};
// By file path; made on the first save and dropped with the rest of the process state.
std::unordered_map<std::string, LastWrite>* g_lastWrites = nullptr;

// Whether saves that change nothing are left as they are (KeepUnchangedSaves).
bool g_keepUnchanged = false;

std::unordered_map<std::string, LastWrite>& LastWrites() {
    if (g_lastWrites == nullptr) {
        g_lastWrites = new std::unordered_map<std::string, LastWrite>();
        Engine::ProcessState::Register("OstrelGameCore::Static::GameDataManager last writes", [] {
            delete g_lastWrites;
            g_lastWrites = nullptr;
        });
    }
    return *g_lastWrites;
}

// Whether a file (not a folder) is there; a path that cannot be examined counts as no file.
bool IsRegularFile(const std::string& path) {
    std::error_code ignored;
    return std::filesystem::is_regular_file(path, ignored);
}

}  // namespace

std::optional<std::string> GameDataManager::GetJsonString(const std::string& path) {
    std::optional<JsonText> json = FindJsonText(path);
    if (!json.has_value()) {
        return std::nullopt;
    }
    return std::move(json->Text);
}

std::string GameDataManager::GetDefaultDataPath() {
    return Engine::Application::PersistentDataPath().string() + DATA_FOLDER;
}

std::string GameDataManager::FileNameOf(std::string_view typeName) {
    if (const std::size_t dot = typeName.rfind('.'); dot != std::string_view::npos) {
        typeName.remove_prefix(dot + 1);
    }
    if (const std::size_t plus = typeName.rfind('+'); plus != std::string_view::npos) {
        typeName.remove_prefix(plus + 1);
    }
    std::string name(typeName);
    for (std::size_t brackets = name.find("[]"); brackets != std::string::npos; brackets = name.find("[]")) {
        name.erase(brackets, 2);
    }
    return name + ".txt";
}

const GameDataManager::Rows* GameDataManager::FindRows(std::type_index type) {
    if (g_tables == nullptr) {
        return nullptr;
    }
    const auto it = g_tables->find(type);
    return it == g_tables->end() ? nullptr : &it->second;
}

void GameDataManager::StoreRows(std::type_index type, Rows rows) {
    if (g_tables == nullptr) {
        g_tables = new std::unordered_map<std::type_index, Rows>();
        Engine::ProcessState::Register("OstrelGameCore::Static::GameDataManager tables", [] {
            delete g_tables;
            g_tables = nullptr;
        });
    }
    (*g_tables)[type] = std::move(rows);
}

std::optional<GameDataManager::JsonText> GameDataManager::FindJsonText(const std::string& path) {
    if (std::optional<std::string> text = Engine::Resources::LoadText(path)) {
        const auto file = Engine::Resources::Find(Engine::ResourceKind::Text, path);
        return JsonText{std::move(*text), file.has_value() ? file->string() : path};
    }
    const std::string filePath = GetDefaultDataPath() + path + ".txt";
    if (!path.empty() && IsRegularFile(filePath)) {
        if (std::optional<std::string> text = Engine::AtomicFile::Read(filePath)) {
            return JsonText{std::move(*text), filePath};
        }
    }
    Engine::Log::Error(fmt::format("Can't find json file at {0} or {1} while getting json string.", path, filePath));
    return std::nullopt;
}

std::optional<GameDataManager::JsonText> GameDataManager::ReadSaveFile(const std::string& filePath,
                                                                       SaveReadProblem& problem) {
    using Status = Engine::AtomicFile::Contents::Status;
    Engine::AtomicFile::Contents contents = Engine::AtomicFile::ReadWhole(filePath);
    switch (contents.status) {
        case Status::Read: problem = SaveReadProblem::None; return JsonText{std::move(contents.text), filePath};
        case Status::Missing: problem = SaveReadProblem::Missing; return std::nullopt;
        case Status::NotAFile:
            problem = SaveReadProblem::NotAFile;
            LogUnreadable(filePath, "it is not a file");
            return std::nullopt;
        case Status::Failed: break;
    }
    problem = SaveReadProblem::CannotRead;
    LogUnreadable(filePath, contents.error);
    return std::nullopt;
}

bool GameDataManager::WriteSaveFile(const std::string& folder, const std::string& fileName, std::string_view text) {
    const std::string file = folder + fileName;
    auto& lastWrites = LastWrites();
    const auto last = lastWrites.find(file);
    // The file this process wrote is still there with these very bytes: it is the save already.
    const bool inPlace = last != lastWrites.end() && last->second.Text == text &&
                         Engine::AtomicFile::Holds(file, last->second.Written, text);
    if (!inPlace) {
        if (last != lastWrites.end()) lastWrites.erase(last);
        // A folder in the save's place would fail every save; it goes where unreadable saves go.
        if (Engine::AtomicFile::IsNotAFile(file)) Engine::AtomicFile::KeepAside(file);
        std::string error;
        Engine::AtomicFile::Identity written;
        if (!Engine::AtomicFile::Write(file, text, &error, &written)) {
            ReportSave(folder, fileName, error);
            return false;
        }
        if (g_keepUnchanged) lastWrites[file] = LastWrite{std::string(text), written};
    }
    if (g_saveBatch.Depth > 0) {
        // In place and whole; told of once the batch has synced the folder.
        g_saveBatch.Written.emplace_back(folder, fileName);
        return true;
    }
    ReportSave(folder, fileName, "");
    return true;
}

void GameDataManager::ReportSave(const std::string& folder, const std::string& fileName, const std::string& error) {
    const std::string file = folder + fileName;
    if (error.empty()) {
        Engine::Log::Info("Saved:" + folder);
    } else {
        Engine::Log::Error(fmt::format("[GameDataManager] Can't save {0}{1}: {2}", folder, fileName, error));
    }
    if (g_saveObserver != nullptr && *g_saveObserver) (*g_saveObserver)(file, error);
}

void GameDataManager::BeginSaveBatch() {
    if (g_saveBatch.Depth++ == 0) g_saveBatch.Written.clear();
    Engine::AtomicFile::BeginBatch();
}

bool GameDataManager::EndSaveBatch() {
    if (g_saveBatch.Depth == 0) return true;
    std::string error;
    const bool synced = Engine::AtomicFile::EndBatch(&error);
    if (--g_saveBatch.Depth > 0) return true;
    const auto written = std::move(g_saveBatch.Written);
    g_saveBatch.Written.clear();
    for (const auto& [folder, fileName] : written) {
        // A rename that may not survive a power cut is not a save to trust: the next save writes it again.
        if (!synced) LastWrites().erase(folder + fileName);
        ReportSave(folder, fileName, synced ? "" : error);
    }
    return synced;
}

void GameDataManager::SetSaveObserver(SaveObserver observer) {
    if (g_saveObserver == nullptr) {
        g_saveObserver = new SaveObserver();
        Engine::ProcessState::Register("OstrelGameCore::Static::GameDataManager save observer", [] {
            delete g_saveObserver;
            g_saveObserver = nullptr;
        });
    }
    *g_saveObserver = std::move(observer);
}

void GameDataManager::KeepUnchangedSaves(bool keep) {
    if (keep && !g_keepUnchanged) {
        Engine::ProcessState::Register("OstrelGameCore::Static::GameDataManager unchanged saves kept",
                                       [] { g_keepUnchanged = false; });
    }
    g_keepUnchanged = keep;
    if (!keep && g_lastWrites != nullptr) g_lastWrites->clear();
}

bool GameDataManager::DeleteFile(const std::string& filePath) {
    if (!IsRegularFile(filePath)) {
        return false;
    }
    std::error_code error;
    if (!std::filesystem::remove(filePath, error)) {
        Engine::Log::Error(fmt::format("[GameDataManager] Can't delete {0}: {1}", filePath, error.message()));
        return false;
    }
    Engine::Log::Info("Json Data Deleted: " + filePath);
    return true;
}

void GameDataManager::LogUnreadable(const std::string& source, const std::string& reason) {
    Engine::Log::Error(fmt::format("[GameDataManager] Can't read {0}: {1}", source, reason));
}

void GameDataManager::LogNotLoaded(std::string_view typeName) {
    Engine::Log::Error(fmt::format("{0} can't be found, use LoadGameData first", typeName));
}

void GameDataManager::LogUnwritable(std::string_view typeName, const std::string& reason) {
    Engine::Log::Error(fmt::format("[GameDataManager] Can't save {0}: {1}", typeName, reason));
}

std::string GameDataManager::SaveFolder(const std::string& path) {
    if (path.empty()) {
        return GetDefaultDataPath();
    }
    return path.back() == '/' ? path : path + '/';
}

}  // namespace OstrelGameCore::Static
