// The channel's story and the run history, played through the driver: what the journal records of a run's first
// days and its causes, that it is kept across a restart and read back whole after a kill, and what an ended run
// leaves in the history.
#include "game/run/RunJournal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Settings.h"
#include "game/film/BreakingNewsManager.h"
#include "game/run/EndGameManager.h"
#include "tests/game/run/JournalStanding.h"
#include "tests/game/ui/RunPageTest.h"

namespace {

using Json = nlohmann::json;

// A count as the top bar writes it: with thousands separators.
std::string Thousands(int value) {
    // The sign is set aside before grouping, or -123456 would become "-,123,456".
    std::string digits = std::to_string(value < 0 ? -value : value);
    // Works from the right, so an inserted comma does not shift the places still to come. 1234567
    // gets commas at 4 and then 1, giving 1,234,567; 123 starts at 0 and gets none.
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) digits.insert(static_cast<std::size_t>(i), ",");
    return value < 0 ? "-" + digits : digits;
}

// Tests play a run through the driver and then hold its journal against three things: the run in
// memory, the top bar's texts and the files in the save folder. Folding the lines gives the day
// and amounts they lead to, which must be the ones the game shows.
class RunJournalTest : public VexaloTest::RunPageTest {
protected:
    using Standing = VexaloTest::JournalStanding;
    // Folding also checks: a change whose amount before does not follow from the line before it
    // fails the test that called this.
    static Standing Fold(const Json& lines) { return Standing::Of(lines); }
    Json Journal() { return Run("dump journal")["journal"]["lines"]; }
    std::filesystem::path JournalFile() const { return SaveFolder() / Vexalo::RunJournal::FILE_NAME; }
    std::filesystem::path HistoryFile() const { return SaveFolder() / "RunHistory.json"; }

    // The journal agrees with the run and with what the top bar shows.
    void ExpectJournalMatchesTheBar() {
        const Standing at = Fold(Journal());
        EXPECT_EQ(at.day, Current().Days());
        EXPECT_EQ(TextOn("TopUIPage", "/Money/Text"), Thousands(at.money));
        EXPECT_EQ(TextOn("TopUIPage", "/TotalSubs/Text"), "訂閱 " + Thousands(at.subs));
        // The bar counts down to the first goal, so this holds only during the first stage. With
        // that goal on day 30, day 3 would show 27 days left.
        EXPECT_EQ(TextOn("TopUIPage", "/Days/Text"),
                  "剩 " + std::to_string(Tuning().gameStages[0].day - at.day) + " 天");
    }
    // Both presses are optional, so this can also be called when a button is not there to press,
    // as when the run has just ended.
    void NextDay() {
        Run("press-if DownUIPage.Button_TryGoNextDay");
        Run("press-if DownUIPage.Button_GoNextDay");  // when quota is left the bar asks first
        Settle();
    }
    // The journal's lines whose fields include all of `fields`.
    static std::vector<Json> Where(const Json& lines, const Json& fields) {
        std::vector<Json> found;
        for (const Json& line : lines) {
            bool all = true;
            // contains() must come first: reading a missing key of a const JSON object is
            // undefined. A line without the field is passed over, and empty `fields` would match
            // every line.
            for (const auto& [key, value] : fields.items()) all = all && line.contains(key) && line[key] == value;
            if (all) found.push_back(line);
        }
        return found;
    }
};

