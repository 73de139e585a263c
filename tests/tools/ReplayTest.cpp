// What a replay is made of and what it does: the player's actions as the widgets tell them (what was pressed,
// held, dragged and scrolled, with the handlers it called, and nothing of what those handlers press in turn); a
// run the bot tool played, replayed from its journal into an empty data folder, writes the same records byte for
// byte; a journal that cannot be played to its end, or whose action has lost its button, is refused naming why
// and where.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Button.h"
#include "engine/EventTrigger.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/PlayerActions.h"
#include "engine/ProcessState.h"
#include "engine/SceneLoader.h"
#include "engine/ScrollRect.h"
#include "engine/TypeBuilder.h"
#include "engine/World.h"
#include "game/run/RunJournal.h"
#include "tests/engine/TemporaryFolder.h"

namespace {

using ReplayJson = nlohmann::ordered_json;

// Binary mode keeps the bytes as they are on disk, which the byte-for-byte comparisons need. A
// file that cannot be opened reads as empty text.
std::string ReplayReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A program's exit status and what it printed (standard error too, when asked).
std::pair<int, std::string> ReplayRunProgram(const std::string& command) {
    // The pipe carries standard output only; callers that want the error text in a failure message
    // end their command with 2>&1.
    FILE* pipe = popen(command.c_str(), "r");
    std::string output;
    std::array<char, 4096> buffer{};
    while (pipe != nullptr && fgets(buffer.data(), buffer.size(), pipe) != nullptr) output += buffer.data();
    // pclose gives a wait status, not the exit code, so the code is taken out with WEXITSTATUS
    // below. If the pipe never opened, -1 comes out as 255 and the caller's check for 0 fails.
    const int status = pipe != nullptr ? pclose(pipe) : -1;
    return {WEXITSTATUS(status), output};
}

// Each test has a temporary folder of its own and plays its bots afresh there. Kept() holds the
// data folders the bots leave; the replays write to sibling folders, so what was played and what
// was replayed can be compared afterwards.
class ReplayTest : public ::testing::Test {
protected:
    // The bot tool plays one seeded run of each strategy and keeps their data folders.
    void PlayBots(const std::string& strategies) {
        // The seed is fixed at 4, so every test that asks for a strategy works from the same run.
        const std::string command = std::string(VEXALO_BOTS_PATH) + " --runs 1 --characters 1 --seed 4 --strategies " +
                                    strategies + " --temp " + m_folder.Path().string() + " --keep " + Kept().string() +
                                    " --csv " + (m_folder.Path() / "bots.csv").string() + " 2>&1";
        const auto [status, output] = ReplayRunProgram(command);
        ASSERT_EQ(status, 0) << output;
    }
    std::filesystem::path Kept() const { return m_folder.Path() / "kept"; }
    // Bots, replays and the driver's session all keep their records at this place under their data
    // folder, so one helper serves both sides of a comparison.
    static std::filesystem::path Saves(const std::filesystem::path& data) { return data / "Resources/Datas/NEW"; }
    // The folder name is fixed to the single run per strategy that PlayBots asks for.
    std::filesystem::path BotJournal(const std::string& strategy) const {
        return Saves(Kept() / (strategy + "-1-0")) / Vexalo::RunJournal::FILE_NAME;
    }
    // `vexalo --replay JOURNAL --data-dir DIR`, its standard error with its output.
    static std::pair<int, std::string> Replay(const std::filesystem::path& journal, const std::filesystem::path& dir) {
        return ReplayRunProgram(std::string(VEXALO_APP_PATH) + " --replay " + journal.string() + " --data-dir " +
                                dir.string() + " 2>&1");
    }
    // The whole lines of a journal file.
    static std::vector<ReplayJson> Lines(const std::filesystem::path& journal) {
        return Vexalo::RunJournal::ReadLines(ReplayReadFile(journal));
    }
    // One dumped line per entry, so entry i lands on line i + 1 of the file. The ordered JSON type
    // keeps the keys in the order they were read, so an unchanged line is not reshuffled.
    static void WriteLines(const std::filesystem::path& file, const std::vector<ReplayJson>& lines) {
        std::string text;
        for (const ReplayJson& line : lines) text += line.dump() + "\n";
        Engine::Testing::TemporaryFolder::WriteFile(file, text);
    }
    // Pass ended as false for a run that has not reached its end: the run history is then left out
    // of the comparison.
    static void ExpectSameRecords(const std::filesystem::path& played, const std::filesystem::path& replayed,
                                  bool ended = true) {
        for (const char* file : {"GameData.txt", "PlayerData.txt", "RunHistory.json", Vexalo::RunJournal::FILE_NAME}) {
            SCOPED_TRACE(file);
            if (!ended && std::string(file) == "RunHistory.json") continue;
            const std::string before = ReplayReadFile(Saves(played) / file);
            // Without this, a record missing on both sides would compare as two empty texts and
            // pass.
            ASSERT_FALSE(before.empty());
            // Comparing inside EXPECT_TRUE keeps a failure to the file's name; EXPECT_EQ would
            // print both files.
            EXPECT_TRUE(before == ReplayReadFile(Saves(replayed) / file)) << "the replay wrote another " << file;
        }
    }

