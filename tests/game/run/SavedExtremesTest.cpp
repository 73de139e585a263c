// Saves holding numbers at the ends of the 32-bit range, as a damaged or edited file may: the game reads each
// within what it computes with and plays on, the suite's UBSan build stopping the test at any overflow.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/JsonSerializer.h"
#include "engine/Log.h"
#include "game/data/RecordLimits.h"
#include "tests/engine/TemporaryFolder.h"
#include "tests/game/run/RunSceneTest.h"

namespace {

using Engine::Testing::TemporaryFolder;
using Vexalo::Data::GameData;

class SavedExtremesTest : public VexaloTest::RunSceneTest {
protected:
    // A run as a player leaves it on day 3 of 小雪's run, with a film waiting and one uploaded.
    static nlohmann::ordered_json SavedRun() {
        GameData game;
        game.Character = 1;
        game.SetDays(3);
        game.SetSubs(800);
        game.SetMoney(5000);
        game.SetFilmQuota(3);
        game.Milestone.emplace();
        game.WaitingFilmDatas.emplace(1);
        game.WaitingFilmDatas->front().Title = "街頭小吃";
        game.WaitingFilmDatas->front().Type = "美食探店";
        game.WaitingFilmDatas->front().RemainingDays = 1;
        game.WaitingFilmDatas->front().OriginalSubCount = 40;
        game.WaitingFilmDatas->front().CurrentSubCount = 40;
        game.UploadedFilmDatas.emplace(1);
        game.UploadedFilmDatas->front().Type = "美食探店";
        game.UploadedFilmDatas->front().SubCount = 30;
        return OstrelGameCore::Static::JsonSerializer::ToJson(game);
    }

    // Plays what the player would once a run is continued: films once and ends two days.
    void ContinueAndPlayTwoDays() {
        Settle();
        if (Game().CurrentGame() == nullptr) return;
        Run("press-if DownUIPage.Button_EnableFilmingUI");
        WaitUntilReachable("FilmingUIPage.Button_EnableConfirmUI");
        Run("press-if FilmingUIPage.Button_EnableConfirmUI");
        Settle();
        for (int day = 0; day < 2 && Game().CurrentGame() != nullptr; ++day) {
            Run("press-if DownUIPage.Button_TryGoNextDay");
            Run("press-if DownUIPage.Button_GoNextDay");
            Settle();
        }
    }
};

// Broke: Days, UploadDaysAgo, TempAddCurrentStageEndDay and Money near the 32-bit limits overflowed in the day
// step, the stage check and the filming page's cost.
TEST_F(SavedExtremesTest, ARunOrProfileSavedWithNumbersAtEitherEndOfTheIntRangeIsPlayedWithoutOverflow) {
    // Numbers that end the run at once (the day, the stage's extra days) have runs of their own.
    const std::vector<std::vector<std::string>> runs{
        {"/Money", "/Subs", "/FilmQuota", "/Loyalty", "/UploadDaysAgo", "/ContinuousUploadDays",
         "/SelectedFilmBudgetLimitItemIndex", "/MailEventID", "/WaitingFilmDatas/0/RemainingDays",
         "/WaitingFilmDatas/0/OriginalSubCount", "/WaitingFilmDatas/0/CurrentSubCount",
         "/UploadedFilmDatas/0/SubCount"},
        {"/Days"},
        {"/TempAddCurrentStageEndDay"},
        {"/TempAddCurrentStageEndDay", "/TempAddStageIndex"},
    };
    const std::vector<std::string> profileNumbers{"/TalentPoint", "/CharacterDatas/0/Level",
                                                  "/CharacterDatas/0/Favorability"};
    const nlohmann::ordered_json profile = nlohmann::ordered_json::parse(ReadFile(ProfileFile()));
    // What the game holds at a pointer is within the range it computes with; the indices and ids are only
    // looked up, each checked against what it indexes, and are held as saved.
    const auto expectWithinRange = [](const nlohmann::ordered_json& record, const std::string& pointer) {
        if (pointer == "/SelectedFilmBudgetLimitItemIndex" || pointer == "/MailEventID" ||
            pointer == "/TempAddStageIndex") {
            return;
        }
        const long long held = record.at(nlohmann::ordered_json::json_pointer(pointer)).get<long long>();
        EXPECT_LE(std::llabs(held), Vexalo::Data::RecordLimits::AMOUNT) << pointer << " is held as " << held;
    };
    for (const long long extreme : {static_cast<long long>(INT_MAX), static_cast<long long>(INT_MIN)}) {
        SCOPED_TRACE(extreme);
        // A test that plays nonsense numbers expects the game's complaints about them (a level below 1).
        Engine::LogCapture log;
        nlohmann::ordered_json player = profile;
        for (const std::string& pointer : profileNumbers) {
            player[nlohmann::ordered_json::json_pointer(pointer)] = extreme;
        }
        TemporaryFolder::WriteFile(ProfileFile(), player.dump());
        Restart();
        const nlohmann::ordered_json held = OstrelGameCore::Static::JsonSerializer::ToJson(*Player());
        for (const std::string& pointer : profileNumbers) expectWithinRange(held, pointer);

        for (const std::vector<std::string>& numbers : runs) {
            SCOPED_TRACE(numbers.front());
            nlohmann::ordered_json run = SavedRun();
            for (const std::string& pointer : numbers) run[nlohmann::ordered_json::json_pointer(pointer)] = extreme;
            TemporaryFolder::WriteFile(RunFile(), run.dump());
            Player()->IsPlaying = true;
            Run("press StartGameUIPage.Button_StartGame");
            ASSERT_NE(Game().CurrentGame(), nullptr) << "the run is continued";
            const nlohmann::ordered_json game = OstrelGameCore::Static::JsonSerializer::ToJson(Current());
            for (const std::string& pointer : numbers) expectWithinRange(game, pointer);
            ContinueAndPlayTwoDays();
            if (Game().CurrentGame() != nullptr) Game().StopGame();
        }
    }
}

}  // namespace
