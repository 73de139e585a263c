#include "app/GameDumps.h"

#include "app/Driver.h"
#include "core/JsonSerializer.h"
#include "game/data/PlayerManager.h"
#include "game/run/GameManager.h"

namespace App {

namespace {

// A record as the driver dumps it: whole, or only the named fields.
template <class Record>
bool DumpRecord(const Record* record, const char* what, const std::vector<std::string>& fields,
                nlohmann::ordered_json& out, std::string& why) {
    out = nullptr;
    if (record == nullptr) return true;
    if (fields.empty()) {
        out = OstrelGameCore::Static::JsonSerializer::ToJson(*record);
        return true;
    }
    std::string unknown;
    if (Record::Members().ToJson(*record, fields, out, unknown)) return true;
    why = std::string("the ") + what + " has no field '" + unknown + "'";
    return false;
}

}  // namespace

void GameDumps::Register() {
    Driver::RegisterDump("run",
                         [](const std::vector<std::string>& fields, nlohmann::ordered_json& out, std::string& why) {
                             // Asking must not make the run manager: a dump before start-up would otherwise look its
                             // pages up early.
                             const Vexalo::Manager::GameManager* manager = Vexalo::Manager::GameManager::Existing();
                             const Vexalo::Data::GameData* game = manager != nullptr ? manager->CurrentGame() : nullptr;
                             return DumpRecord(game, "run", fields, out, why);
                         });
    Driver::RegisterDump(
        "profile", [](const std::vector<std::string>& fields, nlohmann::ordered_json& out, std::string& why) {
            return DumpRecord(Vexalo::Manager::PlayerManager::Instance().Player(), "profile", fields, out, why);
        });
}

}  // namespace App
