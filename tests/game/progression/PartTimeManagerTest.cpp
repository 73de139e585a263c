// Part-time jobs in a run of the real game: the chance shown and the outcome each draw gives, a job played
// through the bottom bar's button and the page's work button, its events and what it pays, a day with no
// quota left, a shift that costs money, and the part-time pay talent.
#include "game/progression/PartTimeManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/GameDataManager.h"
#include "core/TimerManager.h"
#include "engine/Random.h"
#include "engine/SceneLoader.h"
#include "engine/Text.h"
#include "game/data/PartTimeData.h"
#include "game/progression/SkillManager.h"
#include "game/ui/PartTimeUIpage.h"
#include "tests/game/script/TaggingEvents.h"
#include "tests/game/ui/RunPageTest.h"

namespace {

using Vexalo::Manager::PartTimeManager;
using Vexalo::UI::PartTimeUIpage;

const std::string CARD = "Canvas/SafeArea/PartTimeUIpage/Root/Card";
const std::string WORK_BUTTON = "PartTimeUIpage.Button_DoPartTime";

class PartTimeManagerTest : public VexaloTest::RunPageTest {
protected:
    // Adds root objects to the running scene; events among them are seen by a part-time manager made afterwards.
    static void Load(const std::string& objects) {
        static int scene = 0;
        auto result = Engine::SceneLoader::LoadSceneText(R"({"objects": )" + objects + "}",
                                                         "PartTimeEvents" + std::to_string(++scene));
        ASSERT_TRUE(result.Ok()) << Engine::FormatContentErrors(result.Errors);
    }
    // An event of a part-time moment that tags the run with its own name.
    static std::string TaggingEvent(const std::string& name, const std::string& trigger, int group) {
        return VexaloTest::TaggingEvent(name, R"("m_triggerType": ")" + trigger +
                                                  R"(", "m_forceTrigger": true, "m_group": )" + std::to_string(group));
    }
    static std::string Tags() { return VexaloTest::TagsOf(Current()); }
    // The run character's part-time row, as the manager reads it (the table's rows are shared).
    static Vexalo::Data::PartTimeData& Row() {
        PartTimeManager::Instance();
        auto row = OstrelGameCore::Static::GameDataManager::GetGameData<Vexalo::Data::PartTimeData>(
            Game().CurrentCharacter()->SourceID);
        EXPECT_NE(row, nullptr);
        return *row;
    }
    // Whether the player can press the work button now: shown, usable and not covered.
    bool WorkButtonPressable() {
        const nlohmann::json listed = Run("dump buttons")["buttons"];
        for (const auto& b : listed) {
            for (const auto& h : b["handlers"]) {
                if (h == WORK_BUTTON) return true;
            }
        }
        return false;
    }
};

TEST_F(PartTimeManagerTest, TheDrawDecidesTheOutcomeAndTheShownChanceRoundsHalfToEven) {
    StartRun();
    struct Case {
        int big, fail, normal;
        // The outcome of each draw from 0 to total - 1: B big, F fail, N normal.
        std::string outcomes;
        int chance;
    };
    const Case cases[] = {
        {1, 1, 2, "BBFN", 75},
        // Draw 0 is a big success even with no weight for it.
        {0, 0, 1, "B", 100},
        // The big outcome takes one draw more than its weight and the normal one a draw less: never here.
        {1, 1, 1, "BBF", 67},
        {0, 3, 1, "BFFF", 25},
    };
    Vexalo::Data::PartTimeData& row = Row();
    row.BigGainMoney = 300;
    row.FailMoney = -7;
    row.NormalGainMoney = 50;
    Current().SetFilmQuota(100);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.outcomes);
        row.BigSuccessWeight = c.big;
        row.FailWeight = c.fail;
        row.NormalWeight = c.normal;
        EXPECT_EQ(PartTimeManager::Instance().GetSuccessChance(), c.chance);
        // One job sets the row under way; its effect is let to end before draws are made by hand.
        PartTimeManager::Instance().DoPartTime();
        Run("wait 1.1");
        const int total = c.big + c.fail + c.normal;
        std::string seen(static_cast<std::size_t>(total), '?');
        for (std::uint32_t seed = 1; seed < 400 && seen.find('?') != std::string::npos; ++seed) {
            Engine::Random::InitState(seed);
            const int draw = Engine::Random::Range(0, total);
            Engine::Random::InitState(seed);
            PartTimeManager::Instance().OnVFXPlayed();
            const int paid = PartTimeManager::Instance().LastGainMoney();
            seen[static_cast<std::size_t>(draw)] = paid == 300 ? 'B' : paid == -7 ? 'F' : paid == 50 ? 'N' : '!';
        }
        EXPECT_EQ(seen, c.outcomes);
    }
}

