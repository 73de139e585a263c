// The opening comic: one per character, panels fading in one by one and each waiting for a tap, and the close
// that only works once the comic has been read.
#include "game/ui/OpeningUIPage.h"

#include <gtest/gtest.h>

#include <string>

#include "core/GameDataManager.h"
#include "core/Manager.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "game/data/OriginalCharacterData.h"
#include "tests/game/ui/RunPageTest.h"

namespace {

using OstrelGameCore::Interface::Manager;
using Vexalo::UI::OpeningUIPage;

// Plays the opening comics through the page itself and through the choice of a character, checking
// which comic shows, how its panels advance and when the callback runs. A tap is a press followed
// by a frame, and the same press also asks the page to close, which works only if the comic was
// already read by then. So the tap that finishes the last panel does not close the page; the next
// press does.
const std::string PAGE = "Canvas/SafeArea/OpeningUIPage";

class OpeningUIPageTest : public VexaloTest::RunPageTest {
protected:
    static OpeningUIPage& Page() { return *Manager::GetPage<OpeningUIPage>(); }
    // The opacity panel `index` of a character's comic is drawn with; -1 while the panel is hidden.
    static float PanelAlpha(const std::string& name, int index) {
        // Panels are named from 1 while the index counts from 0. A result of 0 means active but
        // still transparent, which -1 keeps apart from a panel not yet reached.
        Engine::GameObject& panel = At(PAGE + "/Comic_" + name + "/Panel" + std::to_string(index + 1));
        return panel.ActiveInHierarchy() ? panel.GetComponent<Engine::Image>()->GetColor().a : -1.0f;
    }
    // A tap on the comic: the pointer down and up over the page, then a frame for the comic to see it.
    void Tap() {
        Run("press OpeningUIPage.DisableComic");
        Run("frames 1");
    }
};

TEST_F(OpeningUIPageTest, EachCharacterOfTheTableHasItsComicAtItsID) {
    auto rows = OstrelGameCore::Static::GameDataManager::LoadGameData<Vexalo::Data::OriginalCharacterData>(
        "OriginalCharacterData");
    // With no rows the loop would check nothing and the test would pass.
    ASSERT_FALSE(rows.empty());
    for (const auto& row : rows) {
        bool shown = false;
        Page().StartShowComic(row->ID, [&shown] { shown = true; });
        EXPECT_TRUE(Page().IsEnabled()) << row->Name;
        EXPECT_EQ(Page().CurrentComicID(), row->ID);
        EXPECT_TRUE(Shown(PAGE + "/Comic_" + row->Name)) << "comic " << row->ID << " is " << row->Name << "'s";
        // Each round outlasts the one-second fade before it taps. A comic of three panels takes
        // four rounds: three taps to read it and a fourth press to close it. The cap of ten makes
        // a comic that never closes fail the test instead of hanging it.
        for (int read = 0; read < 10 && !shown; ++read) {
            Run("wait 1.1");
            Tap();
        }
        EXPECT_TRUE(shown) << row->Name;
        EXPECT_FALSE(Shown(PAGE)) << "the page goes with its comic";
    }
}

TEST_F(OpeningUIPageTest, PanelsFadeInOneByOneAndTheComicClosesOnlyOnceEveryPanelWasTapped) {
    int shown = 0;
    Page().StartShowComic(1, [&shown] { ++shown; });
    EXPECT_EQ(PanelAlpha("小雪", 0), 0.0f);
    EXPECT_EQ(PanelAlpha("小雪", 1), -1.0f);
    Run("wait 0.5");
    EXPECT_NEAR(PanelAlpha("小雪", 0), 0.5f, 0.05f) << "half way through a one-second fade";
    Tap();
    EXPECT_EQ(PanelAlpha("小雪", 1), -1.0f) << "a tap during the fade does not move the comic on";
    // With the half second before, this takes the first panel past the end of its fade.
    Run("wait 0.6");
    EXPECT_EQ(PanelAlpha("小雪", 0), 1.0f);
    Run("wait 1");
    EXPECT_EQ(PanelAlpha("小雪", 1), -1.0f) << "the panel waits for a tap";

    Tap();
    // Zero, not -1: the tap has made the second panel active and its fade starts from nothing.
    EXPECT_EQ(PanelAlpha("小雪", 1), 0.0f);
    Run("wait 1.1");
    Tap();
    Run("wait 1.1");
    EXPECT_EQ(PanelAlpha("小雪", 2), 1.0f);
    Run("press OpeningUIPage.DisableComic");
    EXPECT_EQ(shown, 0) << "the last panel has been shown but not tapped yet";
    EXPECT_TRUE(Page().IsEnabled());
    // This frame lets the comic see the tap on its last panel; without it the next press would
    // find the comic still unread.
    Run("frames 1");
    Run("press OpeningUIPage.DisableComic");
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(Page().IsEnabled());
    EXPECT_EQ(PanelAlpha("小雪", 0), -1.0f) << "every panel is hidden again for the next run";
    EXPECT_FALSE(Shown(PAGE + "/Comic_小雪"));
}

TEST_F(OpeningUIPageTest, ACharacterWithoutAComicGoesOnAtOnceAndASecondComicWhileOneShowsIsIgnored) {
    // Made before the call, since the warning is logged while the comic is being started.
    Engine::LogCapture log;
    int shown = 0;
    Page().StartShowComic(9, [&shown] { ++shown; });
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(log.Count("No Comics: 9", Engine::LogLevel::Warning), 1u);
    EXPECT_FALSE(Page().IsEnabled());

    int second = 0;
    // Counts on from the missing comic's callback, which already ran inside its own call, so one
    // more call makes the total 2.
    Page().StartShowComic(2, [&shown] { ++shown; });
    Page().StartShowComic(3, [&second] { ++second; });
    EXPECT_EQ(Page().CurrentComicID(), 2);
    // Ends when the page closes, as the ignored comic's callback cannot signal it.
    for (int read = 0; read < 10 && Page().IsEnabled(); ++read) {
        Run("wait 1.1");
        Tap();
    }
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(second, 0) << "the ignored call's callback is never called";
    EXPECT_FALSE(Shown(PAGE + "/Comic_米娜"));
}

TEST_F(OpeningUIPageTest, ChoosingACharacterStartsItsComicAndTheRunGoesOnWhenItIsClosed) {
    Run("press StartGameUIPage.Button_StartGame");
    Run("press SelectCharacterUIPage.Button_Select");
    EXPECT_TRUE(Shown(PAGE + "/Comic_小雪"));
    EXPECT_FALSE(Player()->IsPlaying) << "the run begins once the comic is closed";
    // Closing the comic is what sets the run going, so the same flag is read before and after.
    ReadTheOpening();
    EXPECT_TRUE(Player()->IsPlaying);
    EXPECT_NE(Goals(), "hidden");
}

}  // namespace
