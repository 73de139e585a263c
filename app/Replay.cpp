#include "app/Replay.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <fmt/format.h>

#include "app/Pressables.h"
#include "app/Session.h"
#include "core/SavePaths.h"
#include "engine/Application.h"
#include "engine/AtomicFile.h"
#include "engine/GameObject.h"
#include "engine/InputField.h"
#include "engine/ProcessState.h"
#include "engine/RectTransform.h"
#include "engine/Settings.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "engine/WallClock.h"
#include "game/data/GameData.h"
#include "game/data/PlayerData.h"
#include "game/run/DailyChallenge.h"
#include "game/run/RunJournal.h"

namespace App {

namespace {

using Json = nlohmann::ordered_json;

Driver::Result Fail(std::string error) { return Driver::Result{false, {}, std::move(error)}; }

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The lines that tell the run's story (as against the header, the actions and the end), and where each sitting
// took the run up again: what a replay must tell the same.
bool IsStory(const Json& line) {
    const std::string type = line.value("type", "");
    return type == "change" || type == "day" || type == "sum" || type == "continue";
}

// The driver's name for an action's object: its path, and its place among the objects sharing it.
std::string TargetOf(const Json& action) {
    const std::string path = action.value("object", "");
    const int place = action.value("place", 0);
    return place > 0 ? fmt::format("{0}[{1}]", path, place) : path;
}

// Whether the driver's command for an action would find its target ready now; why not when it would not.
bool Ready(const std::string& act, const std::string& target, std::string& why) {
    why.clear();
    if (act == "move") return true;
    Engine::GameObject* object = Driver::ResolveTarget(target, why);
    if (object == nullptr) return false;
    if (act == "type") {
        const auto* field = object->GetComponent<Engine::InputField>();
        if (field != nullptr && field->IsInteractable()) return true;
        why = "'" + object->GetPath() + "' cannot be typed into";
        return false;
    }
    if (!object->ActiveInHierarchy()) {
        why = "'" + object->GetPath() + "' is not shown";
        return false;
    }
    if (act == "scroll") return true;
    if (act != "up" && !Pressables::Pressable(*object)) {
        why = "'" + object->GetPath() + "' is not pressable";
        return false;
    }
    why = Pressables::Unreachable(*object);
    return why.empty();
}

// Advances the game a frame at a time until `done`, for at most `seconds` of game time; whether it was done.
template <class Done>
bool StepUntil(Driver& driver, double seconds, Done done) {
    const double start = Engine::Time::TimeAsDouble();
    while (!done()) {
        if (Engine::Time::TimeAsDouble() - start > seconds) return false;
        driver.Execute("frames 1");
    }
    return true;
}

// Runs a driver command the replay needs to succeed.
bool Run(Driver& driver, const std::string& command, std::string& why) {
    const Driver::Result result = driver.Execute(command);
    if (!result.Ok) why = result.Error;
    return result.Ok;
}

// The name the character selection page shows now; empty when it shows none.
std::string ShownCharacterName() {
    std::string why;
    Engine::GameObject* page = Driver::ResolveTarget("SelectCharacterUIPage", why);
    if (page == nullptr) return {};
    const Engine::GameObject* name = page->Find("Root/NamePlate/Name");
    const auto* text = name != nullptr ? name->GetComponent<Engine::Text>() : nullptr;
    return text != nullptr ? text->GetText() : std::string();
}

// Waits for a target to be ready and runs the command on it.
bool PressWhenReady(Driver& driver, const std::string& command, const std::string& target, std::string& why) {
    std::string notReady;
    if (!StepUntil(driver, Replay::PATIENCE_SECONDS, [&] { return Ready(command, target, notReady); })) {
        why = fmt::format("{0} {1}: never ready ({2})", command, target, notReady);
        return false;
    }
    return Run(driver, command + " " + target, why);
}

bool TouchThroughComic(Driver& driver, std::string& why);

// From the title, the run as the player began it: the start button, the header's character on the selection
// page, and the opening comic touched through, until the run's journal is open.
bool StartRun(Driver& driver, const Replay::Plan& plan, std::string& why) {
    const int character = plan.Header.value("character", -1);
    std::string name;
    const Json& profile = plan.Header["profile"];
    for (const Json& held : profile.value("CharacterDatas", Json::array())) {
        if (held.is_object() && held.value("SourceID", -2) == character) name = held.value("Name", "");
    }
    if (name.empty()) {
        why = fmt::format("the header's profile holds no character {0}", character);
        return false;
    }
    // A daily challenge is begun from its own button, on the day it was played for, with the day's character.
    if (const std::string challenge = plan.Header.value("challenge", ""); !challenge.empty()) {
        Vexalo::DailyChallenge::SetDate(challenge);
        if (!PressWhenReady(driver, "press", "StartGameUIPage.Button_DailyChallenge", why)) return false;
        return TouchThroughComic(driver, why);
    }
    if (!PressWhenReady(driver, "press", "StartGameUIPage.Button_StartGame", why)) return false;
    const int characters = static_cast<int>(profile.value("CharacterDatas", Json::array()).size());
    std::string notReady;
    for (int tries = 0; ShownCharacterName() != name; ++tries) {
        if (tries > characters) {
            why = fmt::format("the selection page never showed {0}", name);
            return false;
        }
        if (!PressWhenReady(driver, "press", "SelectCharacterUIPage.Button_GoNextCharacter", why)) return false;
        if (!Run(driver, "wait 0.3", why)) return false;
    }
    if (!PressWhenReady(driver, "press", "SelectCharacterUIPage.Button_Select", why)) return false;
    return TouchThroughComic(driver, why);
}

// The opening comic, touched through until the run it opens has begun.
bool TouchThroughComic(Driver& driver, std::string& why) {
    // The comic turns a panel on a touch once the panel has faded in, and closes once every panel is shown.
    const bool started = StepUntil(driver, 10 * Replay::PATIENCE_SECONDS, [&] {
        if (Vexalo::RunJournal::IsOpen()) return true;
        std::string ignored;
        if (Ready("press", "OpeningUIPage.DisableComic", ignored)) {
            driver.Execute("wait 2");
            driver.Execute("down OpeningUIPage");
            driver.Execute("up OpeningUIPage");
            driver.Execute("frames 1");
            driver.Execute("press-if OpeningUIPage.DisableComic");
        }
        return Vexalo::RunJournal::IsOpen();
    });
    if (!started) why = "the run never began after its character was chosen";
    return started;
}

// The story lines of a journal's lines, in order.
std::vector<const Json*> StoryOf(const std::vector<Json>& lines) {
    std::vector<const Json*> story;
    for (const Json& line : lines) {
        if (IsStory(line)) story.push_back(&line);
    }
    return story;
}

// The story lines the journal of the replay holds now.
std::vector<Json> ReplayedLines() { return Vexalo::RunJournal::ReadLines(ReadText(Vexalo::RunJournal::Path())); }

// Plays on until the replay has told `count` lines of story, for at most the patience; reading the journal
// every few frames.
void PlayOut(Driver& driver, std::size_t count) {
    int frames = 0;
    StepUntil(driver, Replay::PATIENCE_SECONDS, [&] {
        if (frames++ % 10 != 0) return false;
        return StoryOf(ReplayedLines()).size() >= count;
    });
}

// Holds the wall clock at the second the recorded run ended, when it did.
void HoldClock(const Replay::Plan& plan) {
    if (plan.EndedAt.has_value()) {
        Engine::WallClock::Set(std::chrono::system_clock::time_point(std::chrono::seconds(*plan.EndedAt)));
    }
}

// The game closed and started again on the same folder, as the player did between two sittings, and the run
// taken up again from the title, its random sequence where the continue line says.
bool Reopen(const Replay::Plan& plan, const Json& continued, std::string& why) {
    const std::filesystem::path data = Engine::Application::PersistentDataPath();
    const std::filesystem::path content = Engine::Application::ContentPath();
    Session::End();
    Engine::ProcessState::TearDown();
    CommandLine line;
    line.DataDir = data.string();
    line.ContentDir = content.string();
    if (const auto faults = Session::Boot(line); !faults.empty()) {
        why = Engine::FormatContentErrors(faults);
        return false;
    }
    HoldClock(plan);
    if (const std::string challenge = plan.Header.value("challenge", ""); !challenge.empty()) {
        Vexalo::DailyChallenge::SetDate(challenge);
    }
    Vexalo::RunJournal::ReplayAs(continued);
    Driver driver;
    if (!PressWhenReady(driver, "press", "StartGameUIPage.Button_StartGame", why)) return false;
    if (!StepUntil(driver, Replay::PATIENCE_SECONDS, [] { return Vexalo::RunJournal::IsOpen(); })) {
        why = "the run was not taken up again from the title";
        return false;
    }
    return true;
}

}  // namespace

bool Replay::Read(const std::filesystem::path& journal, Plan& plan, std::string& why) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(journal, error)) {
        why = "cannot read the journal '" + journal.string() + "'";
        return false;
    }
    const std::vector<Json> lines = Vexalo::RunJournal::ReadLines(ReadText(journal));
    plan = Plan{};
    plan.File = journal;
    if (lines.empty() || lines.front().value("type", "") != "run" || !lines.front().contains("profile")) {
        why = "'" + journal.string() +
              "' is not the journal of a run that can be replayed (no run header with a profile)";
        return false;
    }
    plan.Header = lines.front();
    if (plan.Header.value("version", 0) != Vexalo::RunJournal::VERSION) {
        why = fmt::format("the journal is of version {0}; this game replays version {1}",
                          plan.Header.value("version", 0), Vexalo::RunJournal::VERSION);
        return false;
    }
    if (plan.Header.value("from", "") == "continue") {
        why = "the journal begins in the middle of a run (taken up again from an older save), not at its start";
        return false;
    }
    if (static_cast<int>(lines.size()) >= Vexalo::RunJournal::MAX_LINES) {
        why = fmt::format(
            "the journal reached its bound of {0} lines: what the player did after it was not written, "
            "so the run cannot be played again",
            Vexalo::RunJournal::MAX_LINES);
        return false;
    }
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::string type = lines[i].value("type", "");
        if (type == "end") plan.EndedAt = lines[i].value("at", 0LL);
        plan.Lines.emplace_back(static_cast<int>(i + 1), lines[i]);
    }
    return true;
}

