// The first run of a new profile teaches itself: eleven panels over the real pages, each pressed where its frame
// points as a player would, while scripted events wait; the tutorial is never given again.
#include <gtest/gtest.h>

#include <string>

#include "engine/Log.h"
#include "game/film/BreakingNewsManager.h"
#include "game/film/FilmManager.h"
#include "game/ui/FilmingUIPage.h"
#include "game/ui/TutorialManager.h"
#include "game/ui/TutorialUIPage.h"
#include "tests/game/ui/RunPageTest.h"

namespace {

using OstrelGameCore::Interface::Manager;
using Vexalo::UI::TutorialManager;
using Vexalo::UI::TutorialUIPage;

const std::string TUTORIAL_ROOT = "Canvas/SafeArea/TutorialUIPage/Root";

class TutorialTest : public VexaloTest::RunPageTest {
protected:
    bool WithTutorial() const override { return true; }
    // The events and milestones as they ship: the tutorial must hold the events back.
    std::filesystem::path ContentDir() override { return ShippedContent(); }

    static bool PanelShown(int step) { return Shown(TUTORIAL_ROOT + "/Step" + std::to_string(step)); }
    // Closes the windows a step brings up (the day's results, an upload's, a milestone's) until the step's panel
    // shows and nothing covers its frame.
    void UntilPanel(int step) {
        const std::string target = Target(step);
        for (int guard = 0; guard < 30 && !(PanelShown(step) && Reachable(target)); ++guard) {
            Run("press-if CommonConfirmWindow.Confirm");
            Run("press-if MilestoneConfirmWindow.Confirm");
            Run("wait 0.5");
        }
        ASSERT_TRUE(PanelShown(step)) << "step " << step;
    }
    // Presses the panel of a step where its frame points, as a finger would: the press must reach it.
    void Press(int step) {
        UntilPanel(step);
        Run("press " + Target(step));
    }
    // Answers whatever waits for the player (messages, milestones, an event's first option) until nothing does.
    std::size_t PlayOn() {
        std::size_t pressed = 0;
        for (int quiet = 0, guard = 0; quiet < 4 && guard < 60; ++guard) {
            bool any = false;
            for (const char* target : {"CommonConfirmWindow.Confirm", "MilestoneConfirmWindow.Confirm",
                                       "GameEventPanel.Button_SelectOption", "ShortTermGoalsUIPage.Button_Close"}) {
                any = Run(std::string("press-if ") + target).value("pressed", false) || any;
            }
            pressed += any ? 1 : 0;
            quiet = any ? 0 : quiet + 1;
            Run("wait 0.5");
        }
        return pressed;
    }
    static std::string Target(int step) { return TUTORIAL_ROOT + "/Step" + std::to_string(step) + "/Target"; }
    static bool Reachable(const std::string& target) {
        std::string why;
        Engine::GameObject* object = App::Driver::ResolveTarget(target, why);
        Engine::GameObject* covering = nullptr;
        return object != nullptr && object->ActiveInHierarchy() &&
               Engine::HitTest::Reaches(*object, Engine::HitTest::Regions(), covering);
    }
};

TEST_F(TutorialTest, ElevenPanelsMakeUploadAndPassOnWithEventsHeldBackAndTheFlagSavedAtOnce) {
    Engine::LogCapture log;
    StartRun();
    ASSERT_TRUE(PageShown<TutorialUIPage>()) << "closing the first goals page starts the tutorial";
    EXPECT_FALSE(Player()->ShowTutorial);
    EXPECT_FALSE(Vexalo::GameUtility::LoadSavedPlayer()->ShowTutorial) << "saved as it starts";
    EXPECT_TRUE(Game().pauseEvent);
    // Everything but the frame is covered: the bottom bar's buttons cannot be reached.
    EXPECT_FALSE(Run("press-if DownUIPage.Button_TryGoNextDay").value("pressed", true));

    Press(0);
    auto* filming = Manager::GetPage<Vexalo::UI::FilmingUIPage>();
    ASSERT_TRUE(filming->IsEnabled());
    Press(1);
    EXPECT_EQ(filming->CurrentFilmType(), "開箱評測");
    Press(2);
    EXPECT_EQ(filming->GetNumberSlider()->CurrentNumber(),
              Vexalo::Manager::FilmManager::Instance().GetCurrentFilmLimit());
    Press(3);
    ASSERT_EQ(Current().WaitingFilmDatas->size(), 1u);
    EXPECT_EQ(Current().WaitingFilmDatas->back().Type, "開箱評測");
    Press(4);
    UntilPanel(5);
    EXPECT_EQ(Current().Days(), 2);
    std::vector<int> news;
    for (const auto& row : Vexalo::Manager::BreakingNewsManager::Instance().CurrentNews().newses)
        news.push_back(row->ID);
    EXPECT_EQ(news, (std::vector<int>{1, 14})) << "the tutorial's own day of news";
    Press(5);
    Press(6);
    Press(7);
    EXPECT_LE(Current().WaitingFilmDatas->back().RemainingDays, 0) << "one skip finishes the tutorial's film";
    Press(8);
    UntilPanel(9);
    EXPECT_EQ(Current().UploadedFilmDatas->size(), 1u);
    EXPECT_TRUE(Current().WaitingFilmDatas->empty());
    Press(9);
    Press(10);
    EXPECT_FALSE(PageShown<TutorialUIPage>());
    EXPECT_FALSE(Game().pauseEvent);
    EXPECT_FALSE(log.Contains("[GameEventManager]")) << "no scripted event played during the tutorial";
    PlayOn();
    EXPECT_EQ(Current().Days(), 3);

    // The news page's prediction opens once the tutorial has begun.
    Run("press DownUIPage.Button_ShowNews");
    EXPECT_TRUE(Pressable("BreakingNewsUIPage", "BreakingNewsUIPage.Button_ShowAd"));
    Run("press BreakingNewsUIPage.Button_DiaableUI");

    // Events play again from here on.
    for (int day = 0; day < 6 && !log.Contains("[GameEventManager]"); ++day) {
        Run("press DownUIPage.Button_TryGoNextDay");
        Run("press-if DownUIPage.Button_GoNextDay");
        PlayOn();
    }
    EXPECT_TRUE(log.Contains("[GameEventManager]"));
}

TEST_F(TutorialTest, TheTutorialStartsOncePerProcessAndNeverInALaterRun) {
    StartRun();
    ASSERT_EQ(TutorialManager::Instance().CurrentStep(), 0);
    TutorialManager::Instance().StartTutorial();
    EXPECT_EQ(TutorialManager::Instance().CurrentStep(), 0);

    // The player leaves halfway; the flag was saved as the tutorial began, so the next run has none.
    Restart();
    Run("press StartGameUIPage.Button_StartGame");
    Settle();
    Game().ForceEndGame();
    Settle();
    StartRun();
    EXPECT_FALSE(PageShown<TutorialUIPage>());
    EXPECT_EQ(TutorialManager::Instance().CurrentStep(), -1);
    EXPECT_FALSE(Game().pauseEvent);
}

}  // namespace
