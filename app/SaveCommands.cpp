/*
 * Turns a driver command into one save transfer and its outcome into a driver result, either an
 * error text or a small JSON object.
 */
#include "app/SaveCommands.h"

#include "game/run/PortableSave.h"

namespace App {

Driver::Result SaveCommands::Run(const std::string& command, const std::string& file) {
    using Vexalo::PortableSave;
    // Any word but "export" runs an import, which replaces the saves, so callers must pass only
    // these two commands.
    const bool exporting = command == "export";
    const PortableSave::Outcome outcome = exporting ? PortableSave::Export(file) : PortableSave::Import(file);
    if (outcome.problem != PortableSave::Problem::None) {
        return Driver::Result{false, {}, PortableSave::Message(outcome, exporting) + " (" + outcome.detail + ")"};
    }
    nlohmann::ordered_json out{{"command", command}, {"file", outcome.file.string()}};
    if (!exporting) out["kept"] = outcome.kept.string();
    return Driver::Result{true, std::move(out), {}};
}

}  // namespace App
