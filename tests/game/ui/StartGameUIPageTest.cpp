// The title page of the main scene, played through the driver: what it shows, the click every button makes,
// the music it starts, and showing and hiding it.
#include "game/ui/StartGameUIPage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Manager.h"
#include "tests/game/ui/TitleSceneTest.h"

namespace {

using OstrelGameCore::Interface::Manager;
using Vexalo::UI::StartGameUIPage;

// Checks the title page as the scene starts with it: its texts and buttons from a page dump, then
// the sound and music each button causes, then showing and hiding it from code. Sounds are checked
// by counting plays on the one effects source, so every press, including those that close other
// pages, has to be added to the expected count. Music is checked by the clip left on its source,
// which tells the title's piece from the run's.
class StartGameUIPageTest : public VexaloTest::TitleSceneTest {};

TEST_F(StartGameUIPageTest, ShowsTheNameTheSubtitleAndTheMenuOverTheTitleArt) {
    Run("frames 1");
    auto page = Run("dump page StartGameUIPage")["page"];
    EXPECT_EQ(page["shown"], true);
    std::vector<std::string> texts;
    for (const auto& text : page["texts"]) {
        texts.push_back(text["text"]);
        EXPECT_EQ(text["shown"], true) << text["path"];
    }
    // Stops the test on a wrong count, because the expected list below reads texts[8].
    ASSERT_EQ(texts.size(), 11u);
    // The ninth text changes with the day, so it is compared with itself; its place in the list is
    // checked but not its wording.
    EXPECT_EQ(texts, (std::vector<std::string>{"Vexalo", "網紅頻道養成記", "開始遊戲", "天賦", "回憶相簿", "房間佈置",
                                               "設定", "每日挑戰", texts[8] /* the day's date and character */,
                                               "今天還沒有挑戰紀錄", "紀錄"}));
    EXPECT_EQ(page["images"][0]["sprite"], "UI/TitleBackground");

    std::vector<std::string> handlers;
    for (const auto& button : page["buttons"]) {
        // Exactly one handler for each button, and fatal otherwise, since the next line takes the
        // first one.
        ASSERT_EQ(button["handlers"].size(), 1u) << button["path"];
        handlers.push_back(button["handlers"][0]);
        EXPECT_EQ(button["pressable"], true) << button["path"];
    }
    // The order matters as well: it is the order in which the dump lists the buttons.
    EXPECT_EQ(handlers, (std::vector<std::string>{
                            "StartGameUIPage.Button_StartGame", "StartGameUIPage.Button_ShowTalentPage",
                            "StartGameUIPage.Button_ShowIllustrationPage", "StartGameUIPage.Button_EditArrage",
                            "StartGameUIPage.Button_ShowSettingPage", "StartGameUIPage.Button_DailyChallenge",
                            "StartGameUIPage.Button_ShowHistory"}));
}

TEST_F(StartGameUIPageTest, EveryTitleButtonClicksAndOnlyTheStartButtonChangesTheMusic) {
    const char* menu[] = {"Button_ShowTalentPage", "Button_ShowSettingPage", "Button_ShowIllustrationPage",
                          "Button_EditArrage"};
    int clicks = 0;
    for (const char* handler : menu) {
        Run(std::string("press StartGameUIPage.") + handler);
        EXPECT_EQ(Effects().GetPlayCount(), ++clicks) << handler;
        EXPECT_EQ(Effects().GetClip().Path, "SE/Click") << handler;
        EXPECT_EQ(Music().GetClip().Path, "BGM/StartMenu") << handler;
        // The room, the gallery, the settings and the talent tree cover the title page until their own close
        // buttons.
        if (std::string(handler) == "Button_ShowSettingPage") {
            // The close button makes a sound of its own. Without counting it, the check after the
            // next menu press would be one short; the same goes for the three closes below.
            Run("press SettingUIPage.Button_Close");
            ++clicks;
        }
        if (std::string(handler) == "Button_ShowTalentPage") {
            Run("press TalentUIPage.Button_Close");
            ++clicks;
        }
        if (std::string(handler) == "Button_EditArrage") {
            Run("press ArrangeUIPage.Button_Close");
            ++clicks;
        }
        if (std::string(handler) == "Button_ShowIllustrationPage") {
            Run("press IllustrationUIPage.Button_Close");
            ++clicks;
        }
    }
    Run("press StartGameUIPage.Button_StartGame");
    // The start button's click, then the selection page's as it opens on the first streamer's first story.
    clicks += 2;
    EXPECT_EQ(Effects().GetPlayCount(), clicks);
    EXPECT_EQ(Music().GetClip().Path, "BGM/Gaming");
}

TEST_F(StartGameUIPageTest, AnyCallerShowsOrHidesThePageAndShowingItPlaysTheTitleMusic) {
    auto* page = Manager::GetPage<StartGameUIPage>();
    ASSERT_NE(page, nullptr) << "the title page registers as a page";
    ASSERT_TRUE(page->IsEnabled());
    // Puts the run's music on first, so that the later checks can tell whether hiding or showing
    // the page changed it.
    Run("press StartGameUIPage.Button_StartGame");

    Manager someState;
    page->EnablePage(&someState, false);
    EXPECT_FALSE(page->IsEnabled());
    EXPECT_EQ(Run("dump page StartGameUIPage")["page"]["texts"][0]["shown"], false);
    // Executed on the driver directly to read its result, because here the press is expected to be
    // refused.
    EXPECT_FALSE(m_driver.Execute("press StartGameUIPage.Button_StartGame").Ok) << "a hidden menu cannot be pressed";
    // Hiding takes away the page's contents but leaves its own object active, so anything else
    // parented to it can still be seen.
    EXPECT_TRUE(page->GetGameObject().ActiveInHierarchy()) << "effects placed under the page stay visible in a run";
    EXPECT_EQ(Music().GetClip().Path, "BGM/Gaming") << "hiding leaves the run's music on";

    page->EnablePage(nullptr, true);
    EXPECT_TRUE(page->IsEnabled()) << "the title page has no owner: a caller other than the one that hid it shows it";
    EXPECT_EQ(Music().GetClip().Path, "BGM/StartMenu");
    // The clip is already the title's and would look the same after another start, so only the
    // play count can show that the piece was played again.
    int plays = Music().GetPlayCount();
    page->EnablePage(&someState, true);
    EXPECT_EQ(Music().GetPlayCount(), plays + 1) << "showing an already shown page plays the title music again";
}

}  // namespace