    Engine::Testing::TemporaryFolder m_folder;
};

TEST_F(ReplayTest, BotRunsReplayedIntoEmptyFoldersWriteTheSameRecordsByteForByte) {
    PlayBots("greedy,random");
    // The greedy bot drags the budget slider and holds films; both runs go to their end and back to the title.
    const std::vector<ReplayJson> greedy = Lines(BotJournal("greedy"));
    // Not every line has an "act", so value() falls back to an empty text, which counts as no
    // drag. The count guards the test itself: without a drag in the journal, replaying it would
    // prove nothing about drags.
    int drags = 0;
    for (const ReplayJson& line : greedy) drags += line.value("act", "") == "move" ? 1 : 0;
    EXPECT_GT(drags, 0);
    // The run must have ended, because the comparison below includes the run history.
    EXPECT_EQ(greedy.back()["type"], "end");

    const auto [status, output] = Replay(BotJournal("greedy"), m_folder.Path() / "greedy");
    ASSERT_EQ(status, 0) << output;
    // The replay gives its own verdict in its output; the files are then compared here as well,
    // independently of it.
    EXPECT_NE(output.find(R"("same":true)"), std::string::npos) << output;
    ExpectSameRecords(Kept() / "greedy-1-0", m_folder.Path() / "greedy");

    // The driver's replay, from a session on a data folder of its own, plays into the folder it is given.
    const std::filesystem::path script = m_folder.Path() / "replay.txt";
    // The dump after the replay shows that the session still takes commands once the replay is
    // done: the script must get through both lines for the program to exit with 0.
    Engine::Testing::TemporaryFolder::WriteFile(
        script,
        "replay " + BotJournal("random").string() + " " + (m_folder.Path() / "random").string() + "\ndump run Days\n");
    const auto [driverStatus, driverOutput] =
        ReplayRunProgram(std::string(VEXALO_APP_PATH) + " --headless --data-dir " +
                         (m_folder.Path() / "session").string() + " --script " + script.string() + " 2>&1");
    ASSERT_EQ(driverStatus, 0) << driverOutput;
    EXPECT_NE(driverOutput.find(R"("command":"replay")"), std::string::npos) << driverOutput;
    ExpectSameRecords(Kept() / "random-1-0", m_folder.Path() / "random");
}

// Breaks one press in the middle of a good journal and expects the replay to stop there, with the
// line number, the action and the reason in its output.
TEST_F(ReplayTest, AnActionWhoseButtonIsGoneFailsNamingItsLine) {
    PlayBots("greedy");
    std::vector<ReplayJson> lines = Lines(BotJournal("greedy"));
    std::size_t changed = 0;
    // Starting from the middle leaves real actions to be played before the broken one. Only the
    // first press found is changed, so just one line can be to blame.
    for (std::size_t i = lines.size() / 2; i < lines.size(); ++i) {
        if (lines[i]["type"] == "action" && lines[i]["act"] == "press") {
            lines[i]["object"] = "Canvas/SafeArea/DownUIPage/Root/Bar/GoneButton";
            changed = i;
            break;
        }
    }
    // 0 means no press was found: the search starts at half the line count, which is above 0 for a
    // journal of two lines or more.
    ASSERT_GT(changed, 0u);
    const std::filesystem::path journal = m_folder.Path() / "gone.jsonl";
    WriteLines(journal, lines);
    const auto [status, output] = Replay(journal, m_folder.Path() / "replayed");
    EXPECT_EQ(status, 1);
    EXPECT_NE(
        output.find("line " + std::to_string(changed + 1) + ": press Canvas/SafeArea/DownUIPage/Root/Bar/GoneButton"),
        std::string::npos)
        << output;
    EXPECT_NE(output.find("no object at"), std::string::npos) << output;
}

TEST_F(ReplayTest, ATornLastLineReplaysTheWholeLinesBeforeIt) {
    PlayBots("greedy");
    const std::string text = ReplayReadFile(BotJournal("greedy"));
    // Killed halfway through writing an action line, about half way through the run.
    std::size_t cut = text.find("{\"type\":\"action\"", text.size() / 2);
    ASSERT_NE(cut, std::string::npos);
    // The text searched for is 16 characters long, so 30 lands 14 characters beyond it, inside the
    // record. The file then ends in broken JSON with no newline.
    cut += 30;
    const std::filesystem::path journal = m_folder.Path() / "torn.jsonl";
    Engine::Testing::TemporaryFolder::WriteFile(journal, text.substr(0, cut));
    int actions = 0;
    // Counted through the same reader, which gives back whole lines only, so the torn action is
    // not part of the expected number.
    for (const ReplayJson& line : Lines(journal)) actions += line["type"] == "action" ? 1 : 0;

    const auto [status, output] = Replay(journal, m_folder.Path() / "replayed");
    ASSERT_EQ(status, 0) << output;
    // The comma closes the number: without it, an expected 12 would also be found in 120.
    EXPECT_NE(output.find(R"("actions":)" + std::to_string(actions) + ","), std::string::npos) << output;
    // The replay's journal begins with every whole line of the torn one.
    const std::string replayed = ReplayReadFile(Saves(m_folder.Path() / "replayed") / Vexalo::RunJournal::FILE_NAME);
    // Goes back from the cut to the last newline and keeps it: with that newline at offset 99,
    // whole is the first 100 bytes and the torn line is gone.
    const std::string whole = text.substr(0, text.rfind('\n', cut) + 1);
    // Only the beginning is compared, so the replay's journal may hold more after these lines. A
    // shorter one fails, since substr then gives back less than whole.
    EXPECT_EQ(replayed.substr(0, whole.size()), whole);
}

// Builds a journal that spans two sittings, then replays it in one go. The played folder is first
// filled by a replay of half the bot's run, then continued by a scripted session, and its journal
// is finally replayed into a third folder.
TEST_F(ReplayTest, ARunPlayedOverTwoSittingsIsReplayedOverARestart) {
    PlayBots("greedy");
    // The first sitting: the bot's run up to its middle, played again into a folder the game is then closed on.
    const std::string text = ReplayReadFile(BotJournal("greedy"));
    const std::filesystem::path half = m_folder.Path() / "half.jsonl";
    // Cuts just after the newline that ends the line at the middle of the text, so this half holds
    // whole lines only, unlike the torn journal above.
    Engine::Testing::TemporaryFolder::WriteFile(half, text.substr(0, text.find('\n', text.size() / 2) + 1));
    const std::filesystem::path played = m_folder.Path() / "played";
    const auto [firstStatus, firstOutput] = Replay(half, played);
    ASSERT_EQ(firstStatus, 0) << firstOutput;
    // The second sitting takes the run up again from the title and plays on.
    const std::filesystem::path script = m_folder.Path() / "second.txt";
    // The plain press lines must land or the script fails; the press-if lines answer windows that
    // may or may not be up. The script is a raw string, so its lines start at the margin and
    // anything added between them becomes part of it.
    Engine::Testing::TemporaryFolder::WriteFile(script, R"(press StartGameUIPage.Button_StartGame
wait 1
press-if CommonConfirmWindow.Confirm
wait 1
press-if BreakingNewsUIPage.Button_DiaableUI
press-if DownUIPage.Button_Close
wait 1
press DownUIPage.Button_TryGoNextDay
wait 3
press-if CommonConfirmWindow.Confirm
wait 1
press-if BreakingNewsUIPage.Button_DiaableUI
wait 1
)");
    // Opens the same data folder again, so the saves of the first sitting are what the title's
    // button continues. The seed, 9, differs from the 4 the bots were given.
    const auto [secondStatus, secondOutput] =
        ReplayRunProgram(std::string(VEXALO_APP_PATH) + " --headless --seed 9 --data-dir " + played.string() +
                         " --script " + script.string() + " 2>&1");
    ASSERT_EQ(secondStatus, 0) << secondOutput;
    const std::vector<ReplayJson> lines = Lines(Saves(played) / Vexalo::RunJournal::FILE_NAME);
    std::size_t continued = 0;
    // Ends as the index of the last continue line, or 0 when there is none, which the check below
    // refuses.
    for (std::size_t i = 0; i < lines.size(); ++i) continued = lines[i]["type"] == "continue" ? i : continued;
    ASSERT_GT(continued, 0u);
    // At least two lines must follow: with the continue line at index 100, the journal needs 103
    // lines or more.
    EXPECT_GT(lines.size(), continued + 2) << "the second sitting's presses follow its continue line";

    const auto [status, output] = Replay(Saves(played) / Vexalo::RunJournal::FILE_NAME, m_folder.Path() / "again");
    ASSERT_EQ(status, 0) << output;
    // This run was left unfinished, so its history is not compared.
    ExpectSameRecords(played, m_folder.Path() / "again", false);
}

TEST_F(ReplayTest, AJournalThatCannotBePlayedFromItsStartToItsEndIsRefused) {
    // The smallest first line these cases need; each case then departs from a playable journal in
    // one way.
    const ReplayJson header = {{"type", "run"},
                               {"version", Vexalo::RunJournal::VERSION},
                               {"run", "r"},
                               {"seed", 1},
                               {"draws", 0},
                               {"character", 1},
                               {"profile", {{"UID", "p"}}},
                               {"settings", ReplayJson::object()}};
    const ReplayJson day = {{"type", "day"}, {"day", 1}, {"subs", 0}, {"money", 0}};
    ReplayJson fromContinue = header;
    fromContinue["from"] = "continue";
    struct Case {
        // The name serves as trace, journal file name and data folder, so it must be unique for
        // the cases to stay apart.
        const char* name;
        std::vector<ReplayJson> lines;
        const char* says;
    };
    // The expected text spells out 40000, so a change to MAX_LINES has to be made here too.
    const std::vector<Case> cases = {
        {"full", std::vector<ReplayJson>(Vexalo::RunJournal::MAX_LINES, day), "reached its bound of 40000 lines"},
        {"older", {fromContinue, day}, "begins in the middle of a run"},
        {"bare", {day}, "is not the journal of a run"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<ReplayJson> lines = c.lines;
        // The full journal gets a proper first line, so that its length is the only ground for
        // refusal and not the missing header the "bare" case is about.
        if (std::string(c.name) == "full") lines.front() = header;
        const std::filesystem::path journal = m_folder.Path() / (std::string(c.name) + ".jsonl");
        WriteLines(journal, lines);
        const auto [status, output] = Replay(journal, m_folder.Path() / c.name);
        EXPECT_EQ(status, 1);
        EXPECT_NE(output.find(c.says), std::string::npos) << output;
        // A refusal must come before any record is written, so the saves folder may not even
        // exist.
        EXPECT_FALSE(std::filesystem::exists(Saves(m_folder.Path() / c.name))) << "nothing is set up";
    }
}

// A page whose forward button passes its click on to the plus button, as a tutorial panel does.
class ActionsProbe : public Engine::Component {
    VEXALO_COMPONENT(ActionsProbe, Engine::Component)

public:
    // The first three handlers are empty because only their names matter: the tests look at which
    // handlers an action lists, not at what they do.
    void Hold() {}
    void Release() {}
    void Add() {}
    // Clicks the plus button from inside the forward button's own click. That nested click runs
    // ActionsProbe.Add but must not be told as a second action.
    void Forward() { Engine::World::Instance().Find("Page/Plus")->GetComponent<Engine::Button>()->OnPointerClick(); }
};

// These names are what the scene text below refers to, as in "ActionsProbe.Add"; renaming one
// means changing both.
VEXALO_DEFINE_COMPONENT(ActionsProbe, type.Handler("Hold", &ActionsProbe::Hold);
                        type.Handler("Release", &ActionsProbe::Release); type.Handler("Add", &ActionsProbe::Add);
                        type.Handler("Forward", &ActionsProbe::Forward))

class PlayerActionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Each object stands for one case: Plus can be held and clicked, Forward clicks another
        // button, Tint has a button with no handler, and the two Rows share a path. The list's
        // content is 400 high in a view of 100, so it has room to scroll.
        auto result = Engine::SceneLoader::LoadSceneText(R"({"objects": [
            {"name": "Page", "components": [{"type": "ActionsProbe"}], "children": [
                {"name": "Plus", "components": [
                    {"type": "Button", "onClick": [{"target": "Page", "handler": "ActionsProbe.Add"}]},
                    {"type": "EventTrigger",
                     "onPointerDown": [{"target": "Page", "handler": "ActionsProbe.Hold"}],
                     "onPointerUp": [{"target": "Page", "handler": "ActionsProbe.Release"}]}]},
                {"name": "Forward", "components": [
                    {"type": "Button", "onClick": [{"target": "Page", "handler": "ActionsProbe.Forward"}]}]},
                {"name": "Tint", "components": [{"type": "Button"}]},
                {"name": "List", "components": [
                    {"type": "RectTransform", "sizeDelta": [100, 100]},
                    {"type": "ScrollRect", "content": "Page/List/Content", "viewport": "Page/List", "vertical": true}],
                 "children": [{"name": "Content", "components": [{"type": "RectTransform", "sizeDelta": [100, 400]}],
                    "children": [{"name": "Row"}, {"name": "Row"}]}]}]}]})",
                                                         "Test");
        ASSERT_TRUE(result.Ok()) << Engine::FormatContentErrors(result.Errors);
        // Flattens each action into one line of kind, object path, handlers and movement, so a
        // whole sequence can be compared at once. The listener holds a pointer to this fixture and
        // must not be called after it is gone.
        Engine::PlayerActions::SetListener([this](const Engine::PlayerActions::Action& action) {
            std::string told = action.Kind;
            if (action.Object != nullptr) told += " " + action.Object->GetPath();
            for (const std::string& handler : action.Handlers) told += " " + handler;
            // A movement of zero is left out, so presses carry no "by". The casts drop fractions,
            // so the tests move by whole numbers: (5, 0) reads "by 5,0".
            if (action.Delta.x != 0.0f || action.Delta.y != 0.0f) {
                told += " by " + std::to_string(static_cast<int>(action.Delta.x)) + "," +
                        std::to_string(static_cast<int>(action.Delta.y));
            }
            m_told.push_back(told);
        });
    }
    void TearDown() override { Engine::ProcessState::TearDown(); }
    // The path must exist in the scene, as the result is dereferenced unchecked.
    static Engine::GameObject& At(const std::string& path) { return *Engine::World::Instance().Find(path); }

    std::vector<std::string> m_told;
};

