// The end-of-run page: the summary, the run's history on its timeline, the talent count, the favorability panel
// previewing the levels reached, and the page obeying only the end of the run that opened it.
#include "game/ui/EndUIPage.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Manager.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "game/progression/CharacterManager.h"
#include "game/run/EndGameManager.h"
#include "game/ui/StartGameUIPage.h"
#include "tests/game/ui/RunPageTest.h"

namespace {

using OstrelGameCore::Interface::Manager;
using Vexalo::Data::GameData;
using Vexalo::Manager::EndGameManager;
using Vexalo::UI::EndUIPage;

// HISTORY stops before the slot number, so HISTORY + "1" names the second slot. It is built from
// ROOT, which therefore has to stay defined above it.
const std::string ROOT = "Canvas/SafeArea/EndUIPage/Root/";
const std::string HISTORY = ROOT + "EndInfo/HistoryCard/History";

// Each test begins with a run under way and reaches the page in one of two ways:
// Game().ForceEndGame() ends that run for real, while Open() shows the page for an end the test
// owns and leaves the run alone. Results are read back from the scene objects as strings, so a
// test compares what a player would see.
class EndUIPageTest : public VexaloTest::RunPageTest {
protected:
    void SetUp() override {
        RunPageTest::SetUp();
        StartRun();
    }
    static EndUIPage& Page() { return *Manager::GetPage<EndUIPage>(); }
    // Takes the end of a path instead of a whole one. The tests expect "-" for a text that is not
    // showing.
    std::string Shows(const std::string& pathEnd) { return TextOn("EndUIPage", pathEnd); }
    // The favorability panel: "level | within the level | fill".
    std::string Favorability() {
        // The fill goes through std::to_string and has six decimals. On the top level the middle
        // part is empty, which leaves two spaces between the bars: "Lv Max |  | 1.000000".
        return Shows("/FavorabilityPanel/Level") + " | " + Shows("/FavorabilityPanel/Need") + " | " +
               std::to_string(
                   At(ROOT + "FavorabilityPanel/BarFrame/Fill").GetComponent<Engine::Image>()->GetFillAmount());
    }
    // History slot `i`: "text ^v" with ^ and v for the lines above and below it; "-" when the slot is not used.
    static std::string Slot(int i) {
        const std::string slot = HISTORY + std::to_string(i);
        bool used = false;
        // Use is judged by the page's own list of entries, compared by object address, and not by
        // visibility, because a listed entry can still be waiting for its turn to appear.
        for (const auto& history : Page().CurrentEndHistories()) used |= &history->GetGameObject() == &At(slot);
        if (!used) return "-";
        // ActiveSelf asks for each line's own switch, so the marks can be read before the entry is
        // revealed. A first entry "a" gives its text followed by " v".
        return At(slot + "/Text").GetComponent<Engine::Text>()->GetText() + " " +
               (At(slot + "/UpLine").ActiveSelf() ? "^" : "") + (At(slot + "/DownLine").ActiveSelf() ? "v" : "");
    }
    // The tests' made-up uids have no milestone text, so their entries read "ERROR: CAN'T FIND a"
    // and the like, which still tells one entry from another.
    static GameData::MilestoneRecordData Record(const std::string& uid, int day, bool visable = true) {
        GameData::MilestoneRecordData record;
        record.milestoneUID = uid;
        record.achivedDay = day;
        record.visable = visable;
        return record;
    }
    // Opens the page for an end of the run of the test's own, with the summary showing.
    void Open() {
        // The page is handed a bare pointer, so the fixture keeps the end alive for the rest of
        // the test. An end gone too early would no longer hold the page.
        m_end = std::make_shared<EndGameManager>();
        Page().ResetPanel();
        Page().EnablePage(m_end.get(), true);
    }
    // The run character: 小雪, who needs Need(1) to leave level 1, Need(2) to leave level 2, and stops at level 3.
    static Vexalo::Data::CharacterData& Character() { return *Game().CurrentCharacter(); }
    // The favorability 小雪's level needs, from the shipped table.
    static int Need(int level) {
        // Expected values are worked out from the table instead of written down, so a change to
        // the level requirements does not by itself break them.
        return Vexalo::Manager::CharacterManager::Instance().GetRequireFavorability(1, level);
    }
    // The favorability panel on a level below the top, `have` of what it needs.
    static std::string Bar(int level, int have) {
        // Repeats the fill's division in float and formats it as Favorability() does, because the
        // two strings must match to the last decimal. It does not fit the top level, where no
        // requirement is shown.
        return "Lv" + std::to_string(level) + " | " + std::to_string(have) + "/" + std::to_string(Need(level)) + " | " +
               std::to_string(static_cast<float>(have) / static_cast<float>(Need(level)));
    }

