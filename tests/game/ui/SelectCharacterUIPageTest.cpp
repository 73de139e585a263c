// The character selection page: what it shows of each character (lock, level, skill, stories), the story
// buttons made once and reused, and its buttons asking the selection state to act.
#include "game/ui/SelectCharacterUIPage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Manager.h"
#include "engine/Button.h"
#include "engine/ColorUtility.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "engine/Text.h"
#include "game/progression/CharacterManager.h"
#include "game/ui/StoryBlock.h"
#include "tests/game/ui/RunPageTest.h"

namespace {

using OstrelGameCore::Interface::Manager;
using Vexalo::UI::SelectCharacterUIPage;
using Vexalo::UI::StoryBlock;

// Drives the character selection page in the real scene and reads back what the player would see.
// The fixture opens the page with the title's start button, so each test begins on the first
// character. Presses go through the driver to the page, and small readers then flatten its texts,
// fill bar and story blocks into strings that one comparison can check. Some tests step past the
// buttons, changing the profile's record or calling the page directly, to reach states that would
// be slow to play to.
const std::string ROOT = "Canvas/SafeArea/SelectCharacterUIPage/Root/";

class SelectCharacterUIPageTest : public VexaloTest::RunPageTest {
protected:
    // The base set-up has to come first, since the press needs the scene it prepares. A failed
    // assertion here keeps the test body from running, so no test reads a page that never opened.
    void SetUp() override {
        RunPageTest::SetUp();
        Run("press StartGameUIPage.Button_StartGame");
        ASSERT_TRUE(Page().IsEnabled());
    }
    static SelectCharacterUIPage& Page() { return *Manager::GetPage<SelectCharacterUIPage>(); }
    std::string Shows(const std::string& pathEnd) { return TextOn("SelectCharacterUIPage", pathEnd); }
    // The character shown: "nickname / name / level / fill".
    std::string Character() {
        // The fill is turned into text by std::to_string, which writes six decimals, so a
        // half-full bar reads "0.500000" and the expected strings must be spelled that way.
        return Shows("/NickName") + " / " + Shows("/Name") + " / " + Shows("/LevelRow/Level") + " / " +
               std::to_string(At(ROOT + "LevelRow/BarFrame/Fill").GetComponent<Engine::Image>()->GetFillAmount());
    }
    // The captions of the story buttons shown, the chosen one marked with '*'.
    static std::vector<std::string> Stories() {
        std::vector<std::string> captions;
        // Keeps the order of the page's active blocks, so the index given to PressStory is also
        // the position in this list.
        for (const auto& block : Page().ActivedBlocks()) {
            captions.push_back((block->IsSelected() ? "*" : "") + block->GetButtonText());
        }
        return captions;
    }
    // The profile's record of character `id`.
    static Vexalo::Data::CharacterData& Record(int id) { return *Player()->FindCharacter(id); }
    // Presses the story button at `index` of those shown.
    // Presses a story's block once the grid has laid the blocks out where the player sees them.
    void PressStory(std::size_t index) {
        const std::string block = Page().ActivedBlocks()[index]->GetGameObject().GetPath();
        WaitUntilReachable(block);
        Run("press " + block);
    }
    bool SelectPressable() { return Pressable("SelectCharacterUIPage", "SelectCharacterUIPage.Button_Select"); }
};

TEST_F(SelectCharacterUIPageTest, TheFirstCharacterShowsItsNamesPortraitSkillAndFirstStory) {
    EXPECT_EQ(Character(), "冷靜的遊戲實況主 / 小雪 / Lv.1 / 0.000000");
    EXPECT_EQ(At(ROOT + "CharacterImage").GetComponent<Engine::Image>()->GetSprite()->GetPath(), "小雪");
    EXPECT_EQ(Shows("/SkillName"), "冷靜分析");
    EXPECT_NE(Shows("/SkillDescription"), "-");
    EXPECT_EQ(Stories(), (std::vector<std::string>{"*第一次開台", "不會尖叫的恐怖遊戲", "螢幕後的笑容"}));
    EXPECT_TRUE(Shows("/StoryText").starts_with("小雪第一次開台時")) << "the first story is open and chosen";
    EXPECT_FALSE(Shown(ROOT + "InfoCard/StoryLock"));
    EXPECT_FALSE(Shown(ROOT + "LockBlock"));
    EXPECT_TRUE(SelectPressable());
    EXPECT_FALSE(Shown(ROOT + "ChannelButton")) << "only one character offers a channel";
    EXPECT_EQ(Shows("/TalentPoints/Text"), "0");
}

TEST_F(SelectCharacterUIPageTest, ALockedStoryTellsWhenItOpensAndAnOpenOneShowsItsText) {
    // Opening the page may already have made sounds, so the count is taken here and only the two
    // that the press adds are checked.
    int sounds = Effects().GetPlayCount();
    PressStory(2);
    EXPECT_EQ(LastSound(), "SE/Click x" + std::to_string(sounds + 2)) << "the story button's click and the page's";
    EXPECT_EQ(Stories(), (std::vector<std::string>{"第一次開台", "不會尖叫的恐怖遊戲", "*螢幕後的笑容"}));
    EXPECT_EQ(Shows("/StoryLock/Text"), "好感度達到 Lv.3 時開啟這段故事");
    EXPECT_EQ(Shows("/StoryText"), "-");
    // Going back to the open story shows that the lock and the text are both switched again, not
    // just set once when the page opens.
    PressStory(0);
    EXPECT_FALSE(Shown(ROOT + "InfoCard/StoryLock"));
    EXPECT_NE(Shows("/StoryText"), "-");
}

TEST_F(SelectCharacterUIPageTest, LevelsShowTheirFavorabilityAndTheTopLevelShowsMax) {
    struct Case {
        int level;
        int favorability;
        std::string shown;
    };
    // Half of what 小雪's first and second levels need (from the shipped table); level 3 is her highest.
    const auto need = [](int level) {
        // Read from the game's own table, so the cases follow it when the numbers are tuned.
        return Vexalo::Manager::CharacterManager::Instance().GetRequireFavorability(1, level);
    };
    // Favorability counts within the current level: level 2 with half of need(2) shows half a bar,
    // without need(1) added. The halves use integer division, so exactly 0.500000 relies on even
    // needs; a need of 101 would give 50, a little under half. At the top level the bar is full
    // and the number gives way to "Max".
    const Case cases[] = {{1, need(1) / 2, "Lv.1 / 0.500000"},
                          {2, need(2) / 2, "Lv.2 / 0.500000"},
                          {3, need(1) + need(2), "Lv.Max / 1.000000"}};
    for (const Case& c : cases) {
        Record(1).Level = c.level;
        Record(1).SetFavorability(c.favorability);
        // The record was changed behind the page's back, so it is handed over again to be drawn
        // before the texts are read.
        Page().SetCharacterInfo(Record(1));
        EXPECT_EQ(Character(), "冷靜的遊戲實況主 / 小雪 / " + c.shown) << c.level;
    }
}

TEST_F(SelectCharacterUIPageTest, ALockedCharacterIsDarkenedWithItsCostAndCannotBeChosenUntilBought) {
    Run("press SelectCharacterUIPage.Button_GoPreviousCharacter");
    EXPECT_EQ(Shows("/Name"), "教授") << "browsing back from the first wraps to the last";
    EXPECT_TRUE(Shown(ROOT + "LockBlock"));
    EXPECT_EQ(Shows("/UnlockCost"), "天賦點 30");
    Engine::Color lockTint;
    // Fatal on failure, because comparing the portrait with a colour that was never parsed would
    // prove nothing.
    ASSERT_TRUE(Engine::ColorUtility::TryParseHtmlString("#3B2D63", lockTint));
    EXPECT_EQ(At(ROOT + "CharacterImage").GetComponent<Engine::Image>()->GetColor(), lockTint);
    EXPECT_FALSE(SelectPressable());

    // Exactly the cost shown above, so the purchase is just affordable and leaves 30 - 30 = 0
    // points for the last check.
    Player()->TalentPoint = 30;
    Run("press SelectCharacterUIPage.Button_Unlock");
    EXPECT_FALSE(Shown(ROOT + "LockBlock"));
    EXPECT_EQ(At(ROOT + "CharacterImage").GetComponent<Engine::Image>()->GetColor(), Engine::Color::White());
    EXPECT_TRUE(SelectPressable());
    EXPECT_EQ(Shows("/TalentPoints/Text"), "0") << "the points left are shown again";
}

TEST_F(SelectCharacterUIPageTest, StoryButtonsAreMadeOnceAndReusedForEveryCharacter) {
    // The addresses of the blocks are noted before any browsing, so the end of the test can tell
    // the same buttons from new ones with equal captions.
    const std::vector<StoryBlock*> first = [] {
        std::vector<StoryBlock*> blocks;
        for (const auto& block : Page().ActivedBlocks()) blocks.push_back(block.Get());
        return blocks;
    }();
    // Four steps forward make one full round, 小雪, 阿哲, 米娜, 教授 and back to 小雪, so every character
    // has filled the blocks once before they are compared.
    for (int i = 0; i < 4; ++i) {
        Run("press SelectCharacterUIPage.Button_GoNextCharacter");
        EXPECT_EQ(Page().ActivedBlocks().size(), 3u) << Shows("/Name");
        EXPECT_EQ(Page().AllStoryBlocks().size(), 3u) << "no new button while every one can be reused";
        // Comparing one byte is enough even though the captions are multi-byte text, because the
        // mark is a plain '*' put in front.
        EXPECT_EQ(Stories().front().substr(0, 1), "*") << "the first story is chosen for each character";
    }
    // Compares identity and order, not captions: block i must still be the very object that was at
    // i in the beginning.
    for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(Page().ActivedBlocks()[i].Get(), first[i]);
    EXPECT_EQ(Shows("/Name"), "小雪");
    for (const auto& block : Page().ActivedBlocks()) {
        EXPECT_EQ(block->GetGameObject().GetParent(), &At(ROOT + "InfoCard/StoryGrid"));
    }
}

TEST_F(SelectCharacterUIPageTest, OneCharacterOffersItsChannelWhichOpensTheChannelsPage) {
    // With opening turned off, the address is checked through the log line instead of a browser.
    Engine::Settings::SetInt("OpenURL.Disabled", 1);
    Run("press SelectCharacterUIPage.Button_GoNextCharacter");
    EXPECT_FALSE(Shown(ROOT + "ChannelButton"));
    Run("press SelectCharacterUIPage.Button_GoNextCharacter");
    EXPECT_EQ(Shows("/Name"), "米娜");
    ASSERT_TRUE(Shown(ROOT + "ChannelButton"));
    // Has to exist before the press, as it is there to catch the message the press logs.
    Engine::LogCapture log;
    Run("press " + ROOT + "ChannelButton");
    EXPECT_TRUE(log.Contains("OpenURL: https://channel.vexalo.example/mina"));
    // One step further, to 教授, shows that the button is hidden again after having been shown, not
    // only before.
    Run("press SelectCharacterUIPage.Button_GoNextCharacter");
    EXPECT_FALSE(Shown(ROOT + "ChannelButton"));
}

TEST_F(SelectCharacterUIPageTest, CloseGoesBackToTheTitleAndSelectStartsTheRunWithTheCharacterShown) {
    // Taken before closing, so that the check below counts just the one cancel sound.
    int sounds = Effects().GetPlayCount();
    Run("press SelectCharacterUIPage.Button_Close");
    EXPECT_EQ(LastSound(), "SE/Cancel x" + std::to_string(sounds + 1));
    EXPECT_FALSE(Page().IsEnabled());
    // The first text of the title page stands for the whole menu being visible again.
    EXPECT_TRUE(Run("dump page StartGameUIPage")["page"]["texts"][0]["shown"].get<bool>());

    Run("press StartGameUIPage.Button_StartGame");
    // One step away from the default, so that the run's character 2 can only come from the
    // character on show and not from a fixed first choice.
    Run("press SelectCharacterUIPage.Button_GoNextCharacter");
    Run("press SelectCharacterUIPage.Button_Select");
    EXPECT_EQ(Effects().GetClip().Path, "SE/Confirm");
    EXPECT_FALSE(Page().IsEnabled());
    EXPECT_EQ(Current().Character, 2) << "阿哲";
    EXPECT_TRUE(Shown("Canvas/SafeArea/OpeningUIPage/Comic_阿哲"));
}

TEST_F(SelectCharacterUIPageTest, OnlyASelectionStateOpensOrClosesThePage) {
    // A manager that did not open the page. Its request to hide is ignored while the page is open,
    // and its request to show is ignored once the page has been closed by its own button.
    Manager someone;
    Page().EnablePage(&someone, false);
    EXPECT_TRUE(Page().IsEnabled()) << "the state that opened it is its owner";
    Run("press SelectCharacterUIPage.Button_Close");
    Page().EnablePage(&someone, true);
    EXPECT_FALSE(Page().IsEnabled());
}

}  // namespace
