// The streamer's room, played through the driver: decorating it from a run and from the title page, what the
// room behind the main screen shows, what the profile keeps across a restart, and the mail button.
#include "game/ui/ArrangeUIPage.h"

#include <gtest/gtest.h>

#include <string>

#include "core/Manager.h"
#include "engine/Image.h"
#include "game/ui/DownUIPage.h"
#include "game/ui/StartGameUIPage.h"
#include "game/ui/TopUIPage.h"
#include "tests/game/ui/RunPageTest.h"

namespace {

using OstrelGameCore::Interface::Manager;
using Vexalo::UI::ArrangeUIPage;

// Buttons are pressed by path or name, and the result is then read from up to three sides: the
// pictures in the room, the button a card offers, and the slots in the player's data or the saved
// profile. Room and SavedSlots each fold their side into one line of text, so a single comparison
// also catches changes in places that should have stayed as they were. Saved slots are compared
// after the page is closed. Restart shows what start-up makes of that file.
const std::string SHEET = "Canvas/SafeArea/ArrangeUIPage/Root/Sheet";
const std::string ROOM = "Canvas/SafeArea/MainScreen/Room";

class ArrangeUIPageTest : public VexaloTest::RunPageTest {
protected:
    // Opens a tab by its button: 0 floor objects, 1 walls, 2 wall decorations.
    void Tab(int index) {
        // The index is used unchecked, so only 0 to 2 may be passed.
        const char* tabs[] = {"FloorTab", "WallTab", "DecorTab"};
        Run("press " + SHEET + "/Tabs/" + tabs[index]);
    }
    // The card of a decoration, by its list and its object's name ("Floor/StreamDesk").
    static std::string Card(const std::string& decoration) { return SHEET + "/Lists/" + decoration + "/Card"; }
    // A card is pressed on the list that is open, so the tests switch with Tab before placing
    // something from another list.
    void Place(const std::string& decoration) { Run("press " + Card(decoration) + "/PlaceButton"); }
    void Release(const std::string& decoration) { Run("press " + Card(decoration) + "/ReleaseButton"); }
    // Which button a card offers: "place" or "release".
    static std::string Offers(const std::string& decoration) {
        const bool place = Shown(Card(decoration) + "/PlaceButton");
        const bool release = Shown(Card(decoration) + "/ReleaseButton");
        // A card should show exactly one of the two buttons. Any other state gives a text that
        // matches neither expected answer, so the comparison fails and says why.
        return place == release ? "both or neither" : place ? "place" : "release";
    }