// Plays one film from shooting to upload and checks the journal against the bar after each step.
// The lines are read once at the end, when each kind of change has had its chance to be written.
TEST_F(RunJournalTest, AFilmMadeAndUploadedIsToldWithItsTypeAndNewsBesideTheDaysPay) {
    StartRun();
    const int character = Current().Character;
    Run("press DownUIPage.Button_EnableFilmingUI");
    WaitUntilReachable("FilmingUIPage.Button_EnableConfirmUI");
    // Read with the filming page open but not confirmed, so it is the amount just before the film
    // is paid for.
    const int moneyBefore = Current().Money();
    Run("press FilmingUIPage.Button_EnableConfirmUI");
    Run("wait 3");
    Settle();
    ASSERT_EQ(Current().WaitingFilmDatas->size(), 1u);
    const std::string type = Current().WaitingFilmDatas->front().Type;
    ExpectJournalMatchesTheBar();

    // Days pass until the film can be uploaded, eight at most, so a film that never becomes ready
    // cannot loop without end.
    for (int day = 0; day < 8 && Current().WaitingFilmDatas->front().RemainingDays > 0; ++day) {
        NextDay();
        ExpectJournalMatchesTheBar();
    }
    Run("press DownUIPage.Button_EnableFilmStorage");
    WaitUntilReachable("FilmStorageUIPage.Button_Close");
    Run("press FilmObject.Upload");
    Run("wait 2");
    Settle();
    ASSERT_EQ(Current().UploadedFilmDatas->size(), 1u);
    ExpectJournalMatchesTheBar();

    const Json lines = Journal();
    ASSERT_FALSE(lines.empty());
    // A copy, because the profile and settings are erased below to compare what remains exactly.
    Json header = lines[0];
    // The profile and settings the run began with, for replaying it: the profile as it was saved then.
    EXPECT_EQ(header["profile"]["UID"], Player()->UID);
    // The header's profile dates from before the run was marked as being played.
    EXPECT_EQ(header["profile"]["IsPlaying"], false);
    EXPECT_TRUE(header["settings"].is_object());
    header.erase("profile");
    header.erase("settings");
    // Whole objects are compared, so a field added to the header fails here too. The run's name
    // and its draws are compared with themselves, as they have no value known beforehand.
    EXPECT_EQ(header, (Json{{"type", "run"},
                            {"version", Vexalo::RunJournal::VERSION},
                            {"run", lines[0]["run"]},
                            {"seed", 7},
                            {"draws", lines[0]["draws"]},
                            {"character", character}}));
    EXPECT_EQ(Where(lines, {{"type", "run"}}).size(), 1u);
    EXPECT_EQ(Where(lines, {{"cause", "newRun"}}).size(), 2u) << "the starting money and subscribers";

    // The film's type and the amount are part of the match, so one film must give exactly one
    // money line for its shooting.
    const std::vector<Json> filming = Where(lines, {{"cause", "filming"}, {"film", type}, {"what", "money"}});
    ASSERT_EQ(filming.size(), 1u);
    EXPECT_EQ(filming[0]["before"], moneyBefore);
    EXPECT_LT(filming[0]["after"].get<int>(), moneyBefore);
    EXPECT_FALSE(Where(lines, {{"cause", "dayPay"}, {"what", "money"}}).empty());

    const std::vector<Json> upload = Where(lines, {{"cause", "upload"}, {"what", "subs"}});
    ASSERT_EQ(upload.size(), 1u);
    EXPECT_EQ(upload[0]["film"], type);
    EXPECT_EQ(upload[0]["id"], Current().UploadedFilmDatas->back().Title);
    // The step recorded in the journal must be the same number of subscribers the film itself
    // keeps.
    EXPECT_EQ(upload[0]["after"].get<int>() - upload[0]["before"].get<int>(),
              Current().UploadedFilmDatas->back().SubCount);
    // Stays -1 when no current news is of the film's type, and the journal must then hold -1 as
    // well.
    int news = -1;
    for (const auto& n : Vexalo::Manager::BreakingNewsManager::Instance().CurrentNews().newses) {
        if (n->Type == type) news = n->ID;
    }
    EXPECT_EQ(upload[0]["news"], news) << "the news of the film's type that day";
    EXPECT_TRUE(Where(lines, {{"cause", "other"}}).empty()) << "every change has its cause";
    // One day line for each day played, from the first.
    EXPECT_EQ(Where(lines, {{"type", "day"}}).size(), static_cast<std::size_t>(Current().Days()));
}