TEST_F(PlayerActionsTest, PressesHoldsDragsAndScrollsAreToldWithTheirHandlersButNotWhatTheHandlersPress) {
    auto& plus = *At("Page/Plus").GetComponent<Engine::EventTrigger>();
    // From here until OnPointerUp the pointer's moves belong to the plus button and are told as
    // its drag.
    plus.OnPointerDown();
    Engine::Input::MovePointer({5.0f, 0.0f});
    // The second move goes through the other call, which takes a position and not a step. Read
    // after the first move, the position lowered by 3 must be told as 0,-3, not as the distance
    // from where the hold began.
    const Engine::Vector3 at = Engine::Input::MousePosition();
    Engine::Input::SetPointerPosition({at.x, at.y - 3.0f});
    plus.OnPointerUp();
    // The click is a separate call after the release, so it is told as a press of its own after
    // the "up".
    plus.GetComponent<Engine::Button>()->OnPointerClick();
    // Once let go, the pointer's moves are no drag.
    Engine::Input::MovePointer({7.0f, 0.0f});
    At("Page/Forward").GetComponent<Engine::Button>()->OnPointerClick();
    At("Page/Tint").GetComponent<Engine::Button>()->OnPointerClick();
    At("Page/List").GetComponent<Engine::ScrollRect>()->Scroll({0.0f, 40.0f});

    EXPECT_EQ(m_told, (std::vector<std::string>{
                          "down Page/Plus ActionsProbe.Hold",
                          "move Page/Plus by 5,0",
                          "move Page/Plus by 0,-3",
                          "up Page/Plus ActionsProbe.Release",
                          "press Page/Plus ActionsProbe.Add",
                          "press Page/Forward ActionsProbe.Forward",
                          "scroll Page/List by 0,40",
                      }))
        << "a click that calls nothing is no action, and the forwarded click belongs to the forward button's";
}

TEST_F(PlayerActionsTest, ObjectsSharingAPathAreToldApartByTheirPlaceInSceneOrder) {
    Engine::GameObject& list = At("Page/List/Content");
    // Both children are called Row, so their paths are the same and only their order tells them
    // apart.
    const std::vector<Engine::GameObject*> rows = list.GetChildren();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(Engine::PlayerActions::PlaceAtPath(*rows[0]), 0);
    EXPECT_EQ(Engine::PlayerActions::PlaceAtPath(*rows[1]), 1);
    EXPECT_EQ(Engine::PlayerActions::AtPath("Page/List/Content/Row", 1), rows[1]);
    // Places count from 0, so with two rows place 2 is one past the last and gives null, not the
    // nearest row.
    EXPECT_EQ(Engine::PlayerActions::AtPath("Page/List/Content/Row", 2), nullptr);
}

}  // namespace