    // What the room shows, place by place: "wall X | A X | B X | left X | middle X | right X", "-" where a
    // place shows nothing.
    static std::string Room() {
        auto picture = [](const std::string& place) -> std::string {
            Engine::GameObject& object = At(ROOM + "/" + place);
            const std::string& sprite = object.GetComponent<Engine::Image>()->GetSpritePath().Path;
            // An inactive object and an active one without a picture both read as "-", since the
            // player sees nothing in either case.
            return object.ActiveInHierarchy() && !sprite.empty() ? sprite : "-";
        };
        return "wall " + picture("Wall") + " | A " + picture("ArrangeA") + " | B " + picture("ArrangeB") + " | left " +
               picture("WallArrangeLeft") + " | middle " + picture("WallArrangeMain") + " | right " +
               picture("WallArrangeRight");
    }
    // The profile's six room slots as saved: "A | B | right | middle | left | wall".
    std::string SavedSlots() {
        // This reads the file and not the player object in memory, so it sees only what has really
        // been written.
        const nlohmann::json saved = Saved(ProfileFile());
        std::string slots;
        bool first = true;
        for (const char* slot :
             {"ArrageA", "ArrageB", "WallArrage_Right", "WallArrage_Main", "WallArrage_Left", "Wall"}) {
            // A slot missing from the file reads the same as an empty one. Note the order, right,
            // middle, left, which is the reverse of Room's.
            slots += (first ? "" : " | ") + saved.value(slot, std::string());
            first = false;
        }
        return slots;
    }
    static bool BarsShown() {
        return Manager::GetPage<Vexalo::UI::TopUIPage>()->IsEnabled() &&
               Manager::GetPage<Vexalo::UI::DownUIPage>()->IsEnabled();
    }
};

TEST_F(ArrangeUIPageTest, FromARunTheRoomIsDecoratedShownBehindTheDayAndKeptAcrossARestart) {
    StartRun();
    EXPECT_EQ(Room(), "wall Room/Wall/Default | A - | B - | left - | middle - | right -") << "a new profile's room";

    Run("press DownUIPage.Button_EditArrage");
    EXPECT_TRUE(PageShown<ArrangeUIPage>());
    EXPECT_FALSE(BarsShown()) << "the room page covers both bars";
    EXPECT_TRUE(Shown(SHEET + "/Lists/Floor")) << "it opens on the floor objects";
    EXPECT_FALSE(Shown(SHEET + "/Lists/Walls"));
    EXPECT_EQ(TextOn("ArrangeUIPage", "TalentChip/Points"), std::to_string(Player()->TalentPoint));
    EXPECT_EQ(TextOn("ArrangeUIPage", "Floor/StreamDesk/Card/Name"), "直播工作桌");

    Place("Floor/StreamDesk");
    Place("Floor/RingLight");
    EXPECT_EQ(Offers("Floor/StreamDesk"), "release");
    // Both desks belong to place A, yet the card of the one not standing there still offers to
    // place it.
    EXPECT_EQ(Offers("Floor/GamingDesk"), "place");
    Tab(1);
    EXPECT_FALSE(Shown(SHEET + "/Lists/Floor"));
    Place("Walls/StarryNight");
    Tab(2);
    Place("WallDecor/NeonLive");
    // This one text is compared three times: right after the choices, on the next day, and after a
    // restart.
    const std::string decorated =
        "wall Room/Wall/StarryNight | A Room/Floor/StreamDesk | B Room/Floor/RingLight | "
        "left - | middle Room/WallDecor/NeonLive | right -";
    EXPECT_EQ(Room(), decorated) << "each choice shows in the room at once";

    Run("press ArrangeUIPage.Button_Close");
    EXPECT_FALSE(PageShown<ArrangeUIPage>());
    EXPECT_TRUE(BarsShown()) << "closing gives back the run";
    EXPECT_FALSE(PageShown<Vexalo::UI::StartGameUIPage>()) << "a run's room leaves the title page alone";
    // The profile keeps the decorations' names, while Room reports picture paths, so the two texts
    // differ for the same room. The blanks are the right and left wall places.
    EXPECT_EQ(SavedSlots(), "直播工作桌 | 環形補光燈 |  | 霓虹LIVE招牌 |  | 星空夜色壁紙");

    Run("press DownUIPage.Button_TryGoNextDay");
    Run("press-if DownUIPage.Button_GoNextDay");
    Run("wait 3");
    Settle();
    EXPECT_EQ(Current().Days(), 2) << "the run goes on";
    EXPECT_EQ(Room(), decorated) << "the room stays behind every day";

    Restart();
    EXPECT_EQ(SavedSlots(), "直播工作桌 | 環形補光燈 |  | 霓虹LIVE招牌 |  | 星空夜色壁紙");
    EXPECT_EQ(Room(), decorated) << "start-up puts the saved room back";
}

TEST_F(ArrangeUIPageTest, FromTheTitlePageTheRoomCoversItAndClosingReturnsToIt) {
    Run("press StartGameUIPage.Button_EditArrage");
    EXPECT_TRUE(PageShown<ArrangeUIPage>());
    EXPECT_FALSE(PageShown<Vexalo::UI::StartGameUIPage>());
    Tab(2);
    Place("WallDecor/Plaque");
    Run("press ArrangeUIPage.Button_Close");
    // Only the first nine characters are compared because the play count follows the sound's name.
    EXPECT_EQ(LastSound().substr(0, 9), "SE/Cancel");
    EXPECT_TRUE(PageShown<Vexalo::UI::StartGameUIPage>());
    EXPECT_FALSE(PageShown<ArrangeUIPage>());
    // The plaque hangs on the right, the third slot in the saved order. The wall slot stays empty
    // although the room shows the default wall.
    EXPECT_EQ(SavedSlots(), " |  | 訂閱紀念牌 |  |  | ");

    // The help button's tip goes with a tap on it, and a new visit starts without it.
    Run("press StartGameUIPage.Button_EditArrage");
    const std::string tip = "Canvas/SafeArea/ArrangeUIPage/Root/Tip";
    EXPECT_FALSE(Shown(tip));
    Run("press " + SHEET + "/HelpButton");
    EXPECT_TRUE(Shown(tip));
    Run("press " + tip);
    EXPECT_FALSE(Shown(tip));
    // The tip is left open on purpose here, so the last check shows that opening the page hides it
    // and not the tap.
    Run("press " + SHEET + "/HelpButton");
    Run("press ArrangeUIPage.Button_Close");
    Run("press StartGameUIPage.Button_EditArrage");
    EXPECT_FALSE(Shown(tip));
}

TEST_F(ArrangeUIPageTest, OneWallDecorationHangsAtATimeAndAFloorPlaceHoldsOneObject) {
    Run("press StartGameUIPage.Button_EditArrage");
    Place("Floor/StreamDesk");
    Place("Floor/GamingDesk");
    EXPECT_EQ(Player()->ArrageA, "電競戰鬥桌") << "the second object for place A replaces the first";
    EXPECT_EQ(Offers("Floor/StreamDesk"), "place");
    EXPECT_EQ(Offers("Floor/GamingDesk"), "release");

    Tab(2);
    Place("WallDecor/Window");
    EXPECT_EQ(Room(),
              "wall Room/Wall/Default | A Room/Floor/GamingDesk | B - | left Room/WallDecor/Window | middle - "
              "| right -");
    Place("WallDecor/Poster");
    EXPECT_EQ(Room(),
              "wall Room/Wall/Default | A Room/Floor/GamingDesk | B - | left - | middle Room/WallDecor/Poster "
              "| right -")
        << "the middle one takes the left one down";
    // The slot has to be emptied along with the picture, or the next start would hang both
    // decorations.
    EXPECT_EQ(Player()->WallArrage_Left, "");
    EXPECT_EQ(Player()->WallArrage_Main, "頻道海報");
    EXPECT_EQ(Offers("WallDecor/Window"), "place");

    Release("WallDecor/Poster");
    Tab(0);
    Release("Floor/GamingDesk");
    EXPECT_EQ(Room(), "wall Room/Wall/Default | A - | B - | left - | middle - | right -");
    EXPECT_EQ(Offers("Floor/GamingDesk"), "place");
    Run("press ArrangeUIPage.Button_Close");
    // Releasing empties the slots again, so the file ends up with six blanks and no trace of what
    // was tried.
    EXPECT_EQ(SavedSlots(), " |  |  |  |  | ");
}

TEST_F(ArrangeUIPageTest, TakingTheWallAwayLeavesItsPictureUntilTheNextStart) {
    Run("press StartGameUIPage.Button_EditArrage");
    Tab(1);
    Place("Walls/WarmWood");
    Release("Walls/WarmWood");
    // The slot is empty at once while the picture stays, so here the data and the room differ
    // until the restart.
    EXPECT_EQ(Player()->Wall, "");
    EXPECT_EQ(Offers("Walls/WarmWood"), "place");
    // The 24 characters take in the space after "WarmWood", so a longer picture name beginning the
    // same way would not pass.
    EXPECT_EQ(Room().substr(0, 24), "wall Room/Wall/WarmWood ");
    Run("press ArrangeUIPage.Button_Close");

    Restart();
    EXPECT_EQ(Room(), "wall Room/Wall/Default | A - | B - | left - | middle - | right -");
}

TEST_F(ArrangeUIPageTest, ASlotNamingNoDecorationLeavesThatPlaceAsAuthored) {
    // The test edits the saved profile itself, since the page only offers decorations that exist.
    nlohmann::json profile = Saved(ProfileFile());
    profile["ArrageA"] = "不存在的桌子";
    profile["Wall"] = "早已拆掉的壁紙";
    profile["ArrageB"] = "龜背芋盆栽";
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before Restart reads it.
    std::ofstream(ProfileFile(), std::ios::binary) << profile.dump();
    Restart();
    // The two unknown names leave place A empty and the default wall up, and they do not stop the
    // valid name in B from being shown.
    EXPECT_EQ(Room(), "wall Room/Wall/Default | A - | B Room/Floor/Monstera | left - | middle - | right -");

    // Opening and closing without a choice must not replace the unknown names with blanks.
    Run("press StartGameUIPage.Button_EditArrage");
    Run("press ArrangeUIPage.Button_Close");
    EXPECT_EQ(SavedSlots(), "不存在的桌子 | 龜背芋盆栽 |  |  |  | 早已拆掉的壁紙")
        << "nothing the player did not touch is lost";
}

TEST_F(ArrangeUIPageTest, TheMailButtonRunsOnlyTheLatestMailAndGoesAtTheRunsEnd) {
    StartRun();
    auto* page = Manager::GetPage<ArrangeUIPage>();
    int first = 0;
    int second = 0;
    // Both actions count into locals by reference, so they may only run while this test body does.
    page->ShowMailButton([&] { ++first; });
    page->ShowMailButton([&] { ++second; });
    Run("press ArrangeUIPage.Button_MailButton");
    EXPECT_EQ(first, 0) << "an earlier mail's action was replaced";
    EXPECT_EQ(second, 1);
    EXPECT_EQ(LastSound().substr(0, 7), "SE/Mail");
    EXPECT_FALSE(page->IsMailButtonShown());

    page->ShowMailButton([&] { ++second; });
    Game().ForceEndGame();
    EXPECT_FALSE(page->IsMailButtonShown()) << "the run's mail ends with it";
    // The count is still 1, so ending the run drops the waiting mail without running its action.
    EXPECT_EQ(second, 1);
}

}  // namespace