    std::shared_ptr<EndGameManager> m_end;
};

// Follows one finished run through the whole page: summary, talent count, favorability panel and
// back to the start page. The waits add up, so lengthening one moves every later check: the
// summary is looked at 0.55, 1.55 and 2.65 seconds after the end.
TEST_F(EndUIPageTest, AFinishedRunIsSummedUpCountedAndClosedWithBothAwards) {
    Current().SetDays(16);
    Current().SetSubs(1001);
    // Five points short of level 2, so that the award of 8 crosses the level and leaves 3 in the
    // next one. This is set before the run ends, since the award is counted from here.
    Character().SetFavorability(Need(1) - 5);
    Game().ForceEndGame();
    ASSERT_TRUE(Page().IsEnabled());
    EXPECT_EQ(Shows("/ChannelLine"), "頻道名稱：第一個頻道");
    EXPECT_EQ(Shows("/SubsLine"), "最終訂閱數：1,001");
    EXPECT_EQ(Shows("/EndInfoText"), "-") << "the closing text waits for the history";
    EXPECT_EQ(Shows("/TalentPoints"), "獲得天賦點數：0");
    EXPECT_EQ(Slot(0), "-") << "no milestone was reached";

    Run("wait 0.55");
    EXPECT_NE(Shows("/EndInfoText"), "-") << "half a second after an empty history";
    Run("wait 1");
    EXPECT_TRUE(Pressable("EndUIPage", "EndUIPage.Button_AD_DoubleTalentPoint")) << "offered while the count runs";
    // The way onward stays hidden while the points are still counting and appears once the count
    // has finished, about a second later.
    EXPECT_FALSE(Shown(ROOT + "EndInfo/NextButton"));
    Run("wait 1.1");
    EXPECT_EQ(Shows("/TalentPoints"), "獲得天賦點數：12") << "6 for 16 days and 1,001 subscribers, doubled";
    EXPECT_TRUE(Shown(ROOT + "EndInfo/NextButton"));

    Run("press EndUIPage.Button_ShowFavorabilityInfoPanel");
    EXPECT_EQ(Effects().GetClip().Path, "SE/Click");
    EXPECT_FALSE(Shown(ROOT + "EndInfo"));
    EXPECT_EQ(Shows("/FavorabilityPanel/Gain"), "0");
    EXPECT_EQ(Favorability(), Bar(1, Need(1) - 5));
    // Long enough for the count to finish but short of the three seconds after which the end
    // button appears. The 2 seconds waited below bring the total to 3.1.
    Run("wait 1.1");
    EXPECT_EQ(Shows("/FavorabilityPanel/Gain"), "8") << "4, doubled";
    EXPECT_EQ(Favorability(), Bar(2, 3)) << "5 short of level 2, 8 passes it with 3 over";
    EXPECT_EQ(Character().Level, 1) << "only a preview until the end";
    EXPECT_TRUE(Shown(ROOT + "FavorabilityPanel/DoubleFavorabilityButton"));
    EXPECT_FALSE(Shown(ROOT + "FavorabilityPanel/EndButton"));
    Run("wait 2");
    EXPECT_TRUE(Shown(ROOT + "FavorabilityPanel/EndButton")) << "three seconds after the panel opened";

    Run("press EndUIPage.Button_EndGame");
    Settle();
    EXPECT_FALSE(Page().IsEnabled());
    EXPECT_EQ(Game().CurrentGame(), nullptr);
    EXPECT_TRUE(Manager::GetPage<Vexalo::UI::StartGameUIPage>()->IsEnabled());
    // The run is gone by now, so the level is read from the player's own character. Level 2 here
    // shows that closing the page made the previewed gain real.
    EXPECT_EQ(Player()->FindCharacter(1)->Level, 2);
}

// The channel line read the player's name as markup: tags in it turned to bold text or vanished.
TEST_F(EndUIPageTest, TheChannelLineShowsTheNameAsTyped) {
    // Covers three kinds of markup: a closed pair of tags, an entity that would shrink to a bare
    // ampersand, and a tag that is never closed.
    Player()->ChannelName = "<b>米娜</b>&amp;<i>";
    Game().ForceEndGame();
    ASSERT_TRUE(Page().IsEnabled());
    EXPECT_EQ(Shows("/ChannelLine"), "頻道名稱：<b>米娜</b>&amp;<i>");
}

// Hidden records take no slot, so five records with two hidden fill slots 0 to 2 without gaps.
// Each call to SetMilestoneInfo replaces the list before it.
TEST_F(EndUIPageTest, TheHistoryListsTheShownMilestonesInOrderOnATimeline) {
    Open();
    Page().SetMilestoneInfo(
        {Record("a", 3), Record("hidden1", 4, false), Record("b", 5), Record("hidden2", 6, false), Record("c", 9)});
    EXPECT_EQ(Page().CurrentEndHistories().size(), 3u);
    EXPECT_EQ(Slot(0), "ERROR: CAN'T FIND a v") << "the first entry has no line above it";
    EXPECT_EQ(Slot(1), "ERROR: CAN'T FIND b ^v");
    // The line below depends on the slot and not on being the last entry: c ends the list and
    // still has one, because only the fifth slot goes without.
    EXPECT_EQ(Slot(2), "ERROR: CAN'T FIND c ^v");
    EXPECT_EQ(Slot(3), "-");

    Page().SetMilestoneInfo(
        {Record("1", 1), Record("2", 2), Record("3", 3), Record("4", 4), Record("5", 5), Record("6", 6)});
    EXPECT_EQ(Page().CurrentEndHistories().size(), 5u) << "one entry per slot; later milestones are not listed";
    EXPECT_EQ(Slot(3), "ERROR: CAN'T FIND 4 ^v");
    EXPECT_EQ(Slot(4), "ERROR: CAN'T FIND 5 ^") << "the last slot has no line below it";

    Page().SetMilestoneInfo({});
    EXPECT_EQ(Slot(0), "-");
}

// Broke: with no milestone reached the card stood as a large empty white panel, saying nothing.
TEST_F(EndUIPageTest, TheHistoryCardSaysWhenItIsEmptyAndFitsWhatItLists) {
    const std::string card = ROOT + "EndInfo/HistoryCard";
    auto rect = [&](const std::string& path) { return At(path).GetTransform().GetCanvasRect(); };
    // Whether every slot in use lies inside the card, with the card ending below the last one.
    auto holdsItsSlots = [&] {
        // Canvas y grows upwards, so y is a rectangle's bottom edge and Max().y its top edge.
        const Engine::Rect outer = rect(card);
        for (const auto& slot : Page().CurrentEndHistories()) {
            const Engine::Rect inner = slot->GetTransform().GetCanvasRect();
            if (inner.y < outer.y || inner.Max().y > outer.Max().y) return false;
        }
        return true;
    };
    Game().ForceEndGame();
    ASSERT_TRUE(Page().IsEnabled());
    EXPECT_EQ(Shows("/HistoryCard/NoMilestoneText"), "這次沒有達成里程碑");
    // Kept for the last check: however many entries are listed later, the top edge must not move.
    const float top = rect(card).Max().y;
    const float empty = rect(card).height;
    EXPECT_LT(empty, 300.0f) << "the label and one line, not a panel for five entries";
    EXPECT_GT(rect(card + "/NoMilestoneText").y, rect(card).y) << "the line is on the card";

    Page().SetMilestoneInfo({Record("a", 3), Record("b", 5)});
    EXPECT_EQ(Shows("/HistoryCard/NoMilestoneText"), "-");
    const float two = rect(card).height;
    EXPECT_GT(two, empty);
    EXPECT_TRUE(holdsItsSlots());
    Page().SetMilestoneInfo({Record("1", 1), Record("2", 2), Record("3", 3), Record("4", 4), Record("5", 5)});
    EXPECT_GT(rect(card).height, two);
    EXPECT_TRUE(holdsItsSlots());
    EXPECT_LT(rect(card).y, rect(card + "/History4").y + 100.0f) << "and ends just below its last entry";
    EXPECT_EQ(rect(card).Max().y, top) << "the card grows downwards from its place under the summary";
}

TEST_F(EndUIPageTest, HistoryEntriesAppearOneAfterAnother) {
    Open();
    Page().SetMilestoneInfo({Record("a", 3), Record("b", 5), Record("c", 9)});
    // A counter instead of a flag, so a callback that ran twice for one history would be noticed.
    int done = 0;
    // With about 0.65 seconds per entry, the second appears near 0.65, the third near 1.3, and the
    // callback has run by 1.95. The checks at 0.6, 0.7 and 2.0 seconds sit on either side of those
    // moments.
    Page().StartRunEndHistories([&done] { ++done; });
    EXPECT_TRUE(Shown(HISTORY + "0"));
    EXPECT_FALSE(Shown(HISTORY + "1"));
    // Each entry appears over 0.4 s; the next follows 0.1 s after that, once the effect's end is reported, and 0.15 s
    // later.
    Run("wait 0.6");
    EXPECT_FALSE(Shown(HISTORY + "1"));
    Run("wait 0.1");
    EXPECT_TRUE(Shown(HISTORY + "1"));
    EXPECT_FALSE(Shown(HISTORY + "2"));
    Run("wait 1.3");
    EXPECT_TRUE(Shown(HISTORY + "2"));
    EXPECT_EQ(done, 1);

    Page().SetMilestoneInfo({});
    Page().StartRunEndHistories([&done] { ++done; });
    EXPECT_EQ(done, 2) << "an empty history is over at once";
}

TEST_F(EndUIPageTest, TheFavorabilityPreviewPassesTheLevelsItReachesAndStopsAtTheTop) {
    Character().SetFavorability(5);
    Open();
    // What is left of level 1 after the 5 points already held, plus all of level 2. The award
    // below goes 300 past it to show that a surplus changes nothing on the panel.
    const int toTheTop = Need(1) + Need(2) - 5;
    Page().SetAddFavorability(0, toTheTop + 300);
    struct Case {
        float current;
        std::string shown;
    };
    // Brace initialisation does not accept a computed int for a float member, so the conversion is
    // spelled out.
    const auto at = [](int points) { return static_cast<float>(points); };
    // The cases sit on the edges of the levels. A gain 0.1 short of level 2 is cut down to Need(1)
    // - 1 points and does not round up into the next level, while the exact amount shows level 2
    // with 0.
    const Case cases[] = {
        {0.0f, Bar(1, 5)},
        {at(Need(1) - 5) - 0.1f, Bar(1, Need(1) - 1)},
        {at(Need(1) - 5), Bar(2, 0)},
        {at(Need(1) - 5 + Need(2) / 2), Bar(2, Need(2) / 2)},
        {at(toTheTop), "Lv Max |  | 1.000000"},
        {at(toTheTop + 300), "Lv Max |  | 1.000000"},
    };
    for (const Case& c : cases) {
        // The count's step is called directly, so each value is tested exactly instead of at
        // whatever a frame happens to reach.
        Page().OnFavorabilityPointRunning(c.current);
        EXPECT_EQ(Favorability(), c.shown) << c.current;
    }
    // The preview works on numbers of its own: even after running past the top level, the
    // character keeps its 5 points and level 1.
    EXPECT_EQ(Character().Favorability(), 5);
    EXPECT_EQ(Character().Level, 1);

    Character().Level = 3;
    Page().ResetPanel();
    Page().SetAddFavorability(0, 0);
    EXPECT_EQ(Favorability(), "Lv Max |  | 1.000000") << "a character at its top level";
}

// The page belongs to the end that opened it. While that end lives, a close asked for by another
// end or by nobody is ignored; once it is destroyed, the next end may take the page over and close
// it.
TEST_F(EndUIPageTest, OnlyTheEndThatOpenedThePageClosesItAndAnEndThatIsGoneLetsItGo) {
    auto first = std::make_shared<EndGameManager>();
    auto second = std::make_shared<EndGameManager>();
    Page().EnablePage(first.get(), true);
    Page().EnablePage(second.get(), false);
    Page().EnablePage(nullptr, false);
    EXPECT_TRUE(Page().IsEnabled());

    // Drops the only owner of the first end without closing the page, which leaves the page open
    // for an end that no longer exists.
    first.reset();
    Page().EnablePage(second.get(), true);
    EXPECT_TRUE(Page().IsEnabled());
    Page().EnablePage(second.get(), false);
    EXPECT_FALSE(Page().IsEnabled()) << "the second end owns the page now";
}

TEST_F(EndUIPageTest, TheAdvertButtonsSoundTheirCueBeforeAskingForAnAdvert) {
    Game().ForceEndGame();
    // Waits until the summary offers the doubling button, which comes only after the empty history
    // is over.
    Run("wait 1.6");
    Run("press EndUIPage.Button_AD_DoubleTalentPoint");
    EXPECT_EQ(Effects().GetClip().Path, "SE/DoubleOnEnded");
    EXPECT_NE(Message(), "hidden") << "offline, the player is told the advert cannot be shown";
}

}  // namespace
