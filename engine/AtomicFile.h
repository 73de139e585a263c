#pragma once
// Whole-file writes that survive a crash or power cut: a reader sees the old file or the new one, never a torn one.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// Replacing, reading and setting aside the files the game writes in its data folder.
class AtomicFile {
public:
    // Replaces the file with `contents` through a synced temporary file beside it, creating missing folders;
    // on failure the old file is untouched, nothing is left behind and `error` (if given) says why.
    static bool Write(const std::filesystem::path& path, std::string_view contents, std::string* error = nullptr);
    // The whole file, or nothing when it is missing or cannot be read.
    static std::optional<std::string> Read(const std::filesystem::path& path);
    // Renames a file that cannot be used to "<name>.broken-<YYYYMMDD-HHMMSS>[-N]" beside it, never replacing
    // another file, so it can be looked at later; returns the new path, or an empty one when renaming failed.
    static std::filesystem::path KeepAside(const std::filesystem::path& path);
};

}  // namespace Engine