TEST_F(PartTimeManagerTest, AJobFromTheBottomBarPaysRaisesItsEventsInOrderAndTheLastQuotaClosesThePage) {
    StartRun();
    // Events of both groups for every outcome, and one that reads the pay: they must see the job's result.
    std::string events = "[";
    for (const std::string trigger : {"OnPattTimeFail", "OnPartTimeNormal", "OnPartTimeBigSuccess"}) {
        events += TaggingEvent(trigger, trigger, 999) + ",";
    }
    events += TaggingEvent("Done", "OnPartTimeDone", 999) + "," + TaggingEvent("Mine", "OnPartTimeDone", 1) + "," +
              TaggingEvent("NotMine", "OnPartTimeDone", 2) + "," +
              R"({"name": "ReadsPay", "components": [
                    {"type": "GameEvent_DoGameCommand", "m_triggerType": "OnPartTimeDone", "m_forceTrigger": true,
                     "m_group": 999, "m_results": [{"weight": 1, "commands": ["ReadsPay#GameCommand_Gain"]}]},
                    {"type": "GetValue_GetLastPartTimeGainMoney"},
                    {"type": "GameCommand_Gain", "m_gainTo": "Loyalty",
                     "m_value": "ReadsPay#GetValue_GetLastPartTimeGainMoney"}]}])";
    Load(events);
    ASSERT_EQ(Game().CurrentCharacter()->SourceID, 1);
    Current().Tags.clear();
    Current().SetFilmQuota(2);
    const int money = Current().Money();
    const int loyalty = Current().Loyalty;

    Run("press DownUIPage.Button_PartTime");
    ASSERT_TRUE(PageShown<PartTimeUIpage>());
    const Vexalo::Data::PartTimeData& row = Row();
    const int chance = PartTimeManager::Instance().GetSuccessChance();
    EXPECT_EQ(chance, 90) << "the shipped row of the first streamer";
    EXPECT_EQ(TextOn("PartTimeUIpage", "ChancePlate/Chance"), "90%");
    EXPECT_EQ(At(CARD + "/ChancePlate/Chance").GetComponent<Engine::Text>()->GetText(), "<i>90%</i>");
    EXPECT_EQ(TextOn("PartTimeUIpage", "MoneyPlate/Money"), std::to_string(row.NormalGainMoney));
    EXPECT_EQ(TextOn("PartTimeUIpage", "NoQuotaTip/Text"), "-");

    Run("press " + WORK_BUTTON);
    EXPECT_EQ(LastSound().substr(0, 11), "SE/PartTime");
    EXPECT_TRUE(Shown("Canvas/SafeArea/PartTimeUIpage/Root/VFXBackground"));
    EXPECT_FALSE(WorkButtonPressable()) << "a second job cannot start during the effect";
    EXPECT_EQ(Current().Money(), money) << "nothing is paid before the effect ends";
    Run("wait 1.1");
    EXPECT_FALSE(Shown("Canvas/SafeArea/PartTimeUIpage/Root/VFXBackground"));

    const int paid = PartTimeManager::Instance().LastGainMoney();
    EXPECT_TRUE(paid == row.BigGainMoney || paid == row.NormalGainMoney || paid == row.FailMoney) << paid;
    EXPECT_EQ(Current().Money(), money + paid);
    EXPECT_EQ(Current().FilmQuota(), 1);
    EXPECT_EQ(Current().Loyalty, loyalty + paid) << "the events see the pay";
    const std::string outcome = paid == row.BigGainMoney ? "OnPartTimeBigSuccess"
                                : paid == row.FailMoney  ? "OnPattTimeFail"
                                                         : "OnPartTimeNormal";
    EXPECT_EQ(Tags(), "Done Mine " + outcome) << "every job's events, then the character's, then the outcome's";
    EXPECT_TRUE(PageShown<PartTimeUIpage>()) << "quota is left: the page stays, refreshed";
    EXPECT_TRUE(WorkButtonPressable());
    const nlohmann::json log = Run("dump log")["log"];
    EXPECT_NE(log.dump().find("part-time job paid " + std::to_string(paid)), std::string::npos);

    Current().Tags.clear();
    Run("press " + WORK_BUTTON);
    Run("wait 1.1");
    EXPECT_EQ(Current().FilmQuota(), 0);
    EXPECT_EQ(Current().Tags.size(), 3u) << Tags();
    EXPECT_FALSE(PageShown<PartTimeUIpage>()) << "the last unit of quota closes the page";
}

