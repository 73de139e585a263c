#pragma once
// The game's stored settings: switches and small configuration kept across launches in the data folder.

#include <filesystem>
#include <string>
#include <string_view>

namespace Engine {

// Integers and strings under string keys, kept in "settings.json" in the data folder. All static over one
// process-wide store, loaded on first use; every change is written at once. Main thread only.
class Settings {
public:
    // The integer under the key, or `defaultValue` when the key is absent or holds something else.
    static int GetInt(std::string_view key, int defaultValue = 0);
    // Stores an integer under the key, replacing whatever it held, and writes the file.
    static void SetInt(std::string_view key, int value);
    // The string under the key, or `defaultValue` when the key is absent or holds something else.
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    // Stores a string under the key, replacing whatever it held, and writes the file.
    static void SetString(std::string_view key, std::string_view value);
    // Whether the key holds anything.
    static bool HasKey(std::string_view key);
    // Removes one key and writes the file.
    static void DeleteKey(std::string_view key);
    // Removes every key and writes the file.
    static void DeleteAll();
    // Writes the file if a change has not reached it yet (a write failed); true when the file is up to date.
    static bool Save();
    // Reads the file again, dropping what is held (after the file was replaced from outside, as an import of
    // saves does).
    static void Reload();
    // The file the settings live in, in the current data folder.
    static std::filesystem::path FilePath();

    // The file's name in the data folder.
    static constexpr const char* FILE_NAME = "settings.json";
};

}  // namespace Engine
