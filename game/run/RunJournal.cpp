#include "game/run/RunJournal.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>
#include <utility>

#include <fmt/format.h>

#include "core/JsonSerializer.h"
#include "core/SavePaths.h"
#include "engine/GameObject.h"
#include "engine/JsonParser.h"
#include "engine/Log.h"
#include "engine/PlayerActions.h"
#include "engine/ProcessState.h"
#include "engine/Random.h"
#include "engine/Settings.h"
#include "engine/Time.h"
#include "engine/WallClock.h"
#include "game/data/GameData.h"
#include "game/data/PlayerManager.h"
#include "game/film/BreakingNewsManager.h"
#include "game/run/DailyChallenge.h"
#include "game/run/GameManager.h"
#include "game/script/GameEventBase.h"
#include "game/script/GameEventOption.h"
#include "game/script/Milestone.h"

namespace Vexalo {

namespace {

using Json = nlohmann::ordered_json;

// What the journal holds of the run in memory: its file, its counts, and the causes in force.
struct JournalState {
    // The open journal, -1 while no run is journaled.
    int fd = -1;
    // Whether a write failed: the rest of the session writes nothing, so no line follows a torn one.
    bool broken = false;
    std::string runId;
    int character = -1;
    int lines = 0;
    int changeLines = 0;
    // Subscribers as each day began, [day, subs].
    std::vector<std::pair<int, int>> curve;
    // The day's changes summed once single lines are no longer written.
    int sumDay = -1;
    long long sumSubs = 0;
    long long sumMoney = 0;
    int sumChanges = 0;
    // The causes of the scopes alive, innermost last.
    std::vector<RunJournal::Cause> causes;
    // The frame and game time the run began or was taken up again at, which actions are timed from.
    std::int64_t baseFrame = 0;
    double baseTime = 0.0;

