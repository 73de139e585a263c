#pragma once
// The store of data tables and the JSON files of saved records.
//
// A data table is a JSON array of rows of one row type. Its text is looked for first among the built-in text
// resources, then as a file "<name>.txt" in the default data folder (the persistent data folder followed by
// "/Resources/Datas/"). Each table is loaded once and its rows are kept, in file order, for the process: rows
// are shared, so every reader of a row gets the same object and sees every change made to it.
//
// Files are named after their type. C++ has no reflection, so every row and record type states its name:
//
//     static constexpr const char* TYPE_NAME = "GameData";
//
// and the file name is that name cut down the same way whatever form it is given in: the part after the last
// '.', then the part after the last '+' (a nested type), without "[]", then ".txt" ("Vexalo.Data.GameData"
// gives "GameData.txt", "Const+ConstData" gives "ConstData.txt"). A list of records is named after its
// element type.
//
// Failures are logged and give neutral results: a table or save that cannot be read (malformed JSON, a value
// of the wrong type) logs an error naming the file and reads as nothing, and the file is left as it is for
// the caller to deal with. Saves are written whole through a temporary file, so an interrupted save leaves
// the old file or the new one, never a torn one.

#include <concepts>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "core/IGameData.h"
#include "core/JsonSerializer.h"
#include "core/SavedValue.h"

namespace OstrelGameCore::Static {

// A type that states the name its file is called after.
template <class T>
concept NamedDataType = requires {
    { T::TYPE_NAME } -> std::convertible_to<std::string_view>;
};

// A row type of a data table: a named record with an identifier.
template <class T>
concept GameDataRow = SavedRecord<T> && NamedDataType<T> && std::derived_from<T, Interface::IGameData> &&
    std::default_initializable<T> && std::movable<T>;

// A type that can be saved to or read from a file of its own: a named record or a list of them.
template <class T>
concept SavedFileType = (SavedRecord<T> && NamedDataType<T>) ||
                        (SavedVector<T> && SavedRecord<typename T::value_type> &&
                         NamedDataType<typename T::value_type>);

// Why a saved record was not read.
enum class SaveReadProblem {
    // It was read, or nothing was asked.
    None,
    // Nothing was saved there.
    Missing,
    // A folder, fifo, device or dangling link is there; it was never opened.
    NotAFile,
    // The disk would not give the file, even after trying again: the save may be good.
    CannotRead,
    // The file was read but is not a record of the type.
    Malformed,
};

// Data tables by row type, and the JSON files of records; all static, main thread only.
class GameDataManager {
public:
    // Told after each save is written or fails: the file, and why it failed (empty when it was written).
    using SaveObserver = std::function<void(const std::string& file, const std::string& error)>;
    // The folder inside the persistent data folder that holds data files and saves.
    static constexpr const char* DATA_FOLDER = "/Resources/Datas/";

    // The text of a table: the built-in text named `path`, else the file default data path + path + ".txt";
    // nothing, after an error in the log, when there is neither.
    static std::optional<std::string> GetJsonString(const std::string& path);

    // Loads the table of T from `path` unless it is loaded (or always, with isForceUpdate) and returns all its
    // rows. A table that cannot be found or read is logged and leaves T as it was (a forced reload that fails
    // keeps the rows loaded before), so an unloaded T gives an empty array.
    template <GameDataRow T>
    static std::vector<std::shared_ptr<T>> LoadGameData(const std::string& path, bool isForceUpdate = false);

    // Loads the table of T as above, then returns its row with the identifier, or null.
    template <GameDataRow T>
    static std::shared_ptr<T> LoadGameData(const std::string& path, int id, bool isForceUpdate = false);

    // The first row of T, in file order, with the identifier; null if none, and null after an error in the
    // log when T is not loaded.
    template <GameDataRow T>
    static std::shared_ptr<T> GetGameData(int id);

    // A new array of every row of T in file order (changing the array leaves the table alone, changing a
    // row changes it for everyone); empty when T is not loaded.
    template <GameDataRow T>
    static std::vector<std::shared_ptr<T>> GetAllGameData();

    // Whether the table of T has been loaded, which an empty result of GetAllGameData does not tell.
    template <GameDataRow T>
    static bool IsLoaded();

    // The default data path: the persistent data folder followed by DATA_FOLDER (ends with '/').
    static std::string GetDefaultDataPath();

    // The default file of T: the default data path followed by T's file name.
    template <SavedFileType T>
    static std::string GetDefaultDataPath();

