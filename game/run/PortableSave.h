#pragma once
// Everything of the player's in one file, to carry to another device: the profile, the run, the settings and
// whatever else the game keeps beside the saves, with a format name, a version and a checksum.
//
// The file is one JSON object, members in this order:
//
//     {"Format": "vexalo-save", "Version": 1,
//      "Files": {"Resources/Datas/NEW/GameData.txt": "<the file's text>", ..., "settings.json": "..."},
//      "Check": "<CRC-32, 8 lower-case hex digits>"}
//
// Files are named by their path in the data folder and hold each file's text exactly as it is on disk. The
// check is the CRC-32 over every member of Files in the order written, each as its name, a line feed, the
// text's length in bytes in decimal, a line feed and the text.

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Vexalo {

// Exporting the player's saves to one file and importing such a file in their place; all static, main thread.
class PortableSave {
public:
    // The format name every export carries.
    static constexpr const char* FORMAT = "vexalo-save";
    // The version of the form this game writes; a file of a later one is refused.
    static constexpr int VERSION = 1;
    // The folders of the data folder exports are written to, imports are looked for in, and the saves an
    // import replaced are kept in (one dated folder each).
    static constexpr const char* EXPORTS_FOLDER = "Exports";
    static constexpr const char* IMPORTS_FOLDER = "Imports";
    static constexpr const char* KEPT_FOLDER = "KeptSaves";
    // How an export's file name ends.
    static constexpr const char* FILE_ENDING = ".vexalo-save";

    // What became of an export or an import.
    enum class Problem {
        // Done.
        None,
        // There was no file to import.
        NoFile,
        // The file is not a save of this game.
        NotASave,
        // It is one, but damaged: cut short, changed, or a file inside is not what it is named as.
        Damaged,
        // It was written by a later version of the game.
        NewerVersion,
        // A run is being played; its records in memory would be saved over the imported ones.
        RunInProgress,
        // The current saves cannot be read or kept aside, so nothing was imported.
        CannotKeep,
        // A file could not be written (the export, or an imported save after the current ones were kept).
        CannotWrite,
        // A profile's code was asked for while the profile keeps a run, which the code cannot carry.
        RunKept,
        // The profile is too big for a code a player copies by hand.
        TooLong,
    };

    // The outcome of an export or an import.
    struct Outcome {
        // What went wrong, if anything.
        Problem problem = Problem::None;
        // The export written, or the file imported (or looked for).
        std::filesystem::path file;
        // Where an import kept the saves it replaced.
        std::filesystem::path kept;
        // For the log: why it failed.
        std::string detail;
    };

    // The saves' files by name, in the order they are written back.
    using Files = std::vector<std::pair<std::string, std::string>>;

    // Writes an export of the saves as they are on disk now (waiting saves are written first) to `file`, or
    // when empty to a new file named after the date and time in the exports folder, replaced whole.
    static Outcome Export(const std::filesystem::path& file = {});
    // Imports `file`, or when empty the newest file in the imports folder: checks all of it, keeps the current
    // saves aside, writes the imported ones (the run before the profile) and reads the profile and the
    // settings again, so that the title page continues the imported run. Refused, with nothing of the data
    // folder changed, when the file is not a whole save of this game.
    static Outcome Import(const std::filesystem::path& file = {});

    // Puts files already checked (as Unpack checks them) in place of the saves, as Import does: the current
    // saves kept aside first, the saves' files the import lacks removed, the profile and settings read again.
    // `outcome` names where they came from.
    static Outcome Replace(const Files& files, Outcome outcome);
    // The export of `files`: the file's whole text.
    static std::string Pack(const Files& files);
    // Reads an export's text into its files when it is a whole save of this game: format, version, checksum,
    // names, and every file read by the game's own reader of it.
    static Outcome Unpack(std::string_view text, Files& files);
    // The files of the data folder an export holds, as they are now (the profile, the run, the settings and
    // every other file beside the saves).
    static Files Gather();

    // The newest file in the imports folder, or an empty path.
    static std::filesystem::path NewestImport();
    // The player's message for an outcome.
    static std::string Message(const Outcome& outcome, bool exporting);

    // The name in Files of the folder the saves are in ("Resources/Datas/NEW/").
    static std::string SavesPrefix();

private:
    // Whether an export may hold a file of this name: the settings, or a plain file name in the save folder.
    static bool IsAllowedName(const std::string& name);
    // Why a file inside an export is not what its name says (empty when it is).
    static std::string CheckContents(const std::string& name, const std::string& text);
    // The checksum of the files, in hex.
    static std::string Checksum(const Files& files);
    // The imported settings with this device's own keys (fonts, the headless step, how saves are written…)
    // kept as they are here.
    static std::string MergeSettings(const std::string& imported);
    // A new path "<folder>/<stem><ending>" that names nothing yet ("-2", "-3"… added when taken).
    static std::filesystem::path FreePath(const std::filesystem::path& folder, const std::string& stem,
                                          const std::string& ending);
    // Copies the current files into a new dated folder under the kept folder; false, with `why`, on failure.
    static bool KeepCurrent(const Files& current, std::filesystem::path& folder, std::string& why);
};

}  // namespace Vexalo