    ~JournalState() {
        if (fd >= 0) ::close(fd);
    }
};

JournalState& State() { return Engine::Singleton<JournalState>::Instance(); }

// The header of the run the next new run replays; null when it is a run of its own.
struct PendingReplay {
    Json header;
};

bool IsCurrent(const Data::GameData& game) {
    const Manager::GameManager* manager = Manager::GameManager::Existing();
    return manager != nullptr && manager->CurrentGame() == &game;
}

// A fresh identity for a run: the clock and the process, never the game's random sequence, so journaling a run
// draws nothing from it.
std::string NewRunId() {
    const auto now = Engine::WallClock::Now().time_since_epoch();
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(now).count();
    return fmt::format("{0:x}-{1:x}", micros, static_cast<unsigned>(::getpid()));
}

// The lines of a journal's text up to the first torn or damaged one, and how many bytes they take.
std::vector<Json> ParseLines(const std::string& text, std::size_t& wholeBytes) {
    std::vector<Json> lines;
    wholeBytes = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        // A last line without its newline was being written when the process ended.
        if (end == std::string::npos) break;
        std::optional<Json> line = Engine::JsonParser::Parse<Json>(std::string_view(text).substr(start, end - start));
        if (!line.has_value() || !line->is_object()) break;
        lines.push_back(std::move(*line));
        start = end + 1;
        wholeBytes = start;
    }
    return lines;
}

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The state a journal's lines leave, for the run they belong to; false when they are not that run's journal.
bool Restore(const std::vector<Json>& lines, int character, JournalState& state) {
    if (lines.empty()) return false;
    const Json& header = lines.front();
    if (header.value("type", "") != "run" || header.value("version", 0) != RunJournal::VERSION ||
        header.value("character", -1) != character) {
        return false;
    }
    state.runId = header.value("run", "");
    state.character = character;
    state.lines = static_cast<int>(lines.size());
    for (const Json& line : lines) {
        const std::string type = line.value("type", "");
        if (type == "change") {
            ++state.changeLines;
        } else if (type == "day") {
            state.curve.emplace_back(line.value("day", 0), line.value("subs", 0));
        }
    }
    return true;
}

// The journal file's state for the run, when it is that run's journal.
bool ReadBack(const Data::GameData& game, JournalState& state) {
    std::size_t wholeBytes = 0;
    return Restore(ParseLines(ReadText(RunJournal::Path()), wholeBytes), game.Character, state);
}

void Append(const Json& line) {
    JournalState& state = State();
    if (state.fd < 0 || state.broken || state.lines >= RunJournal::MAX_LINES) return;
    const std::string text = line.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";
    // One write per line: a kill leaves it whole or torn at the end, never mixed with another.
    const ssize_t written = ::write(state.fd, text.data(), text.size());
    if (written != static_cast<ssize_t>(text.size())) {
        state.broken = true;
        Engine::Log::Warning(fmt::format("[RunJournal] cannot append to {0} ({1}); the run's story stops here",
                                         RunJournal::Path().string(), std::strerror(errno)));
        return;
    }
    ++state.lines;
}

void FlushSum() {
    JournalState& state = State();
    if (state.sumChanges == 0) return;
    Append(Json{{"type", "sum"},
                {"day", state.sumDay},
                {"subs", state.sumSubs},
                {"money", state.sumMoney},
                {"changes", state.sumChanges}});
    state.sumChanges = 0;
    state.sumSubs = 0;
    state.sumMoney = 0;
}

Json DayLine(const char* type, const Data::GameData& game) {
    return Json{{"type", type}, {"day", game.Days()}, {"subs", game.Subs()}, {"money", game.Money()}};
}

// Opens the journal for appending (afresh when `truncate`); false, logged, when it cannot be.
bool OpenFile(bool truncate) {
    JournalState& state = State();
    const std::filesystem::path path = RunJournal::Path();
    std::error_code ignored;
    std::filesystem::create_directories(path.parent_path(), ignored);
    const int flags = O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | (truncate ? O_TRUNC : 0);
    state.fd = ::open(path.c_str(), flags, 0644);
    if (state.fd < 0) {
        Engine::Log::Warning(fmt::format("[RunJournal] cannot open {0} ({1}); this run is not journaled", path.string(),
                                         std::strerror(errno)));
        return false;
    }
    return true;
}

// A replay's run starts where the recorded one did: the random sequence at the header's point, the same identity.
void ResumeReplayed(std::string& runId) {
    if (!Engine::Singleton<PendingReplay>::Exists()) return;
    const Json header = std::move(Engine::Singleton<PendingReplay>::Instance().header);
    Engine::Singleton<PendingReplay>::Instance().header = nullptr;
    if (!header.is_object()) return;
    Engine::Random::Resume(header.value("seed", 0u), header.value("draws", std::uint64_t{0}));
    runId = header.value("run", runId);
}

// The line of a run taken up again: where it stands, and where the random sequence of this sitting stands, so a
// replay can go on from there (and, replaying, is put there).
Json ContinueLine(const Data::GameData& game) {
    std::string ignored;
    ResumeReplayed(ignored);
    Json line = DayLine("continue", game);
    line["seed"] = Engine::Random::Seed();
    line["draws"] = Engine::Random::Draws();
    return line;
}

// What a run depends on besides its seed, for playing it again: the profile as it is when the run begins (its
// talents, skills, characters and favorability) and the stored settings.
void AddStartFields(Json& header) {
    if (const Data::PlayerData* player = Manager::PlayerManager::Instance().Player()) {
        header["profile"] = OstrelGameCore::Static::JsonSerializer::ToJson(*player);
    }
    Engine::Settings::Save();
    std::optional<Json> settings = Engine::JsonParser::Parse<Json>(ReadText(Engine::Settings::FilePath()));
    header["settings"] = settings.has_value() && settings->is_object() ? std::move(*settings) : Json::object();
}

// One action of the player as its line: what it did, when, to what, and what it called.
void AppendAction(const Engine::PlayerActions::Action& action) {
    JournalState& state = State();
    if (state.fd < 0) return;
    const double time = std::round((Engine::Time::TimeAsDouble() - state.baseTime) * 1000.0) / 1000.0;
    Json line{{"type", "action"},
              {"act", action.Kind},
              {"frame", Engine::Time::FrameCount() - state.baseFrame},
              {"time", time}};
    if (action.Object != nullptr) {
        line["object"] = action.Object->GetPath();
        if (const int place = Engine::PlayerActions::PlaceAtPath(*action.Object); place > 0) line["place"] = place;
    }
    if (!action.Handlers.empty()) line["handlers"] = action.Handlers;
    if (std::strcmp(action.Kind, "type") == 0) line["text"] = action.Text;
    if (std::strcmp(action.Kind, "move") == 0 || std::strcmp(action.Kind, "scroll") == 0) {
        line["dx"] = action.Delta.x;
        line["dy"] = action.Delta.y;
    }
    Append(line);
}

// The player's actions are written from now on, timed from this frame.
void StartRecording() {
    JournalState& state = State();
    state.baseFrame = Engine::Time::FrameCount();
    state.baseTime = Engine::Time::TimeAsDouble();
    Engine::PlayerActions::SetListener(AppendAction);
}

void StopRecording() {
    if (Engine::Singleton<JournalState>::Exists()) Engine::PlayerActions::SetListener(nullptr);
}

// Starts a journal for the run: its header (marked when the run began before it), then where it stands.
void StartAfresh(const Data::GameData& game, bool fromContinue) {
    RunJournal::Close();
    if (!OpenFile(true)) return;
    JournalState& state = State();
    state.runId = NewRunId();
    if (!fromContinue) ResumeReplayed(state.runId);
    state.character = game.Character;
    Json header{{"type", "run"},
                {"version", RunJournal::VERSION},
                {"run", state.runId},
                {"seed", Engine::Random::Seed()},
                {"draws", Engine::Random::Draws()},
                {"character", game.Character}};
    if (fromContinue) header["from"] = "continue";
    if (const std::string challenge = fromContinue ? std::string() : DailyChallenge::DateOf(game); !challenge.empty()) {
        header["challenge"] = challenge;
    }
    AddStartFields(header);
    Append(header);
}

}  // namespace

