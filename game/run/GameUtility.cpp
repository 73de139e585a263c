#include "game/run/GameUtility.h"

#include <filesystem>

#include <fmt/format.h>

#include "core/GameDataManager.h"
#include "engine/Application.h"
#include "engine/AtomicFile.h"
#include "engine/Log.h"
#include "game/data/PlayerManager.h"

namespace Vexalo {

void GameUtility::SaveGame() {
    // The run manager's current run is written here: SaveGame(*GameManager::Instance().CurrentGame()) when
    // a run is current.
}

bool GameUtility::SaveGame(const Data::GameData& game) {
    return OstrelGameCore::Static::GameDataManager::SaveData(game, GetNewSavePath());
}

void GameUtility::SavePlayer() {
    if (const Data::PlayerData* player = Manager::PlayerManager::Instance().Player()) {
        OstrelGameCore::Static::GameDataManager::SaveData(*player, GetNewSavePath());
    }
}

void GameUtility::SaveAll() {
    SaveGame();
    SavePlayer();
}

std::unique_ptr<Data::GameData> GameUtility::LoadSavedGame() { return LoadSaved<Data::GameData>(); }

std::unique_ptr<Data::PlayerData> GameUtility::LoadSavedPlayer() { return LoadSaved<Data::PlayerData>(); }

template <class T>
std::unique_ptr<T> GameUtility::LoadSaved() {
    const std::string path = GetNewSaveFilePath<T>();
    std::unique_ptr<T> record = OstrelGameCore::Static::GameDataManager::LoadJsonData<T>(path);
    if (record == nullptr) {
        // A missing file means nothing was saved; a file that is there could not be read (already logged).
        std::error_code ignored;
        if (std::filesystem::is_regular_file(path, ignored)) {
            KeepUnreadableAside(path);
        }
    }
    return record;
}

void GameUtility::KeepUnreadableAside(const std::string& path) {
    const std::filesystem::path aside = Engine::AtomicFile::KeepAside(path);
    if (aside.empty()) {
        Engine::Log::Error(fmt::format("[GameUtility] {0} cannot be read or kept aside; the next save replaces it",
                                       path));
        return;
    }
    Engine::Log::Error(fmt::format("[GameUtility] {0} cannot be read; kept as {1}, going on as if nothing was saved",
                                   path, aside.string()));
}

void GameUtility::CheckConnection(std::function<void(bool)> onChecked) {
    Engine::Log::Info("CheckConnection");
    const Engine::NetworkReachability reachability = Engine::Application::InternetReachability();
    Engine::Log::Info(Engine::Application::ReachabilityName(reachability));
    if (onChecked) {
        onChecked(reachability != Engine::NetworkReachability::NotReachable);
    }
}

}  // namespace Vexalo
