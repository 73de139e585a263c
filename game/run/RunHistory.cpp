/*
 * Keeps a list of ended runs in one JSON file. Record loads the whole list, describes the ending
 * run from its game data and its journal, puts that entry in and writes everything back; Read
 * hands out the same list. Both go through Load, which separates a file that does not exist yet
 * from one the disk would not give, and Record writes nothing in the second case. The journal
 * supplies the run's identity and curve, so it must still belong to this run when Record is
 * called.
 */
#include "game/run/RunHistory.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "core/SavePaths.h"
#include "engine/AtomicFile.h"
#include "engine/JsonParser.h"
#include "engine/Log.h"
#include "engine/WallClock.h"
#include "game/data/GameData.h"
#include "game/run/DailyChallenge.h"
#include "game/run/GameManager.h"
#include "game/run/RunJournal.h"

namespace Vexalo {

namespace {

using Json = nlohmann::ordered_json;

Json EmptyHistory() { return Json{{"version", RunHistory::VERSION}, {"runs", Json::array()}}; }

// Checks the outer shape only: the version, and that each run is an object, since asking a
// non-object for a field by name would throw in Record. The fields inside a run are not checked.
bool IsHistory(const Json& document) {
    if (!document.is_object() || document.value("version", 0) != RunHistory::VERSION) return false;
    const auto runs = document.find("runs");
    if (runs == document.end() || !runs->is_array()) return false;
    for (const Json& run : *runs) {
        if (!run.is_object()) return false;
    }
    return true;
}

// The history on disk; nothing when the disk would not give it, so a history that is there is never written
// over with an empty one.
std::optional<Json> Load() {
    const std::filesystem::path path = RunHistory::Path();
    Engine::AtomicFile::Contents contents = Engine::AtomicFile::ReadWhole(path);
    switch (contents.status) {
        // No file yet is the normal start, so it yields an empty list and no log line.
        case Engine::AtomicFile::Contents::Status::Missing: return EmptyHistory();
        case Engine::AtomicFile::Contents::Status::Failed:
            Engine::Log::Error(fmt::format("[RunHistory] {0} cannot be read: {1}", path.string(), contents.error));
            return std::nullopt;
        case Engine::AtomicFile::Contents::Status::NotAFile:
            Engine::Log::Error(fmt::format("[RunHistory] {0} is not a file; no history is kept", path.string()));
            return std::nullopt;
        case Engine::AtomicFile::Contents::Status::Read: break;
    }
    std::optional<Json> document = Engine::JsonParser::Parse<Json>(contents.text);
    // A file of another version fails this test too and is treated like damaged text.
    if (document.has_value() && IsHistory(*document)) return document;
    const std::filesystem::path aside = Engine::AtomicFile::KeepAside(path);
    if (aside.empty()) {
        Engine::Log::Error(
            fmt::format("[RunHistory] {0} cannot be read or kept aside; a new history replaces it", path.string()));
    } else {
        Engine::Log::Error(fmt::format("[RunHistory] {0} cannot be read; kept as {1}, a new history is started",
                                       path.string(), aside.string()));
    }
    return EmptyHistory();
}

// Stages passed by the run ending now: those before the current one, and the last once its day is behind.
int StagesPassed(const Data::GameData& game) {
    const Manager::GameManager& manager = Manager::GameManager::Instance();
    const Data::GameProperties* properties = manager.Properties();
    // Without stage data no stage can be counted as passed.
    if (properties == nullptr || properties->gameStages.empty()) return 0;
    // The index equals the number of stages before the current one; a negative index counts as
    // none.
    int passed = std::max(0, manager.GetCurrentGameStageIndex());
    const int last = static_cast<int>(properties->gameStages.size()) - 1;
    // With three stages, the last ending on day 30 and 2 days added, day 32 still gives 2 passed
    // and day 33 gives 3.
    if (passed == last && game.Days() > properties->gameStages.back().day + game.TempAddCurrentStageEndDay()) {
        ++passed;
    }
    return passed;
}

Json CurveOf(const Data::GameData& game) {
    const std::vector<std::pair<int, int>> points = RunJournal::Curve(game);
    // Thins a long curve evenly: 1001 points give a step of 3, which keeps 334 of them, and the
    // last one is added because its index, 1000, is no multiple of 3. That last point is the run's
    // final day and subscribers, so it must not be lost.
    const std::size_t step = points.size() / RunHistory::MAX_CURVE_POINTS + 1;
    Json curve = Json::array();
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (i % step == 0 || i + 1 == points.size()) curve.push_back(Json::array({points[i].first, points[i].second}));
    }
    return curve;
}

// Written in UTC, so entries compare the same whatever the device's time zone; the 20 characters
// and their terminator fit the buffer.
std::string UtcText(std::chrono::system_clock::time_point at) {
    const std::time_t now = std::chrono::system_clock::to_time_t(at);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

}  // namespace

void RunHistory::Record(const Data::GameData& game, int talentPoints, int favorability) {
    std::optional<Json> history = Load();
    // Stops before the journal is told of the end, so a history the disk would not give leaves
    // both files as they are.
    if (!history.has_value()) return;
    Json milestones = Json::array();
    for (const auto& milestone : game.Milestone.value_or(std::vector<Data::GameData::MilestoneRecordData>{})) {
        milestones.push_back(milestone.milestoneUID);
    }
    // Comes from the open journal or, when none is open, from the journal file; it is empty when
    // that file is not this run's.
    const std::string runId = RunJournal::RunId(game);
    // The journal is told the same second, so a replay of the run can end it at that second too.
    const auto endedAt = Engine::WallClock::Now();
    RunJournal::Ended(endedAt);
    Json entry{{"run", runId},
               {"character", game.Character},
               {"stagesPassed", StagesPassed(game)},
               {"days", game.Days()},
               {"subs", game.Subs()},
               {"money", game.Money()},
               {"talentPoints", talentPoints},
               {"favorability", favorability},
               {"milestones", std::move(milestones)},
               {"curve", CurveOf(game)},
               {"challenge", DailyChallenge::DateOf(game)},
               {"endedAt", UtcText(endedAt)}};
    Json& runs = (*history)["runs"];
    bool replaced = false;
    for (Json& run : runs) {
        // An empty identity matches nothing, otherwise runs without a journal would overwrite one
        // another. A replaced entry keeps its place in the list.
        if (!runId.empty() && run.value("run", "") == runId) {
            // Copied rather than moved, because the loop goes on and the entry may be needed
            // again.
            run = entry;
            replaced = true;
        }
    }
    if (!replaced) runs.push_back(std::move(entry));
    // Drops from the front, where the oldest runs are: 501 entries lose one, and a longer list is
    // cut to 500 at once.
    if (runs.size() > MAX_RUNS) runs.erase(runs.begin(), runs.begin() + static_cast<long>(runs.size() - MAX_RUNS));
    std::string error;
    // Invalid UTF-8 in a string is replaced instead of making the dump throw. A failed write is
    // only logged, so the caller is not told.
    if (!Engine::AtomicFile::Write(Path(), history->dump(-1, ' ', false, Json::error_handler_t::replace), &error)) {
        Engine::Log::Warning(fmt::format("[RunHistory] the run could not be added to the history: {0}", error));
    }
}

// A disk failure also gives an empty list here, so callers cannot tell it from a player without
// runs; Record uses Load directly for that reason.
nlohmann::ordered_json RunHistory::Read() { return Load().value_or(EmptyHistory()); }

std::filesystem::path RunHistory::Path() {
    return std::filesystem::path(OstrelGameCore::Static::SavePaths::GetNewSavePath()) / FILE_NAME;
}

}  // namespace Vexalo