bool Replay::Prepare(const Plan& plan, const std::filesystem::path& dataDir, std::string& why) {
    Engine::Application::SetPersistentDataPath(dataDir);
    const std::filesystem::path profile =
        OstrelGameCore::Static::SavePaths::GetNewSaveFilePath<Vexalo::Data::PlayerData>();
    const std::filesystem::path run = OstrelGameCore::Static::SavePaths::GetNewSaveFilePath<Vexalo::Data::GameData>();
    std::error_code error;
    if (std::filesystem::exists(profile, error) || std::filesystem::exists(run, error) ||
        std::filesystem::exists(dataDir / Engine::Settings::FILE_NAME, error)) {
        why = "'" + dataDir.string() + "' already holds saves or settings; a replay is played in a folder of its own";
        return false;
    }
    std::filesystem::create_directories(profile.parent_path(), error);
    const Json& settings = plan.Header.contains("settings") ? plan.Header["settings"] : Json::object();
    if (!Engine::AtomicFile::Write(profile, plan.Header["profile"].dump(), &why) ||
        !Engine::AtomicFile::Write(dataDir / Engine::Settings::FILE_NAME, settings.dump(), &why)) {
        return false;
    }
    return true;
}

Driver::Result Replay::Play(Driver& driver, const Plan& plan) {
    HoldClock(plan);
    struct ClockBack {
        ~ClockBack() { Engine::WallClock::Set(std::nullopt); }
    } clockBack;
    Vexalo::RunJournal::ReplayAs(plan.Header);
    std::string why;
    if (!StartRun(driver, plan, why)) return Fail(plan.File.string() + ": " + why);
    std::int64_t begun = Engine::Time::FrameCount();
    double begunAt = Engine::Time::TimeAsDouble();

    int actions = 0;
    std::size_t storyLines = 0;
    for (std::size_t i = 0; i < plan.Lines.size(); ++i) {
        const auto& [number, line] = plan.Lines[i];
        if (line.value("type", "") == "continue") {
            // The sitting before ended here: what it set going is played out, and the game is closed and opened
            // again. Only a headless game can be: the window's canvas lives with the game it shows.
            if (driver.StepFrame) {
                return Fail(fmt::format("{0} line {1}: a run played over several sittings is replayed headless",
                                        plan.File.string(), number));
            }
            PlayOut(driver, storyLines);
            if (!Reopen(plan, line, why)) {
                return Fail(fmt::format("{0} line {1}: {2}", plan.File.string(), number, why));
            }
            begun = Engine::Time::FrameCount();
            begunAt = Engine::Time::TimeAsDouble();
        }
        if (IsStory(line)) ++storyLines;
        if (line.value("type", "") != "action") continue;
        std::string act = line.value("act", "");
        const std::string target = TargetOf(line);
        const std::int64_t frame = line.value("frame", std::int64_t{0});
        // A press and release in one frame is a tap: the driver's press, which a button's click in that frame
        // belongs to as well.
        if (act == "down") {
            std::vector<std::size_t> next;
            for (std::size_t j = i + 1; j < plan.Lines.size() && next.size() < 2; ++j) {
                if (plan.Lines[j].second.value("type", "") == "action") next.push_back(j);
            }
            auto same = [&](std::size_t k, const char* kind) {
                const Json& other = plan.Lines[k].second;
                return other.value("act", "") == kind && TargetOf(other) == target &&
                       other.value("frame", std::int64_t{-1}) == frame;
            };
            if (!next.empty() && same(next[0], "up")) {
                act = "press";
                i = next.size() > 1 && same(next[1], "press") ? next[1] : next[0];
            }
        }
        if (act != "press" && act != "down" && act != "up" && act != "move" && act != "scroll" && act != "type") {
            return Fail(fmt::format("{0} line {1}: no such action '{2}'", plan.File.string(), number, act));
        }
        // Its frame and its game time both: they agree where the frames are as long as they were, and in the
        // window, whose frames last what they last, the time is what holds.
        const double time = line.value("time", 0.0);
        while (Engine::Time::FrameCount() - begun < frame || Engine::Time::TimeAsDouble() - begunAt + 0.0005 < time) {
            driver.Execute("frames 1");
        }
        std::string notReady;
        if (!StepUntil(driver, PATIENCE_SECONDS, [&] { return Ready(act, target, notReady); })) {
            return Fail(fmt::format("{0} line {1}: {2} {3} could not be done within {4} s of its time: {5}",
                                    plan.File.string(), number, act, target, PATIENCE_SECONDS, notReady));
        }
        std::string command = act + " " + target;
        if (act == "move") command = fmt::format("move {0} {1}", line.value("dx", 0.0), line.value("dy", 0.0));
        if (act == "scroll") command += fmt::format(" {0} {1}", line.value("dx", 0.0), line.value("dy", 0.0));
        if (act == "type") command += " " + line.value("text", "");
        const Driver::Result result = driver.Execute(command);
        if (!result.Ok || (act == "press" && !result.Output.value("pressed", false))) {
            return Fail(fmt::format("{0} line {1}: {2}", plan.File.string(), number,
                                    result.Ok ? command + ": the press did not land" : result.Error));
        }
        ++actions;
    }

    // What the last action set going is played out until the story is as long as the one recorded.
    std::vector<Json> recordedLines;
    for (const auto& [number, line] : plan.Lines) recordedLines.push_back(line);
    const std::vector<const Json*> recorded = StoryOf(recordedLines);
    PlayOut(driver, recorded.size());
    const std::vector<Json> replayedLines = ReplayedLines();
    const std::vector<const Json*> replayed = StoryOf(replayedLines);
    for (std::size_t k = 0; k < recorded.size(); ++k) {
        if (k < replayed.size() && *replayed[k] == *recorded[k]) continue;
        int number = 0;
        for (const auto& [n, line] : plan.Lines) {
            if (&line == recorded[k] || line == *recorded[k]) {
                number = n;
                break;
            }
        }
        return Fail(fmt::format("{0} line {1}: the replay told {2} where the run told {3}", plan.File.string(), number,
                                k < replayed.size() ? replayed[k]->dump() : std::string("nothing"),
                                recorded[k]->dump()));
    }
    Json out{{"command", "replay"},
             {"file", plan.File.string()},
             {"dataDir", Engine::Application::PersistentDataPath().string()},
             {"actions", actions},
             {"story", recorded.size()},
             {"same", true}};
    return Driver::Result{true, std::move(out), {}};
}

std::filesystem::path Replay::NewFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vexalo-replay-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) return {};
    return pattern;
}

Driver::Result Replay::Command(const std::string& file, const std::string& dataDir) {
    if (file.empty()) return Fail("replay needs a journal file");
    Plan plan;
    std::string why;
    if (!Read(file, plan, why)) return Fail(why);
    std::filesystem::path folder = dataDir;
    if (folder.empty()) {
        const std::filesystem::path replays = Engine::Application::PersistentDataPath() / "Replays";
        const std::string run = plan.Header.value("run", "run");
        folder = replays / run;
        for (int n = 2; std::filesystem::exists(folder); ++n) folder = replays / fmt::format("{0}-{1}", run, n);
    }
    const std::filesystem::path content = Engine::Application::ContentPath();
    // The game in this process ends as a closed game does, and starts again on the replay's folder.
    Session::End();
    Engine::ProcessState::TearDown();
    if (!Prepare(plan, folder, why)) return Fail(why);
    CommandLine line;
    line.DataDir = folder.string();
    line.ContentDir = content.string();
    if (const auto faults = Session::Boot(line); !faults.empty()) return Fail(Engine::FormatContentErrors(faults));
    Driver driver;
    return Play(driver, plan);
}

}  // namespace App
