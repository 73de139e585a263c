#pragma once
// The channel's story: every change of the run's subscribers and money with its cause, appended as JSON lines
// to "RunJournal.jsonl" beside the saves, so a chart can be drawn and a run told again after it ended.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Engine {
class Component;
}

namespace Vexalo::Data {
class GameData;
}

namespace Vexalo {

// The journal of the run in progress; all static, main thread only. Each line is one JSON object written with
// a single append, so a process killed at any moment leaves the lines before it whole and at most a torn last
// line, which reading leaves out. The first line names the run ({"type":"run"}: its id, the random seed and
// the draws made before it, the character, the journal's version); then "change" lines (what, day, before,
// after, cause and the cause's details), a "day" line as each day begins (day, subs, money), and a "continue"
// line each time the run is taken up again after a restart (with the random seed and draws of that sitting).
// Past MAX_CHANGE_LINES the changes of a day are summed into its "sum" line instead, and past MAX_LINES nothing
// more is written.
// So that a run can be played again, the header also holds the profile as the run began and the stored
// settings, and each action of the player is an "action" line of its own: what it did ("act": "press", "down",
// "up", "move", "scroll", "type"), the frame and game seconds since the run began or was taken up again, the object's
// path (and "place" among objects sharing that path, when not the first), the handlers it called, the text
// typed or the pointer's or the scroll view's move; an "end" line tells the wall clock's second when the run ended.
class RunJournal {
public:
    // The file's name in the save folder.
    static constexpr const char* FILE_NAME = "RunJournal.jsonl";
    // The form of the lines; a reader skips a journal of a later form.
    static constexpr int VERSION = 1;
    // Lines of single changes a journal holds at most; later changes are summed per day.
    static constexpr int MAX_CHANGE_LINES = 20000;
    // Lines a journal holds at most, the day lines and sums after the single changes included.
    static constexpr int MAX_LINES = 2 * MAX_CHANGE_LINES;

    // Why an amount changed: the kind ("upload", "dayPay", "loyalty", "event", "milestone", "partTime", "skill",
    // "randomBonus", "filming", "newRun", "command") and what names it; fields left empty are not written.
    struct Cause {
        std::string Kind;
        // The event's or milestone's name, the part-time job's id, the skill's effect, the film's title.
        std::string Id;
        // The event's option (its object's name) the player chose.
        std::string Option;
        // The film's type, for an upload or the cost of filming.
        std::string FilmType;
        // The id of the news the uploaded film met, -1 when its type had none that day.
        int News = -1;
    };
    // The cause of every change made while it lives; the innermost one wins, so a milestone reached by an
    // upload names itself for what its own commands change.
    class Scope {
    public:
        explicit Scope(Cause cause);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
    };

    // Makes `change` under `cause`: the call sites' form, so nothing after the change is blamed on it.
    static void As(Cause cause, const std::function<void()>& change);
    // The causes the call sites name.
    static Cause Upload(const std::string& filmType, const std::string& title);
    static Cause Of(const char* kind, std::string id = {});
    // A command's cause, from where it is authored: the event (and option) or milestone it belongs to, else the
    // command's own path.
    static Cause OfCommand(const Engine::Component& command);

    // A new run has been set up and is current: the journal starts afresh with its header and the starting
    // amounts.
    static void NewRun(const Data::GameData& game);
    // A saved run has been taken up again: its journal is read back and appended to; a missing journal, or
    // one of another character's run, is started afresh from here.
    static void Continued(const Data::GameData& game);
    // The run is over or left for the title: nothing more is written until a run is started or continued.
    static void Close();
    // Told by the run record of each change of its subscribers or money (`what` "subs" or "money"), with the
    // amount before; the record already holds the new one.
    static void Changed(const Data::GameData& game, const char* what, int before);
    // Told by the run record when its day changes.
    static void DayChanged(const Data::GameData& game, int before);

    // Whether a run's story is being written now.
    static bool IsOpen();
    // The next run started or taken up again is the replay of the one that `header` (a journal's first line, or
    // a continue line) began: the random sequence is put back where it stood then and the run keeps its identity.
    static void ReplayAs(const nlohmann::ordered_json& header);
    // The run has ended at `at` on the wall clock (the second its history entry names).
    static void Ended(std::chrono::system_clock::time_point at);

    // The run's identity as its journal's header names it; empty when it has no journal.
    static std::string RunId(const Data::GameData& game);
    // Subscribers per day of the open journal, as [day, subs] pairs in day order, the current amount last.
    static std::vector<std::pair<int, int>> Curve(const Data::GameData& game);
    // The journal's path in the save folder.
    static std::filesystem::path Path();
    // The whole lines of a journal's text, parsed, up to the first torn or damaged one.
    static std::vector<nlohmann::ordered_json> ReadLines(const std::string& text);
    // What the driver's "dump journal" prints: {"file": path, "lines": [...]} of the file as it is read back.
    static nlohmann::ordered_json Dump();
};

}  // namespace Vexalo