    // The record saved in `filePath` (the default file of T when empty); null, silently, when there is no
    // such file, and null after an error in the log when the file cannot be read as a T. `problem` (if given)
    // says why it is null.
    template <SavedFileType T>
    static std::unique_ptr<T> LoadJsonData(const std::string& filePath = "", SaveReadProblem* problem = nullptr);

    // Replaces the file `path` + T's file name (`path` empty: the default data path) with the records: one
    // record is written as a JSON object, several as an array. Creates the folder when missing, moves aside
    // what is there if it is not a file, and logs "Saved:" and the folder. False, after an error in the log,
    // when nothing was written.
    template <class T>
    requires SavedFileType<T>
    static bool SaveData(const std::vector<T>& saveObj, const std::string& path = "");

    // Replaces the file `path` + T's file name with one record, as SaveData of a one-record array does.
    template <class T>
    requires SavedFileType<T> && SavedRecord<T>
    static bool SaveData(const T& saveObj, const std::string& path = "");

    // Deletes `filePath` (the default file of T when empty: the old save place, not the one under "NEW/") and
    // logs it; false when there was no such file.
    template <SavedFileType T>
    static bool DeleteJsonData(const std::string& filePath = "");

    // Puts in the one observer of save writes (empty: none); dropped with the process state.
    static void SetSaveObserver(SaveObserver observer);

    // Whether a save of the very bytes this process last wrote to its file, while the file still holds them
    // whole, is left as it is instead of being written again (it is logged and told as saved all the same).
    // Off by default: every save is written anew and synced. For folders nobody keeps, whose saves are not
    // synced (bots); back to off with the process state.
    static void KeepUnchangedSaves(bool keep);

    // Opens a batch of saves, or joins the open one (SaveBatch does both ends): until it ends each save is
    // still replaced whole, in turn, but the save folder is synced once for all of them at the end, and only
    // then are "Saved:" logged and the observer told of each file written.
    static void BeginSaveBatch();
    // Ends the batch; the outermost end syncs the folders. False, after an error and the observer's word for
    // each file, when a folder could not be synced.
    static bool EndSaveBatch();

    // The declared name of T, or of the element type of a list.
    template <SavedFileType T>
    static std::string_view GetTypeName();

    // The file name T is saved and looked for under ("GameData.txt").
    template <SavedFileType T>
    static std::string GetFileName();

    // The file name for a declared type name: after the last '.', after the last '+', "[]" removed, ".txt".
    static std::string FileNameOf(std::string_view typeName);

private:
    // A table's rows as the store keeps them, in file order.
    using Rows = std::vector<std::shared_ptr<Interface::IGameData>>;

    // Text of a table or save and the file it came from, for messages.
    struct JsonText {
        // The whole text.
        std::string Text;
        // The file it was read from, as messages name it.
        std::string Source;
    };