TEST_F(PartTimeManagerTest, WithNoQuotaLeftThePageSaysSoAndNoJobStarts) {
    StartRun();
    Current().SetFilmQuota(0);
    const int money = Current().Money();
    Run("press DownUIPage.Button_PartTime");
    ASSERT_TRUE(PageShown<PartTimeUIpage>());
    EXPECT_EQ(TextOn("PartTimeUIpage", "NoQuotaTip/Text"), "沒有剩餘的拍片次數了…");
    EXPECT_FALSE(WorkButtonPressable());

    const std::size_t timers = OstrelGameCore::Static::TimerManager::PendingCount();
    PartTimeManager::Instance().DoPartTime();
    EXPECT_EQ(OstrelGameCore::Static::TimerManager::PendingCount(), timers) << "no effect plays";
    Run("wait 1.1");
    EXPECT_EQ(Current().Money(), money);
    EXPECT_FALSE(Shown("Canvas/SafeArea/PartTimeUIpage/Root/VFXBackground"));

    Run("press PartTimeUIpage.Button_Close");
    EXPECT_FALSE(PageShown<PartTimeUIpage>());
    EXPECT_TRUE(Pressable("DownUIPage", "DownUIPage.Button_TryGoNextDay")) << "the day goes on from the bar";
}

class PartTimePayTalentTest : public PartTimeManagerTest {
protected:
    std::filesystem::path ContentDir() override {
        return ContentWithSkills(nlohmann::json::array({{{"SkillName", "測試打工加薪"},
                                                         {"EffectTo", "AddPartTimeMoney"},
                                                         {"Value", 150},
                                                         {"DisplayValue", "+150"},
                                                         {"Description", "打工收入增加 150 元"}}}));
    }
};

TEST_F(PartTimePayTalentTest, ALosingShiftTakesMoneyAndThePayTalentFoldsIntoEveryAmountAndTheShownPay) {
    StartRun();
    Vexalo::Data::PartTimeData& row = Row();
    row.FailMoney = -400;
    row.NormalGainMoney = 1000;
    Current().SetFilmQuota(3);

    // A job under way sets the row the outcomes pay from.
    PartTimeManager::Instance().DoPartTime();
    Run("wait 1.1");
    int money = Current().Money();
    PartTimeManager::Instance().DoFail();
    EXPECT_EQ(PartTimeManager::Instance().LastGainMoney(), -400);
    EXPECT_EQ(Current().Money(), money - 400);
    money = Current().Money();

    Vexalo::Manager::SkillManager::Instance().AddTempSkill("測試打工加薪");
    EXPECT_EQ(PartTimeManager::Instance().GetPredictMoney(), 1150);
    Run("press PartTimeUIpage.Button_Close");
    Run("press DownUIPage.Button_PartTime");
    EXPECT_EQ(TextOn("PartTimeUIpage", "MoneyPlate/Money"), "1150") << "the talent shows in the pay";
    PartTimeManager::Instance().DoFail();
    EXPECT_EQ(PartTimeManager::Instance().LastGainMoney(), -250) << "the talent softens a loss too";
    EXPECT_EQ(Current().Money(), money - 250);
}

}  // namespace