// A half line is written at the journal's end before the restart. Continuing must drop it, keep
// all the lines before it and go on in the same file.
TEST_F(RunJournalTest, AContinuedRunAppendsToItsJournalAfterCuttingALineTornByAKill) {
    StartRun();
    NextDay();
    const Json before = Journal();
    // The process was killed halfway through a line.
    std::ofstream(JournalFile(), std::ios::app | std::ios::binary) << R"({"type":"change","day":2,"wh)";
    // The stream above was a temporary, closed at the end of its statement, so the half line is on
    // disk by now.
    Restart();
    Run("press StartGameUIPage.Button_StartGame");
    Settle();
    NextDay();

    const Json after = Journal();
    // One line more would be the continue line alone; the day played after it must add others.
    ASSERT_GT(after.size(), before.size() + 1);
    for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(after[i], before[i]) << "line " << i;
    EXPECT_EQ(after[before.size()]["type"], "continue");
    // One day was passed before the restart, so the run is taken up on day 2.
    EXPECT_EQ(after[before.size()]["day"], 2);
    EXPECT_EQ(Where(after, {{"type", "run"}}).size(), 1u) << "the same journal, not a new one";
    std::size_t newlines = 0;
    const std::string text = ReadFile(JournalFile());
    for (char c : text) newlines += c == '\n' ? 1 : 0;
    // Had the half line stayed, the next line would have been joined to it and could not be read,
    // leaving more newlines than lines.
    EXPECT_EQ(newlines, after.size()) << "the torn line is gone from the file";
    ExpectJournalMatchesTheBar();
}

