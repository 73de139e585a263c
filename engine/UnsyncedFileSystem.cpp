/*
 * Both syncs return 0, as fsync does on success, without touching the descriptor or the folder.
 */
#include "engine/UnsyncedFileSystem.h"

namespace Engine {

UnsyncedFileSystem& UnsyncedFileSystem::Instance() {
    static UnsyncedFileSystem instance;
    return instance;
}

int UnsyncedFileSystem::Sync(int) { return 0; }

int UnsyncedFileSystem::SyncFolder(const std::filesystem::path&) { return 0; }

}  // namespace Engine