    // The stored rows of a row type, or null when it is not loaded; valid until the next StoreRows.
    static const Rows* FindRows(std::type_index type);
    // Stores (or replaces) the rows of a row type.
    static void StoreRows(std::type_index type, Rows rows);
    // The text of a table and its source, or nothing after the "Can't find json file" error.
    static std::optional<JsonText> FindJsonText(const std::string& path);
    // The text of a save file; nothing, silently, when the file does not exist, and nothing after an error
    // when it exists but cannot be read; `problem` says which.
    static std::optional<JsonText> ReadSaveFile(const std::string& filePath, SaveReadProblem& problem);
    // Replaces `folder` + `fileName` with the text and logs the save; false after an error.
    static bool WriteSaveFile(const std::string& folder, const std::string& fileName, std::string_view text);
    // Logs a save written or failed and tells the observer.
    static void ReportSave(const std::string& folder, const std::string& fileName, const std::string& error);
    // Deletes a file if it exists and logs it; false when there was none or it could not be deleted.
    static bool DeleteFile(const std::string& filePath);
    // Logs that a table or save could not be read, naming its file and the reason.
    static void LogUnreadable(const std::string& source, const std::string& reason);
    // Logs a look-up in a table that has not been loaded.
    static void LogNotLoaded(std::string_view typeName);
    // Logs that records could not be turned into text.
    static void LogUnwritable(std::string_view typeName, const std::string& reason);
    // The folder a save goes to: the default data path when empty, else `path` ending with '/'.
    static std::string SaveFolder(const std::string& path);
};

template <GameDataRow T>
std::vector<std::shared_ptr<T>> GameDataManager::LoadGameData(const std::string& path, bool isForceUpdate) {
    const std::type_index type(typeid(T));
    if (FindRows(type) == nullptr || isForceUpdate) {
        if (const std::optional<JsonText> json = FindJsonText(path)) {
            std::vector<T> rows;
            std::string error;
            if (JsonSerializer::LoadContent(json->Text, rows, json->Source, &error)) {
                Rows stored;
                stored.reserve(rows.size());
                for (T& row : rows) {
                    stored.push_back(std::make_shared<T>(std::move(row)));
                }
                StoreRows(type, std::move(stored));
            } else {
                LogUnreadable(json->Source, error);
            }
        }
    }
    return GetAllGameData<T>();
}

template <GameDataRow T>
std::shared_ptr<T> GameDataManager::LoadGameData(const std::string& path, int id, bool isForceUpdate) {
    LoadGameData<T>(path, isForceUpdate);
    return GetGameData<T>(id);
}

template <GameDataRow T>
std::shared_ptr<T> GameDataManager::GetGameData(int id) {
    const Rows* rows = FindRows(std::type_index(typeid(T)));
    if (rows == nullptr) {
        LogNotLoaded(GetTypeName<T>());
        return nullptr;
    }
    for (const std::shared_ptr<Interface::IGameData>& row : *rows) {
        if (row->GetID() == id) {
            return std::static_pointer_cast<T>(row);
        }
    }
    return nullptr;
}

template <GameDataRow T>
std::vector<std::shared_ptr<T>> GameDataManager::GetAllGameData() {
    std::vector<std::shared_ptr<T>> result;
    if (const Rows* rows = FindRows(std::type_index(typeid(T)))) {
        result.reserve(rows->size());
        for (const std::shared_ptr<Interface::IGameData>& row : *rows) {
            result.push_back(std::static_pointer_cast<T>(row));
        }
    }
    return result;
}

template <GameDataRow T>
bool GameDataManager::IsLoaded() {
    return FindRows(std::type_index(typeid(T))) != nullptr;
}

template <SavedFileType T>
std::string GameDataManager::GetDefaultDataPath() {
    return GetDefaultDataPath() + GetFileName<T>();
}

template <SavedFileType T>
std::unique_ptr<T> GameDataManager::LoadJsonData(const std::string& filePath, SaveReadProblem* problem) {
    SaveReadProblem found = SaveReadProblem::None;
    if (problem == nullptr) problem = &found;
    const std::optional<JsonText> json = ReadSaveFile(filePath.empty() ? GetDefaultDataPath<T>() : filePath, *problem);
    if (!json.has_value()) {
        return nullptr;
    }
    auto record = std::make_unique<T>();
    std::string error;
    if (!JsonSerializer::FromText(json->Text, *record, &error)) {
        LogUnreadable(json->Source, error);
        *problem = SaveReadProblem::Malformed;
        return nullptr;
    }
    return record;
}

template <class T>
requires SavedFileType<T>
bool GameDataManager::SaveData(const std::vector<T>& saveObj, const std::string& path) {
    std::string error;
    std::optional<std::string> text;
    if (saveObj.empty()) {
        error = "there is no record to save";
    } else if (saveObj.size() == 1) {
        text = JsonSerializer::ToText(saveObj.front(), &error);
    } else {
        text = JsonSerializer::ToText(saveObj, &error);
    }
    if (!text.has_value()) {
        LogUnwritable(GetTypeName<T>(), error);
        return false;
    }
    return WriteSaveFile(SaveFolder(path), GetFileName<T>(), *text);
}

template <class T>
requires SavedFileType<T> && SavedRecord<T>
bool GameDataManager::SaveData(const T& saveObj, const std::string& path) {
    std::string error;
    const std::optional<std::string> text = JsonSerializer::ToText(saveObj, &error);
    if (!text.has_value()) {
        LogUnwritable(GetTypeName<T>(), error);
        return false;
    }
    return WriteSaveFile(SaveFolder(path), GetFileName<T>(), *text);
}

template <SavedFileType T>
bool GameDataManager::DeleteJsonData(const std::string& filePath) {
    return DeleteFile(filePath.empty() ? GetDefaultDataPath<T>() : filePath);
}

template <SavedFileType T>
std::string_view GameDataManager::GetTypeName() {
    if constexpr (SavedVector<T>) {
        return GetTypeName<typename T::value_type>();
    } else {
        return T::TYPE_NAME;
    }
}

template <SavedFileType T>
std::string GameDataManager::GetFileName() {
    return FileNameOf(GetTypeName<T>());
}

}  // namespace OstrelGameCore::Static
