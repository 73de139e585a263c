// A run the bot tool played is replayed from its journal into an empty data folder and writes the same records
// byte for byte; a journal that cannot be played to its end, or whose action has lost its button, is refused
// naming why and where.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "game/run/RunJournal.h"
#include "tests/engine/TemporaryFolder.h"

namespace {

using ReplayJson = nlohmann::ordered_json;

std::string ReplayReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A program's exit status and what it printed (standard error too, when asked).
std::pair<int, std::string> ReplayRunProgram(const std::string& command) {
    FILE* pipe = popen(command.c_str(), "r");
    std::string output;
    std::array<char, 4096> buffer{};
    while (pipe != nullptr && fgets(buffer.data(), buffer.size(), pipe) != nullptr) output += buffer.data();
    const int status = pipe != nullptr ? pclose(pipe) : -1;
    return {WEXITSTATUS(status), output};
}

class ReplayTest : public ::testing::Test {
protected:
    // The bot tool plays one seeded run of each strategy and keeps their data folders.
    void PlayBots(const std::string& strategies) {
        const std::string command = std::string(VEXALO_BOTS_PATH) + " --runs 1 --characters 1 --seed 4 --strategies " +
                                    strategies + " --temp " + m_folder.Path().string() + " --keep " + Kept().string() +
                                    " --csv " + (m_folder.Path() / "bots.csv").string() + " 2>&1";
        const auto [status, output] = ReplayRunProgram(command);
        ASSERT_EQ(status, 0) << output;
    }
    std::filesystem::path Kept() const { return m_folder.Path() / "kept"; }
    static std::filesystem::path Saves(const std::filesystem::path& data) { return data / "Resources/Datas/NEW"; }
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
    static void WriteLines(const std::filesystem::path& file, const std::vector<ReplayJson>& lines) {
        std::string text;
        for (const ReplayJson& line : lines) text += line.dump() + "\n";
        Engine::Testing::TemporaryFolder::WriteFile(file, text);
    }
    static void ExpectSameRecords(const std::filesystem::path& played, const std::filesystem::path& replayed) {
        for (const char* file : {"GameData.txt", "PlayerData.txt", "RunHistory.json", Vexalo::RunJournal::FILE_NAME}) {
            SCOPED_TRACE(file);
            const std::string before = ReplayReadFile(Saves(played) / file);
            ASSERT_FALSE(before.empty());
            EXPECT_TRUE(before == ReplayReadFile(Saves(replayed) / file)) << "the replay wrote another " << file;
        }
    }

    Engine::Testing::TemporaryFolder m_folder;
};

TEST_F(ReplayTest, BotRunsReplayedIntoEmptyFoldersWriteTheSameRecordsByteForByte) {
    PlayBots("greedy,random");
    // The greedy bot drags the budget slider and holds films; both runs go to their end and back to the title.
    const std::vector<ReplayJson> greedy = Lines(BotJournal("greedy"));
    int drags = 0;
    for (const ReplayJson& line : greedy) drags += line.value("act", "") == "move" ? 1 : 0;
    EXPECT_GT(drags, 0);
    EXPECT_EQ(greedy.back()["type"], "end");

    const auto [status, output] = Replay(BotJournal("greedy"), m_folder.Path() / "greedy");
    ASSERT_EQ(status, 0) << output;
    EXPECT_NE(output.find(R"("same":true)"), std::string::npos) << output;
    ExpectSameRecords(Kept() / "greedy-1-0", m_folder.Path() / "greedy");

    // The driver's replay, from a session on a data folder of its own, plays into the folder it is given.
    const std::filesystem::path script = m_folder.Path() / "replay.txt";
    Engine::Testing::TemporaryFolder::WriteFile(
        script,
        "replay " + BotJournal("random").string() + " " + (m_folder.Path() / "random").string() + "\ndump run Days\n");
    const auto [driverStatus, driverOutput] = ReplayRunProgram(
        std::string(VEXALO_APP_PATH) + " --headless --data-dir " + (m_folder.Path() / "session").string() +
        " --script " + script.string() + " 2>&1");
    ASSERT_EQ(driverStatus, 0) << driverOutput;
    EXPECT_NE(driverOutput.find(R"("command":"replay")"), std::string::npos) << driverOutput;
    ExpectSameRecords(Kept() / "random-1-0", m_folder.Path() / "random");
}

TEST_F(ReplayTest, AnActionWhoseButtonIsGoneFailsNamingItsLine) {
    PlayBots("greedy");
    std::vector<ReplayJson> lines = Lines(BotJournal("greedy"));
    std::size_t changed = 0;
    for (std::size_t i = lines.size() / 2; i < lines.size(); ++i) {
        if (lines[i]["type"] == "action" && lines[i]["act"] == "press") {
            lines[i]["object"] = "Canvas/SafeArea/DownUIPage/Root/Bar/GoneButton";
            changed = i;
            break;
        }
    }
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
    cut += 30;
    const std::filesystem::path journal = m_folder.Path() / "torn.jsonl";
    Engine::Testing::TemporaryFolder::WriteFile(journal, text.substr(0, cut));
    int actions = 0;
    for (const ReplayJson& line : Lines(journal)) actions += line["type"] == "action" ? 1 : 0;

    const auto [status, output] = Replay(journal, m_folder.Path() / "replayed");
    ASSERT_EQ(status, 0) << output;
    EXPECT_NE(output.find(R"("actions":)" + std::to_string(actions) + ","), std::string::npos) << output;
    // The replay's journal begins with every whole line of the torn one.
    const std::string replayed = ReplayReadFile(Saves(m_folder.Path() / "replayed") / Vexalo::RunJournal::FILE_NAME);
    const std::string whole = text.substr(0, text.rfind('\n', cut) + 1);
    EXPECT_EQ(replayed.substr(0, whole.size()), whole);
}

TEST_F(ReplayTest, AJournalThatCannotBePlayedFromItsStartToItsEndIsRefused) {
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
        const char* name;
        std::vector<ReplayJson> lines;
        const char* says;
    };
    const std::vector<Case> cases = {
        {"full", std::vector<ReplayJson>(Vexalo::RunJournal::MAX_LINES, day), "reached its bound of 40000 lines"},
        {"older", {fromContinue, day}, "begins in the middle of a run"},
        {"bare", {day}, "is not the journal of a run"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<ReplayJson> lines = c.lines;
        if (std::string(c.name) == "full") lines.front() = header;
        const std::filesystem::path journal = m_folder.Path() / (std::string(c.name) + ".jsonl");
        WriteLines(journal, lines);
        const auto [status, output] = Replay(journal, m_folder.Path() / c.name);
        EXPECT_EQ(status, 1);
        EXPECT_NE(output.find(c.says), std::string::npos) << output;
        EXPECT_FALSE(std::filesystem::exists(Saves(m_folder.Path() / c.name))) << "nothing is set up";
    }
}

}  // namespace
