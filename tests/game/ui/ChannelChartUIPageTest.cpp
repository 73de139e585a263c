// The channel's chart and the history of ended runs, played through the driver on the real pages: the jump of an
// uploaded film is marked as that film, the best ended run of the character is drawn as a ghost, and the history
// page lists ended runs per character with the best first.
#include "game/ui/ChannelChartUIPage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/LineGraphic.h"
#include "engine/StringFormat.h"
#include "game/run/RunHistory.h"
#include "game/run/RunStory.h"
#include "game/ui/RunHistoryUIPage.h"
#include "tests/game/ui/RunPageTest.h"

namespace {

using Json = nlohmann::json;

// Plays the game by driver commands and compares what the pages show with the live run state or
// with runs written to the history file. The fixture's helpers pass days, finish a film, open the
// chart and write that file into the save folder. Order matters for ended runs: the file is
// written first and the page opened afterwards, since the pages are expected to show what it holds
// by then. Helpers that assert can only end themselves, so the tests call them inside
// ASSERT_NO_FATAL_FAILURE to stop as well.
const std::string CHART_PAGE_CARD = "Canvas/SafeArea/ChannelChartUIPage/Root/Card/";
const std::string HISTORY_PAGE_ROWS = "Canvas/SafeArea/RunHistoryUIPage/Root/Card/Rows/";

class ChannelChartUIPageTest : public VexaloTest::RunPageTest {
protected:
    // Gives the page object for what is not read from labels, such as its story and its ghost. The
    // pointer is dereferenced unchecked, so the page has to exist in the scene.
    static Vexalo::UI::ChannelChartUIPage& Chart() {
        return *OstrelGameCore::Interface::Manager::GetPage<Vexalo::UI::ChannelChartUIPage>();
    }
    // Either button may be out of reach at the time, and press-if passes over one that cannot be
    // pressed. Settle then clears the day's messages, which would otherwise cover the bars for the
    // next press.
    void NextDay() {
        Run("press-if DownUIPage.Button_TryGoNextDay");
        Run("press-if DownUIPage.Button_GoNextDay");
        Settle();
    }
    // Makes the day's film and plays on until it is finished.
    void MakeAFilmAndWaitForIt() {
        Run("press DownUIPage.Button_EnableFilmingUI");
        WaitUntilReachable("FilmingUIPage.Button_EnableConfirmUI");
        Run("press FilmingUIPage.Button_EnableConfirmUI");
        // The filming effect covers the bars while it plays, so time has to pass before a day can
        // be ended.
        Run("wait 3");
        Settle();
        ASSERT_EQ(Current().WaitingFilmDatas->size(), 1u);
        // Reading front() relies on the size asserted just before. The limit of 8 days keeps a
        // film that never finishes from looping forever; the assertion after the loop then reports
        // it.
        for (int day = 0; day < 8 && Current().WaitingFilmDatas->front().RemainingDays > 0; ++day) NextDay();
        ASSERT_EQ(Current().WaitingFilmDatas->front().RemainingDays, 0);
    }
    void OpenChartFromTheTopBar() {
        Run("press TopUIPage.Button_ShowChart");
        WaitUntilReachable(CHART_PAGE_CARD + "CloseButton");
        ASSERT_TRUE(PageShown<Vexalo::UI::ChannelChartUIPage>());
    }
    // The ghost line as drawn: its points when shown, none when hidden.
    std::size_t GhostPoints() {
        const auto& ghost = *At(CHART_PAGE_CARD + "SubsArea/GhostLine").GetComponent<Engine::LineGraphic>();
        // Activity is taken from the whole hierarchy, so a line under a hidden parent counts as
        // hidden too, and points still held by a hidden line are not counted.
        return ghost.GetGameObject().ActiveInHierarchy() ? ghost.GetPoints().size() : 0;
    }
    // The history file holding these runs.
    void WriteHistory(const Json& runs) {
        Engine::Testing::TemporaryFolder::WriteFile(SaveFolder() / Vexalo::RunHistory::FILE_NAME,
                                                    Json{{"version", 1}, {"runs", runs}}.dump());
    }
    // An ended run as the history file keeps it. Its curve is a list of [day, subscribers] pairs,
    // and the day count is the number of pairs, so a curve of two points reads as 2 days. The
    // fixed values return in the history row's texts; an empty challenge stands for a normal run.
    static Json EndedRun(const std::string& id, int character, int stages, int subs, const Json& curve,
                         const std::string& challenge = "") {
        return Json{{"run", id},
                    {"character", character},
                    {"stagesPassed", stages},
                    {"days", curve.size()},
                    {"subs", subs},
                    {"money", 100},
                    {"talentPoints", 12},
                    {"favorability", 30},
                    {"milestones", Json::array({"M101"})},
                    {"curve", curve},
                    {"challenge", challenge},
                    {"endedAt", "2026-12-20T09:30:00Z"}};
    }
};

TEST_F(ChannelChartUIPageTest, TheJumpOfAnUploadedFilmIsMarkedAsThatFilmAndTouchingItTellsTheCause) {
    StartRun();
    ASSERT_NO_FATAL_FAILURE(MakeAFilmAndWaitForIt());
    // Copied while the film still waits, because after the upload the test looks for it in the
    // other list.
    const std::string type = Current().WaitingFilmDatas->front().Type;
    Run("press DownUIPage.Button_EnableFilmStorage");
    WaitUntilReachable("FilmStorageUIPage.Button_Close");
    Run("press FilmObject.Upload");
    Run("wait 2");
    Settle();
    Run("press-if FilmStorageUIPage.Button_Close");
    NextDay();
    ASSERT_EQ(Current().UploadedFilmDatas->size(), 1u);
    // A reference into the run's list, so nothing below may pass a day or upload again.
    const auto& film = Current().UploadedFilmDatas->back();

    ASSERT_NO_FATAL_FAILURE(OpenChartFromTheTopBar());
    EXPECT_EQ(TextOn("ChannelChartUIPage", "/CauseText"), "點一下圖上的標記，看看訂閱大幅變動的原因");
    const auto& stage = Tuning().gameStages[0];
    // N0 groups the thousands and drops decimals, so a goal of 1500 would read 1,500.
    EXPECT_EQ(TextOn("ChannelChartUIPage", "/Goal0Label"),
              Engine::StringFormat::Format("第 {0} 天 {1:N0}", stage.day, stage.needSubs));
    EXPECT_EQ(GhostPoints(), 0u) << "no ended run yet, so no ghost";
    const auto& days = Chart().Story().Days;
    ASSERT_FALSE(days.empty());
    // The story's last day has to agree with the run as it stands now, not with an earlier day's
    // end.
    EXPECT_EQ(days.back().Subs, Current().Subs());
    EXPECT_EQ(days.back().Money, Current().Money());

    // The biggest jump of these days is the upload's: the first mark.
    const std::string words = "上傳《" + film.Title + "》（" + Vexalo::RunStory::FilmTypeName(type) + "，";
    int mark = -1;
    const auto& jumps = Chart().Story().Jumps;
    for (std::size_t i = 0; i < jumps.size(); ++i) {
        // The index in Jumps is also the number of the mark on the page. The last match wins, so a
        // result of 0 also proves that no later mark names this film, while -1 means that none
        // does.
        if (jumps[i].Words.starts_with(words)) mark = static_cast<int>(i);
    }
    ASSERT_EQ(mark, 0) << "the upload is the biggest jump";
    EXPECT_EQ(TextOn("ChannelChartUIPage", "/Mark0/Label"), "+" + Engine::StringFormat::Grouped(film.SubCount));
    Run("press " + CHART_PAGE_CARD + "SubsArea/Mark0");
    const std::string cause = TextOn("ChannelChartUIPage", "/CauseText");
    // The day number and the words after the film type are left open; only the start, the film's
    // part and the gain at the end are fixed.
    EXPECT_TRUE(cause.starts_with("第 ")) << cause;
    EXPECT_NE(cause.find(words), std::string::npos) << cause;
    EXPECT_TRUE(cause.ends_with("）+" + Engine::StringFormat::Grouped(film.SubCount) + " 訂閱")) << cause;

    Run("press ChannelChartUIPage.Button_Close");
    EXPECT_FALSE(PageShown<Vexalo::UI::ChannelChartUIPage>());
}

TEST_F(ChannelChartUIPageTest, TheBestEndedRunOfTheSameCharacterIsDrawnAsAGhostAndNoOtherIs) {
    StartRun();
    const int character = Current().Character;
    NextDay();
    NextDay();
    struct Case {
        const char* what;
        Json runs;
        std::size_t ghostPoints;
    };
    const Json curve = Json::array({{1, 100}, {2, 400}, {3, 900}, {4, 1500}});
    // The other character's run beats both later ones in stages and subscribers, yet must give no
    // ghost, so the character is matched before the best is chosen. In the second case "c" leads
    // "b" on both counts, and their curves of 4 and 2 points tell by length which one was drawn.
    const std::vector<Case> cases = {
        {"another character's run", Json::array({EndedRun("a", character + 1, 3, 90000, curve)}), 0},
        {"the character's runs: the best is drawn",
         Json::array({EndedRun("b", character, 0, 200, Json::array({{1, 100}, {2, 200}})),
                      EndedRun("c", character, 1, 1500, curve)}),
         curve.size()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Rewritten while the run goes on: the second case passes only if opening the chart again
        // picks up the new file.
        WriteHistory(c.runs);
        ASSERT_NO_FATAL_FAILURE(OpenChartFromTheTopBar());
        EXPECT_EQ(GhostPoints(), c.ghostPoints);
        EXPECT_EQ(Shown(CHART_PAGE_CARD + "Legend/GhostLegend"), c.ghostPoints > 0);
        if (c.ghostPoints > 0) {
            EXPECT_EQ(Chart().Ghost().RunId, "c");
        }
        Run("press ChannelChartUIPage.Button_Close");
    }
}

TEST_F(ChannelChartUIPageTest, AnEndedRunIsListedBestFirstAndIsNotItsOwnGhost) {
    StartRun();
    const int character = Current().Character;
    // Each round presses whatever happens to be up, as messages and the goals page can come
    // between days. After 40 rounds it gives up, and the assertion below tells that apart from a
    // run that ended.
    for (int guard = 0; guard < 40 && !PageShown<Vexalo::UI::EndUIPage>(); ++guard) {
        Run("press-if DownUIPage.Button_TryGoNextDay");
        Run("press-if DownUIPage.Button_GoNextDay");
        Run("wait 1");
        Run("press-if CommonConfirmWindow.Confirm");
        Run("press-if ShortTermGoalsUIPage.Button_Close");
    }
    ASSERT_TRUE(PageShown<Vexalo::UI::EndUIPage>()) << "the first goal is missed and the run ends";
    WaitUntilReachable("EndUIPage.Button_ShowChart");
    Run("press EndUIPage.Button_ShowChart");
    WaitUntilReachable(CHART_PAGE_CARD + "CloseButton");
    ASSERT_TRUE(PageShown<Vexalo::UI::ChannelChartUIPage>());
    EXPECT_EQ(GhostPoints(), 0u) << "the run just ended is in the history, but it is no ghost of itself";
    // Kept now, while the chart shows the run just ended; the history row and the reopened chart
    // are compared with them later.
    const int days = Chart().Story().LastDay();
    const int subs = Chart().Story().Days.back().Subs;
    Run("press ChannelChartUIPage.Button_Close");
    Settle();

    // Before it, older runs: one that passed a stage, one that passed none with fewer subscribers, one of the
    // daily challenge, and another character's.
    const Json ended = Run("dump history")["history"]["runs"];
    ASSERT_EQ(ended.size(), 1u);
    // The new file takes the place of the old one, so the real run is put back as the last entry.
    // Stages rank before subscribers: "passed" has 1 stage, then among those with 0 come "daily"
    // with subs + 1, the real run with subs, and "fewer" with 1. The file's order differs from
    // this, so the page has to sort.
    WriteHistory(
        Json::array({EndedRun("passed", character, 1, 5000, Json::array({{1, 100}, {2, 5000}})),
                     EndedRun("fewer", character, 0, 1, Json::array({{1, 100}, {2, 1}})),
                     EndedRun("daily", character, 0, subs + 1, Json::array({{1, 100}, {2, subs + 1}}), "2026-12-25"),
                     EndedRun("other", character + 1, 4, 100000, Json::array({{1, 100}, {2, 100000}})), ended[0]}));

    Run("press StartGameUIPage.Button_ShowHistory");
    WaitUntilReachable("RunHistoryUIPage.Button_Close");
    const auto& page = *OstrelGameCore::Interface::Manager::GetPage<Vexalo::UI::RunHistoryUIPage>();
    EXPECT_EQ(page.Character(), character) << "the character of the run ended last";
    // Five runs are in the file, but the other character's is not counted.
    EXPECT_EQ(TextOn("RunHistoryUIPage", "/Count"), "共 4 輪");
    // Reads the label at the time of the call, so it also serves after the page has switched
    // character.
    auto row = [&](int i, const char* field) {
        return TextOn("RunHistoryUIPage", "/Row" + std::to_string(i) + "/" + field);
    };
    EXPECT_EQ(row(0, "Stages"), "通過 1 關・2 天");
    EXPECT_EQ(row(1, "Subs"), Engine::StringFormat::Format("訂閱 {0:N0}", subs + 1));
    EXPECT_EQ(row(1, "Challenge/Text"), "每日挑戰 2026-12-25");
    EXPECT_EQ(row(2, "Stages"), Engine::StringFormat::Format("通過 0 關・{0} 天", days));
    EXPECT_EQ(row(2, "Subs"), Engine::StringFormat::Format("訂閱 {0:N0}", subs));
    EXPECT_EQ(row(2, "Challenge/Text"), "-") << "a normal run is no challenge";
    EXPECT_EQ(row(3, "Subs"), "訂閱 1");
    // From EndedRun's fixed values: 12 talent points, 30 favorability and one milestone.
    EXPECT_EQ(row(0, "Earned"), "天賦點 +12　好感度 +30　里程碑 1 個");
    EXPECT_EQ(row(0, "Date"), "2026/12/20 09:30");
    // Four runs fill Row0 to Row3, so the next row has to be hidden.
    EXPECT_FALSE(Shown(HISTORY_PAGE_ROWS + "Row4"));

    Run("press RunHistoryUIPage.Button_NextCharacter");
    EXPECT_EQ(TextOn("RunHistoryUIPage", "/Count"), "共 1 輪");
    EXPECT_EQ(row(0, "Subs"), "訂閱 100,000");
    // Back to the first character, so that Row2 is the real run again.
    Run("press RunHistoryUIPage.Button_PreviousCharacter");

    // A row opens its run's chart, over the history, with the best other run as its ghost.
    Run("press " + HISTORY_PAGE_ROWS + "Row2");
    WaitUntilReachable(CHART_PAGE_CARD + "CloseButton");
    EXPECT_EQ(Chart().Story().LastDay(), days);
    // The same run had no ghost when it was alone in the history; now the best of the others is
    // found.
    EXPECT_EQ(Chart().Ghost().RunId, "passed");
    EXPECT_TRUE(Shown(CHART_PAGE_CARD + "MoneyArea/NoMoneyNote")) << "the history keeps no money per day";
    Run("press ChannelChartUIPage.Button_Close");
    EXPECT_TRUE(PageShown<Vexalo::UI::RunHistoryUIPage>());
    Run("press RunHistoryUIPage.Button_Close");
    EXPECT_FALSE(PageShown<Vexalo::UI::RunHistoryUIPage>());
}

}  // namespace
