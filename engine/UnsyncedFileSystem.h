#pragma once
// The system's file operations without the syncs: for folders nobody keeps (a bot's thousands of runs), where
// a save need not outlive a crash of the machine and the syncs would be most of its cost.

#include "engine/FileSystem.h"

namespace Engine {

// Every operation as the system does it, except that making a file or a folder durable does nothing.
class UnsyncedFileSystem : public FileSystem {
public:
    // The one shared instance (it holds no state).
    static UnsyncedFileSystem& Instance();

    int Sync(int fd) override;
    int SyncFolder(const std::filesystem::path& folder) override;
};

}  // namespace Engine
