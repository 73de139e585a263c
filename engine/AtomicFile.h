#pragma once
// Whole-file writes that survive a crash or power cut: a reader sees the old file or the new one, never a torn one.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// Replacing, reading and setting aside the files the game writes in its data folder.
class AtomicFile {
public:
    // Which file a write made: the device and the inode its bytes went to.
    struct Identity {
        std::uint64_t Device = 0;
        std::uint64_t Inode = 0;
    };
    // Replaces the file with `contents` through a synced temporary file beside it, creating missing folders;
    // on failure the old file is untouched, nothing is left behind and `error` (if given) says why. Inside a
    // batch the folder is synced at the batch's end instead, once for every file written into it. `written`
    // (if given) is told which file now stands at the path.
    static bool Write(const std::filesystem::path& path, std::string_view contents, std::string* error = nullptr,
                      Identity* written = nullptr);
    // Whether the path still leads to the file `written` named, unchanged, holding exactly `contents`. The
    // bytes are read back and compared, so a file changed, replaced or removed behind the game's back is never
    // taken for the one written; anything that cannot be read counts as a difference.
    static bool Holds(const std::filesystem::path& path, const Identity& written, std::string_view contents);
    // Opens a batch (or joins the open one): the files written until its end are each replaced whole as
    // Write does, in the order written, and their folders synced once each at the end. Main thread only.
    static void BeginBatch();
    // Ends the batch BeginBatch opened; the outermost end syncs the folders written into. False, with `error`
    // (if given) saying why, when a folder could not be synced: the files are in place but the renames may not
    // survive a power cut.
    static bool EndBatch(std::string* error = nullptr);
    // What reading a whole file found.
    struct Contents {
        // Read: the text is the whole file. Missing: nothing is there. NotAFile: a folder, fifo, device or a
        // link to none of a file is there, and it was never opened. Failed: a file that could not be read.
        enum class Status { Read, Missing, NotAFile, Failed };
        Status status = Status::Missing;
        // The whole file, when read.
        std::string text;
        // Why it could not be read, when it failed.
        std::string error;
    };
    // Reads the whole file, trying again a few times when the disk reports an error; a fifo is never opened.
    static Contents ReadWhole(const std::filesystem::path& path);
    // The whole file, or nothing when it is missing or cannot be read.
    static std::optional<std::string> Read(const std::filesystem::path& path);
    // Whether something other than a file (or a link to one) is at the path: nothing can be written there.
    static bool IsNotAFile(const std::filesystem::path& path);
    // Renames a file that cannot be used to "<name>.broken-<YYYYMMDD-HHMMSS>[-N]" beside it, never replacing
    // another file, so it can be looked at later; returns the new path, or an empty one when renaming failed.
    static std::filesystem::path KeepAside(const std::filesystem::path& path);
    // Removes the temporary files Write leaves when its process is killed mid-write, from the folder; those of a
    // process still running are left. Gives how many were removed.
    static int RemoveStaleTemporaries(const std::filesystem::path& folder);
    // Whether a name is that of one of Write's temporary files.
    static bool IsTemporaryName(const std::string& name);
    // The local date and time as "20261226-151200", for the names of files kept aside or exported.
    static std::string TimeStamp();
};

}  // namespace Engine
