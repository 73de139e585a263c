#pragma once
// The game's helpers shared by every part: where saves go and the only ways records reach them, and the
// network check.

#include <functional>
#include <memory>
#include <string>

#include "core/SavePaths.h"
#include "game/data/GameData.h"
#include "game/data/PlayerData.h"

namespace Vexalo {

// Saving, loading saves and the connection check; all static, main thread only.
class GameUtility {
public:
    // The folder the run and the profile are saved in: the default data path followed by "NEW/".
    static std::string GetNewSavePath() { return OstrelGameCore::Static::SavePaths::GetNewSavePath(); }
    // The file T is saved in, under the new save path ("…/Resources/Datas/NEW/GameData.txt").
    template <OstrelGameCore::Static::SavedFileType T>
    static std::string GetNewSaveFilePath() {
        return OstrelGameCore::Static::SavePaths::GetNewSaveFilePath<T>();
    }
    // The file of the older layout, directly in the default data path; only ever deleted.
    template <OstrelGameCore::Static::SavedFileType T>
    static std::string GetOldSaveFilePath() {
        return OstrelGameCore::Static::SavePaths::GetOldSaveFilePath<T>();
    }

    // Writes the current run to its save file, replacing it; does nothing while no run is current.
    static void SaveGame();
    // Writes `game` to the run's save file as SaveGame does with the current run; false (logged) on failure.
    static bool SaveGame(const Data::GameData& game);
    // Writes the profile to its save file, replacing it; does nothing while no profile is held.
    static void SavePlayer();
    // SaveGame, then SavePlayer.
    static void SaveAll();

    // The saved run; null when nothing was saved. A file that cannot be read as a run is kept aside under a
    // new name, logged, and also gives null, so the game goes on as if nothing had been saved.
    static std::unique_ptr<Data::GameData> LoadSavedGame();
    // The saved profile, with the same treatment of a file that cannot be read.
    static std::unique_ptr<Data::PlayerData> LoadSavedPlayer();

    // Logs the platform's reachability and calls `onChecked` (when given) at once with false when the internet
    // is not reachable, true otherwise; no server is contacted.
    static void CheckConnection(std::function<void(bool)> onChecked);

private:
    // The record saved in the new save file of T; an unreadable file is kept aside.
    template <class T>
    static std::unique_ptr<T> LoadSaved();
    // Sets aside a save file that exists but could not be read, and logs what became of it.
    static void KeepUnreadableAside(const std::string& path);
};

}  // namespace Vexalo