RunJournal::Scope::Scope(Cause cause) { State().causes.push_back(std::move(cause)); }

RunJournal::Scope::~Scope() {
    if (Engine::Singleton<JournalState>::Exists() && !State().causes.empty()) State().causes.pop_back();
}

void RunJournal::As(Cause cause, const std::function<void()>& change) {
    const Scope scope(std::move(cause));
    change();
}

RunJournal::Cause RunJournal::Upload(const std::string& filmType, const std::string& title) {
    Cause cause{"upload", title, {}, filmType, -1};
    for (const auto& news : Manager::BreakingNewsManager::Instance().CurrentNews().newses) {
        if (news != nullptr && news->Type == filmType) {
            cause.News = news->ID;
            break;
        }
    }
    return cause;
}

RunJournal::Cause RunJournal::Of(const char* kind, std::string id) { return Cause{kind, std::move(id), {}, {}, -1}; }

RunJournal::Cause RunJournal::OfCommand(const Engine::Component& command) {
    Cause cause{"command", command.GetGameObject().GetPath(), {}, {}, -1};
    std::string option;
    for (const Engine::GameObject* at = &command.GetGameObject(); at != nullptr; at = at->GetParent()) {
        if (option.empty() && at->GetComponent<GameEvent::GameEventOption>() != nullptr) option = at->GetName();
        if (at->GetComponent<GameEvent::GameEventBase>() != nullptr) {
            return Cause{"event", at->GetName(), option, {}, -1};
        }
        if (const auto* milestone = at->GetComponent<Game::Milestone>()) {
            return Cause{"milestone", milestone->GetUID(), {}, {}, -1};
        }
    }
    return cause;
}

void RunJournal::NewRun(const Data::GameData& game) {
    StartAfresh(game, false);
    const Cause start = Of("newRun");
    const Scope scope(start);
    Changed(game, "money", 0);
    Changed(game, "subs", 0);
    Append(DayLine("day", game));
    State().curve.emplace_back(game.Days(), game.Subs());
    StartRecording();
}

void RunJournal::Continued(const Data::GameData& game) {
    Close();
    const std::filesystem::path path = Path();
    const std::string text = ReadText(path);
    std::size_t wholeBytes = 0;
    const std::vector<Json> lines = ParseLines(text, wholeBytes);
    JournalState& state = State();
    if (!Restore(lines, game.Character, state)) {
        // An older version's run, or a journal lost or of another run: the story starts here.
        StartAfresh(game, true);
        Append(ContinueLine(game));
        state.curve.emplace_back(game.Days(), game.Subs());
        StartRecording();
        return;
    }
    // A line torn by a kill is cut off, so the next one starts on a line of its own.
    std::error_code error;
    if (wholeBytes < text.size()) std::filesystem::resize_file(path, wholeBytes, error);
    if (error || !OpenFile(false)) {
        if (error)
            Engine::Log::Warning(fmt::format("[RunJournal] cannot cut {0}: {1}", path.string(), error.message()));
        state.broken = true;
        return;
    }
    Append(ContinueLine(game));
    StartRecording();
}

