/*
 * Hooks two named dumps into the driver, each a callback that first turns away a request naming
 * fields and then fills `out` from the run's journal or history.
 */
#include "app/RunRecordDumps.h"

#include "app/Driver.h"
#include "game/run/RunHistory.h"
#include "game/run/RunJournal.h"

namespace App {

namespace {

// The journal and history are files, not records: they take no field names.
bool NoFields(const char* what, const std::vector<std::string>& fields, std::string& why) {
    // `why` is written only on refusal, so a caller returns false at once and `out` stays
    // untouched; one field asked of the journal gives "the journal dump takes no field names".
    if (fields.empty()) return true;
    why = std::string("the ") + what + " dump takes no field names";
    return false;
}

}  // namespace

void RunRecordDumps::Register() {
    Driver::RegisterDump("journal",
                         [](const std::vector<std::string>& fields, nlohmann::ordered_json& out, std::string& why) {
                             if (!NoFields("journal", fields, why)) return false;
                             out = Vexalo::RunJournal::Dump();
                             return true;
                         });
    Driver::RegisterDump("history",
                         [](const std::vector<std::string>& fields, nlohmann::ordered_json& out, std::string& why) {
                             if (!NoFields("history", fields, why)) return false;
                             out = Vexalo::RunHistory::Read();
                             return true;
                         });
}

}  // namespace App
