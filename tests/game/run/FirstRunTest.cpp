// A new player's first run, played only through the buttons a player presses: title, character, comic, first
// goal, day after day until the first goal is missed, the end page with its awards, and back to the title.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/Manager.h"
#include "engine/Settings.h"
#include "game/data/Const.h"
#include "game/run/EndGameManager.h"
#include "game/ui/StartGameUIPage.h"
#include "tests/game/ui/RunPageTest.h"

namespace {

class FirstRunTest : public VexaloTest::RunPageTest {};

bool AnyContains(const std::vector<std::string>& messages, const std::string& text) {
    return std::any_of(messages.begin(), messages.end(), [&](const std::string& m) { return m.find(text) != std::string::npos; });
}

TEST_F(FirstRunTest, ANewPlayersFirstRunPlaysFromTheTitleToTheEndPageAndBack) {
    const int pointsBefore = Player()->TalentPoint;
    StartRun();
    ASSERT_EQ(Current().Days(), 1);
    EXPECT_EQ(Current().Subs(), Tuning().initSubCount);
    EXPECT_TRUE(Saved(ProfileFile())["IsPlaying"]) << "the run is in progress on disk";

    // No films are made: the first goal (1,000 subscribers by its day) is missed and the run ends.
    std::vector<std::string> messages;
    std::string talentLine;
    int days = 0;
    for (; days < 40 && Game().CurrentGame() != nullptr; ++days) {
        Run("press-if DownUIPage.Button_TryGoNextDay");
        Run("press-if DownUIPage.Button_GoNextDay");  // when quota is left the bar asks first
        for (int guard = 0; guard < 20; ++guard) {
            if (const std::string shown = Message(); shown != "hidden") {
                messages.push_back(shown);
                Run("press CommonConfirmWindow.Confirm");
            } else if (PageShown<Vexalo::UI::EndUIPage>()) {
                Run("wait 4");  // the history, the closing text and the talent count
                talentLine = TextOn("EndUIPage", "/TalentPoints");
                Run("press EndUIPage.Button_ShowFavorabilityInfoPanel");
                Run("wait 4");
                Run("press EndUIPage.Button_EndGame");
            } else {
                break;
            }
        }
        Run("wait 3");  // the day change
    }
    const int lastDay = Tuning().gameStages[0].day;
    EXPECT_EQ(days, lastDay - 1) << "from day 1 the run reaches the first goal's day, where it is judged";
    EXPECT_EQ(Game().CurrentGame(), nullptr);
    EXPECT_TRUE(OstrelGameCore::Interface::Manager::GetPage<Vexalo::UI::StartGameUIPage>()->IsEnabled()) << "the title page is back";

    const std::string gift = Vexalo::Data::Const::Instance().GetConstString("FIRST_TIME_PLAY_GIFT_MSG");
    EXPECT_TRUE(AnyContains(messages, gift)) << "the first run ends with the first-play gift";
    EXPECT_EQ(Engine::Settings::GetInt("FirstPlay"), 1);
    // The end page counted the run's talent points up ("獲得天賦點數：N"); the profile has them and the gift.
    ASSERT_NE(talentLine.find("："), std::string::npos) << talentLine;
    const int earned = std::stoi(talentLine.substr(talentLine.find("：") + std::string("：").size()));
    EXPECT_EQ(Player()->TalentPoint, pointsBefore + earned + 20);
    EXPECT_FALSE(Saved(ProfileFile())["IsPlaying"]) << "no run in progress on disk";
    EXPECT_EQ(Saved(ProfileFile())["TalentPoint"], Player()->TalentPoint);
}

}  // namespace
