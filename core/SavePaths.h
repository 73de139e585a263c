#pragma once
// Where the saved run and the saved profile live. Saves go to the folder "NEW/" inside the default data
// path; the file directly in the default data path is the old save place, which is only ever deleted.
// These helpers belong with the game's saving and are kept in the core library for now, since nothing of the
// game exists yet to hold them.

#include <string>

#include "core/GameDataManager.h"

namespace OstrelGameCore::Static {

// The paths of the save files; all static.
class SavePaths {
public:
    // The sub-folder of the default data path that holds the current saves.
    static constexpr const char* NEW_SAVE_DATA_PATH = "NEW/";

    // The new save path: the default data path followed by NEW_SAVE_DATA_PATH.
    static std::string GetNewSavePath();

    // The new save file of T: the new save path followed by the file name of T's default file.
    template <SavedFileType T>
    static std::string GetNewSaveFilePath() {
        const std::string defaultFile = GameDataManager::GetDefaultDataPath<T>();
        return GetNewSavePath() + defaultFile.substr(defaultFile.rfind('/') + 1);
    }

    // The old save file of T: its default file, directly in the default data path.
    template <SavedFileType T>
    static std::string GetOldSaveFilePath() {
        return GameDataManager::GetDefaultDataPath<T>();
    }
};

}  // namespace OstrelGameCore::Static