void RunJournal::Close() {
    if (!Engine::Singleton<JournalState>::Exists()) return;
    JournalState& state = State();
    StopRecording();
    FlushSum();
    if (state.fd >= 0) ::close(state.fd);
    std::vector<Cause> causes = std::move(state.causes);
    state = JournalState{};
    state.causes = std::move(causes);
}

void RunJournal::Changed(const Data::GameData& game, const char* what, int before) {
    const bool subs = std::strcmp(what, "subs") == 0;
    const int after = subs ? game.Subs() : game.Money();
    if (before == after || !Engine::Singleton<JournalState>::Exists() || !IsCurrent(game)) return;
    JournalState& state = State();
    if (state.fd < 0) return;
    if (state.changeLines >= MAX_CHANGE_LINES) {
        if (state.sumDay != game.Days()) FlushSum();
        state.sumDay = game.Days();
        const long long change = static_cast<long long>(after) - before;
        (subs ? state.sumSubs : state.sumMoney) += change;
        ++state.sumChanges;
        return;
    }
    const Cause cause = state.causes.empty() ? Cause{"other", {}, {}, {}, -1} : state.causes.back();
    Json line{{"type", "change"}, {"day", game.Days()}, {"what", what},
              {"before", before}, {"after", after},     {"cause", cause.Kind}};
    if (!cause.Id.empty()) line["id"] = cause.Id;
    if (!cause.Option.empty()) line["option"] = cause.Option;
    if (!cause.FilmType.empty()) line["film"] = cause.FilmType;
    if (cause.Kind == "upload") line["news"] = cause.News;
    Append(line);
    ++state.changeLines;
}

void RunJournal::DayChanged(const Data::GameData& game, int before) {
    if (before == game.Days() || !Engine::Singleton<JournalState>::Exists() || !IsCurrent(game)) return;
    JournalState& state = State();
    if (state.fd < 0) return;
    FlushSum();
    Append(DayLine("day", game));
    state.curve.emplace_back(game.Days(), game.Subs());
    // A day is the unit a chart reads: the lines of a day are made durable together, where saves are synced.
    if (Engine::Settings::GetInt("Saves.Sync", 1) != 0) ::fdatasync(state.fd);
}

bool RunJournal::IsOpen() { return Engine::Singleton<JournalState>::Exists() && State().fd >= 0; }

void RunJournal::ReplayAs(const nlohmann::ordered_json& header) {
    Engine::Singleton<PendingReplay>::Instance().header = header;
}

void RunJournal::Ended(std::chrono::system_clock::time_point at) {
    if (!IsOpen()) return;
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(at.time_since_epoch()).count();
    Append(Json{{"type", "end"}, {"at", seconds}});
}

std::string RunJournal::RunId(const Data::GameData& game) {
    if (Engine::Singleton<JournalState>::Exists() && State().fd >= 0) return State().runId;
    JournalState read;
    return ReadBack(game, read) ? read.runId : std::string();
}

std::vector<std::pair<int, int>> RunJournal::Curve(const Data::GameData& game) {
    std::vector<std::pair<int, int>> curve;
    if (Engine::Singleton<JournalState>::Exists() && State().fd >= 0) {
        curve = State().curve;
    } else if (JournalState read; ReadBack(game, read)) {
        // A run ended from the title was never taken up again: its journal is read from the file.
        curve = read.curve;
    }
    if (!curve.empty() && curve.back().first == game.Days()) curve.pop_back();
    curve.emplace_back(game.Days(), game.Subs());
    return curve;
}

std::filesystem::path RunJournal::Path() {
    return std::filesystem::path(OstrelGameCore::Static::SavePaths::GetNewSavePath()) / FILE_NAME;
}

std::vector<nlohmann::ordered_json> RunJournal::ReadLines(const std::string& text) {
    std::size_t wholeBytes = 0;
    return ParseLines(text, wholeBytes);
}

nlohmann::ordered_json RunJournal::Dump() {
    const std::filesystem::path path = Path();
    Json lines = Json::array();
    for (Json& line : ReadLines(ReadText(path))) lines.push_back(std::move(line));
    return Json{{"file", path.string()}, {"lines", std::move(lines)}};
}

}  // namespace Vexalo
