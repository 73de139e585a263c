#include "app/GameDumps.h"

#include "app/Driver.h"
#include "core/JsonSerializer.h"
#include "game/data/PlayerManager.h"
#include "game/run/GameManager.h"

namespace App {

void GameDumps::Register() {
    Driver::RegisterDump("run", [] {
        // Asking must not make the run manager: a dump before start-up would otherwise look its pages up early.
        const Vexalo::Manager::GameManager* manager = Vexalo::Manager::GameManager::Existing();
        const Vexalo::Data::GameData* game = manager != nullptr ? manager->CurrentGame() : nullptr;
        return game != nullptr ? OstrelGameCore::Static::JsonSerializer::ToJson(*game) : nlohmann::ordered_json();
    });
    Driver::RegisterDump("profile", [] {
        const Vexalo::Data::PlayerData* player = Vexalo::Manager::PlayerManager::Instance().Player();
        return player != nullptr ? OstrelGameCore::Static::JsonSerializer::ToJson(*player) : nlohmann::ordered_json();
    });
}

}  // namespace App
