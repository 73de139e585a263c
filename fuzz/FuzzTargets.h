#pragma once
// What each fuzz target does with one input: the game's own readers of saves, tables and the tuning, stored
// settings, and scenes and prefabs, fed the input as the text of their file. The fuzzers (fuzz/FuzzMain.cpp)
// and the suite's replay of fuzz/corpus/ call the same functions, so an input that once broke a reader keeps
// being tried in every build.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Vexalo::Fuzz {

// The fuzz targets by name; all static, main thread only.
class FuzzTargets {
public:
    // The targets, as scripts/fuzz and the corpus folders name them.
    static const std::vector<std::string>& Names();

    // Points the game at a data folder of the caller's (saves and settings are written there and removed
    // again after each input) and the built-in content.
    static void Prepare(const std::filesystem::path& dataFolder);

    // Feeds one input through the named target. Empty when the readers behaved; otherwise what they did wrong
    // (a crash stops the process before that). An unknown target is said so.
    static std::string Feed(std::string_view target, std::string_view input);

    // The profile file as start-up reads it, and what saving the profile read would write.
    static std::string Profile(std::string_view text);
    // The run file as continuing a run reads it, and what saving that run would write.
    static std::string Run(std::string_view text);
    // The text read as every built-in table and as the tuning, exactly as the game's loaders read them.
    static std::string Table(std::string_view text);
    // The stored settings file as the game reads it at its first look-up, then one setting changed and written.
    static std::string Settings(std::string_view text);
    // The text checked as a prefab and as a scene, and loaded with its creation hooks when it is sound.
    static std::string Scene(std::string_view text);
};

}  // namespace Vexalo::Fuzz
