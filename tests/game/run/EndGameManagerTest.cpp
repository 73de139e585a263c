// The end of a run: the awards its days and subscribers earn, the skills that add to them, and what the profile
// and the character are given.
#include "game/run/EndGameManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Settings.h"
#include "game/progression/CharacterManager.h"
#include "tests/game/run/RunSceneTest.h"

namespace {

using Vexalo::Manager::EndGameManager;

// CalculateAwards needs no run or scene, so the plain sums are checked here, before skills or
// doubling change them.
TEST(EndGameManagerAwardsTest, DaysAndSubscriberBandsAddUp) {
    // The rows sit on both sides of the limits, so a bound off by one shows up. Sixteen days give
    // 5 and 3, and 1,001 subscribers add 1 and 1, hence 6 and 4. With 31 days the days' part is 15
    // and 8, which leaves 6 and 3 for 100,000 subscribers, the same as for 50,001.
    const struct {
        int days;
        int subs;
        int talentPoint;
        int favorability;
    } cases[] = {
        {15, 1000, 0, 0},
        {16, 1001, 6, 4},
        {30, 10000, 6, 4},
        {30, 10001, 5, 3},  // the band from 10,001 to
                            // 50,000 adds nothing
        {30, 50000, 5, 3},
        {30, 50001, 11, 6},
        {31, 100000, 21, 11},
        {31, 100001, 24, 14},
        {1, 1000000, 44, 39},
        {31, 1000001, 81, 66},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.days << " days, " << c.subs << " subscribers");
        const EndGameManager::Awards awards = EndGameManager::CalculateAwards(c.days, c.subs);
        EXPECT_EQ(awards.TalentPoint, c.talentPoint);
        EXPECT_EQ(awards.Favorability, c.favorability);
    }
}

// A run played to its end with skills that add to both awards.
class EndGameManagerTest : public VexaloTest::RunSceneTest {
protected:
    std::filesystem::path ContentDir() override {
        return ContentWithSkills(nlohmann::json::array({
            {{"SkillName", "測試天賦"}, {"EffectTo", "AddTalentPoint"}, {"Value", 3}},
            {{"SkillName", "測試好感"}, {"EffectTo", "AddFavorability"}, {"Value", 2}},
        }));
    }
    // Gives 小雪 all but `missing` of the favorability her first level needs.
    void BringTheFirstLevelWithin(int missing) {
        // Reading the threshold keeps the tests valid when the levels are retuned; they depend
        // only on the distance to it.
        const int firstLevel = Vexalo::Manager::CharacterManager::Instance().GetRequireFavorability(1, 1);
        Player()->CharacterDatas->front().SetFavorability(firstLevel - missing);
    }
};

TEST_F(EndGameManagerTest, TheTalentBonusIsDoubledWithTheAwardAndTheFavorabilityBonusIsAddedAfter) {
    // Marks the first-play gift as already given; otherwise its 20 points and its message would
    // mix with the awards checked below.
    Engine::Settings::SetInt("FirstPlay", 1);
    // A starting balance other than zero shows that the award is added to the profile and does not
    // replace it.
    Player()->TalentPoint = 4;
    BringTheFirstLevelWithin(10);
    Game().StartNewGame(1);
    ReadTheOpening();
    Settle();
    Vexalo::Data::GameData& game = Current();
    // Set after the start, because a new run begins with an empty TempSkills.
    game.TempSkills = {"測試天賦", "測試好感"};
    game.SetDays(16);
    game.SetSubs(1001);

    Game().ForceEndGame();
    EXPECT_EQ(Settle(), (std::vector<std::string>{"通知: 好感度等級提升了！新的故事已經開啟。"}));
    EXPECT_EQ(Game().CurrentGame(), nullptr);

    const nlohmann::json profile = Saved(ProfileFile());
    // This is 22: the skill's 3 joins the 5 and 1 before doubling. Added afterwards it would give
    // 4 + 12 + 3 = 19.
    EXPECT_EQ(profile["TalentPoint"], 4 + (5 + 1 + 3) * 2);
    // (3 + 1) * 2 + 2 = 10 favorability: exactly what 小雪 still needs for level 2.
    EXPECT_EQ(profile["CharacterDatas"][0]["Level"], 2);
    // Zero proves the order: doubling the skill's 2 with the award would make (3 + 1 + 2) * 2 = 12
    // and leave 2 here.
    EXPECT_EQ(profile["CharacterDatas"][0]["Favorability"], 0);
    EXPECT_EQ(profile["IsPlaying"], false);
}

TEST_F(EndGameManagerTest, EachAdvertDoublesItsAwardOnceMore) {
    Engine::Settings::SetInt("FirstPlay", 1);
    BringTheFirstLevelWithin(10);
    Game().StartNewGame(1);
    ReadTheOpening();
    Settle();
    Current().TempSkills = {"測試天賦", "測試好感"};
    Current().SetDays(16);
    Current().SetSubs(1001);

    Game().ForceEndGame();
    EXPECT_EQ(TextOn("EndUIPage", "/EndInfo/EndInfoText"), "-");
    Run("wait 0.6");
    EXPECT_NE(TextOn("EndUIPage", "/EndInfo/EndInfoText"), "-") << "no history: the closing text half a second on";
    Run("wait 2.5");
    EXPECT_EQ(TextOn("EndUIPage", "/EndInfo/TalentPoints"), "獲得天賦點數：18");

    // Online now, so the advert loads while its request waits.
    Engine::Settings::SetInt("Reachability", 2);
    // Must exist before the first advert is pressed; the same capture also serves the second
    // advert's check.
    Engine::LogCapture log;
    Run("press EndUIPage.Button_AD_DoubleTalentPoint");
    Run("wait 7");
    Run("press AdvertPage.Button_Close");
    Run("wait 2");
    EXPECT_TRUE(log.Contains("LogEvent: OnADShown_DoubleTalentPoint"));
    // The advert doubles the finished 18, which already holds the skill's points and the first
    // doubling.
    EXPECT_EQ(TextOn("EndUIPage", "/EndInfo/TalentPoints"), "獲得天賦點數：36");
    EXPECT_FALSE(Pressable("EndUIPage", "EndUIPage.Button_AD_DoubleTalentPoint")) << "once per end of a run";

    Run("press EndUIPage.Button_ShowFavorabilityInfoPanel");
    Run("wait 1.5");
    EXPECT_EQ(TextOn("EndUIPage", "/FavorabilityPanel/Gain"), "10");
    Run("press EndUIPage.Button_AD_DoubleFavorability");
    Run("wait 7");
    Run("press AdvertPage.Button_Close");
    Run("wait 2");
    EXPECT_TRUE(log.Contains("LogEvent: OnADShown_DoubleFavorability"));
    // Here the skill's 2 is doubled as well: ((3 + 1) * 2 + 2) * 2 = 20.
    EXPECT_EQ(TextOn("EndUIPage", "/FavorabilityPanel/Gain"), "20");

    // The awards reach the profile only when the page is closed, so both adverts have to come
    // before this press.
    Run("press EndUIPage.Button_EndGame");
    EXPECT_EQ(Settle(), (std::vector<std::string>{"通知: 好感度等級提升了！新的故事已經開啟。"}));
    const nlohmann::json profile = Saved(ProfileFile());
    EXPECT_EQ(profile["TalentPoint"], 36);
    EXPECT_EQ(profile["CharacterDatas"][0]["Level"], 2);
    // Of the 20 favorability, 10 completes the first level and the other 10 carries over.
    EXPECT_EQ(profile["CharacterDatas"][0]["Favorability"], 10);
}

}  // namespace