// Stands for a kill at any moment of writing: the journal is cut at every length, from empty to
// whole, and read each time.
TEST_F(RunJournalTest, AJournalCutAtAnyByteReadsBackAsAPrefix) {
    StartRun();
    NextDay();
    NextDay();
    const std::string text = ReadFile(JournalFile());
    const auto whole = Vexalo::RunJournal::ReadLines(text);
    ASSERT_EQ(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')), whole.size());
    ASSERT_GE(whole.size(), 6u);
    std::size_t complete = 0;
    for (std::size_t cut = 0; cut <= text.size(); ++cut) {
        // A line counts once its newline is inside the cut. For two lines of "{}", a cut at 2
        // gives none although the JSON is complete, a cut at 3 gives one and a cut at 6 gives
        // both.
        if (cut > 0 && text[cut - 1] == '\n') ++complete;
        const auto read = Vexalo::RunJournal::ReadLines(text.substr(0, cut));
        // ASSERT, so a failure stops at the first bad cut instead of repeating for each later one.
        ASSERT_EQ(read.size(), complete) << "cut at byte " << cut;
        for (std::size_t i = 0; i < read.size(); ++i) ASSERT_EQ(read[i], whole[i]) << "cut at byte " << cut;
    }
}

// Fills the journal up to its cap and 25 changes beyond, then ends the day. The changes past the
// cap must come back as a single sum line that loses none of the money.
TEST_F(RunJournalTest, PastItsCapOfSingleChangesAJournalSumsEachDaysChanges) {
    StartRun();
    const int lines = static_cast<int>(Where(Journal(), {{"type", "change"}}).size());
    // Each change is one line until the cap; the day's pay of the next day is then summed with the rest.
    const int over = 25;
    // The lines already written count towards the cap. With a cap of 100 and 2 lines there, 123
    // changes are made: 98 get their own line and 25 go into the sum.
    const int changes = Vexalo::RunJournal::MAX_CHANGE_LINES - lines + over;
    const int money = Current().Money();
    // One at a time, since each call is a change of its own.
    for (int i = 0; i < changes; ++i) Current().SetMoney(Current().Money() + 1);
    NextDay();
    const Json journal = Journal();
    EXPECT_EQ(Where(journal, {{"type", "change"}}).size(),
              static_cast<std::size_t>(Vexalo::RunJournal::MAX_CHANGE_LINES));
    const std::vector<Json> sums = Where(journal, {{"type", "sum"}});
    ASSERT_EQ(sums.size(), 1u);
    EXPECT_EQ(sums[0]["day"], 1);
    EXPECT_EQ(sums[0]["changes"].get<int>(), over + 1) << "the last changes and the day's pay";
    // The presses of the next day come after its day line.
    Json last;
    // Ends on the last line that is not a press, which must be the new day's: the sum of the old
    // day is written before it.
    for (const Json& line : journal) {
        if (line["type"] != "action") last = line;
    }
    EXPECT_EQ(last["type"], "day");
    EXPECT_EQ(last["money"], Current().Money());
    // Of the whole gain, changes - over steps of 1 have their own lines, so the sum must hold the
    // rest: 25 and the day's pay.
    EXPECT_EQ(sums[0]["money"].get<int>(), Current().Money() - money - (changes - over)) << "the sum of what it holds";
}

// No film is made, so the run misses its first goal and ends. Its entry is checked against the
// journal, the tuning and the profile, and the history file that was already there, cut off in the
// middle, must be moved aside unchanged.
TEST_F(RunJournalTest, ARunPlayedToItsEndAddsOneHistoryEntryAndADamagedHistoryIsKeptAside) {
    // No run has been started yet, so the folder may not be there to write into.
    std::filesystem::create_directories(SaveFolder());
    Engine::Testing::TemporaryFolder::WriteFile(HistoryFile(), R"({"version":1,"runs":[{"run":)");
    Engine::Settings::SetInt("FirstPlay", 1);  // no first-play gift among the talent points
    const int pointsBefore = Player()->TalentPoint;
    StartRun();
    const int character = Current().Character;
    // Listens before the days are played, so the error about the damaged history is caught when
    // the run ends.
    Engine::LogCapture log;
    // Forty days is only a limit; the ASSERT below tells a run that ended from one that ran out of
    // tries.
    for (int guard = 0; guard < 40 && Game().CurrentGame() != nullptr; ++guard) NextDay();
    ASSERT_EQ(Game().CurrentGame(), nullptr) << "the first goal is missed and the run ends";
    // The journal stays after the run for its chart: where the run ended.
    const Standing end = Fold(Journal());
    // The run is no longer in memory, so its last day and subscribers are taken from the journal.
    const int days = end.day;
    const int subs = end.subs;
    EXPECT_TRUE(log.Contains("cannot be read; kept as", Engine::LogLevel::Error));

    bool keptAside = false;
    for (const auto& entry : std::filesystem::directory_iterator(SaveFolder())) {
        const std::string name = entry.path().filename().string();
        // Only the start of the name is fixed, so the folder is searched for it.
        if (name.starts_with("RunHistory.json.broken-")) {
            keptAside = ReadFile(entry.path()) == R"({"version":1,"runs":[{"run":)";
        }
    }
    EXPECT_TRUE(keptAside) << "the damaged history is kept beside the new one";

    const Json history = Run("dump history")["history"];
    ASSERT_EQ(history["runs"].size(), 1u);
    const Json& run = history["runs"][0];
    const auto awards = Vexalo::Manager::EndGameManager::CalculateAwards(days, subs);
    EXPECT_EQ(run["character"], character);
    EXPECT_EQ(run["stagesPassed"], 0);
    EXPECT_EQ(run["days"], Tuning().gameStages[0].day);
    EXPECT_EQ(run["days"], days);
    EXPECT_EQ(run["subs"], subs);
    // Measured on the profile across the whole run, so the entry must name the points the player
    // really got.
    EXPECT_EQ(run["talentPoints"], Player()->TalentPoint - pointsBefore);
    EXPECT_EQ(run["favorability"], awards.Favorability * 2);
    EXPECT_EQ(run["milestones"], Json::array());
    EXPECT_EQ(run["challenge"], "");
    EXPECT_FALSE(run["run"].get<std::string>().empty());
    const Json& curve = run["curve"];
    // Points are pairs of day and subscribers, starting at day 1, so a run of 5 days has 5 points
    // and the last is [5, subs].
    ASSERT_EQ(curve.size(), static_cast<std::size_t>(days)) << "one point a day";
    EXPECT_EQ(curve.front(), Json::array({1, Tuning().initSubCount}));
    EXPECT_EQ(curve.back(), Json::array({days, subs}));
}

}  // namespace
