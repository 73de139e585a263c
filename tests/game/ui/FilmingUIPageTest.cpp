// The filming page played through on the real main scene: opening it from the bottom bar, the film type tabs,
// the support items, the budget by the plus and minus buttons and by the thumb, making the film, and the two
// reasons a film is refused.
#include "game/ui/FilmingUIPage.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/Manager.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/ColorUtility.h"
#include "engine/Image.h"
#include "engine/StringFormat.h"
#include "engine/Text.h"
#include "game/film/FilmManager.h"
#include "game/ui/NumberSlider.h"
#include "game/ui/state/FilmingState.h"
#include "game/ui/state/GameUIStateManager.h"
#include "tests/game/ui/RunPageTest.h"

namespace {

using OstrelGameCore::Interface::Manager;
using Vexalo::Manager::FilmManager;
using Vexalo::UI::FilmingUIPage;
using Vexalo::UI::UIState::GameUIStateManager;

// The three paths below are built from CARD when the program starts, in the order written here, so
// CARD has to come first.
const std::string CARD = "Canvas/SafeArea/FilmingUIPage/Root/Card/";
const std::string THUMB = CARD + "Slider/Track/Thumb";
const std::string PLUS = CARD + "Slider/PlusButton";
const std::string MINUS = CARD + "Slider/MinusButton";

// Each test plays the page through the driver's presses and drags, then compares the card's texts,
// tints and positions with the run's data and the FilmManager. The numbers rest on a few facts the
// tests share: the run starts with 10,000 money, the plus and minus buttons move the budget by
// 100, and the thumb travels from -280 to 280.
class FilmingUIPageTest : public VexaloTest::RunPageTest {
protected:
    void SetUp() override {
        RunPageTest::SetUp();
        StartRun();
        // A channel big enough for the second item (入門器材 opens at 1,000 subscribers), not for the third.
        Current().SetSubs(1000);
    }
    static FilmingUIPage& Page() { return *Manager::GetPage<FilmingUIPage>(); }
    // Opens the page from the bottom bar and waits for its card to slide in.
    void Open() {
        Run("press DownUIPage.Button_EnableFilmingUI");
        // The card is still moving when the page is enabled. Waiting for the plus button keeps
        // later presses and drags from aiming at a place the card has not reached.
        WaitUntilReachable(PLUS);
    }
    void Close() { Run("press DownUIPage.Button_Close"); }
    // The text, markup included, of the object at a path under the page's card.
    static std::string Markup(const std::string& path) {
        return At(CARD + path).GetComponent<Engine::Text>()->GetText();
    }
    // The budget the slider shows.
    static std::string Budget() { return Markup("Slider/Number"); }
    // What the page says the budget buys: "days | subscribers".
    static std::string Buys() { return Markup("DaysPlate/Days") + " | " + Markup("SubsPlate/Subs"); }
    // The subscribers a film's budget (the item's cost taken off) is worth at the tuning's price, as the page writes
    // them.
    static std::string Worth(int budget) {
        // Whole-number division drops any remainder. Callers subtract the item's cost first: a
        // budget of 3,000 with the 1,500 item is Worth(1500).
        return Engine::StringFormat::Grouped(budget / Tuning().getSubscribePerMoney);
    }
    // -280 is the least budget, 280 the most and 0 half way between them.
    static float ThumbX() { return At(THUMB).GetTransform().GetLocalPosition().x; }
    // Drags the thumb sideways by `dx` canvas units over a frame, then lets it go.
    void Drag(int dx) {
        // The distance is relative to where the thumb stands, so the same Drag(280) that takes it
        // from the start to the middle would take it from the middle to the end.
        Run("down " + THUMB);
        Run("move " + std::to_string(dx) + " 0");
        Run("frames 1");
        Run("up " + THUMB);
    }
    // How a tab shows: "height colour pressable", the colour as the icon's HTML colour.
    static std::string Tab(int i) {
        // The chosen tab is the one whose button cannot be pressed, which is why "chosen" is read
        // from the interactable flag. The height is cut to a whole number to keep the string
        // short.
        Engine::GameObject& tab = At(CARD + "Tabs/Tab" + std::to_string(i));
        return std::to_string(static_cast<int>(tab.GetTransform().GetLocalPosition().y)) + " #" +
               Engine::ColorUtility::ToHtmlStringRGBA(tab.Find("Icon")->GetComponent<Engine::Image>()->GetColor()) +
               (tab.GetComponent<Engine::Button>()->GetInteractable() ? " pressable" : " chosen");
    }
    // The colour a support item's card is tinted with, as an HTML colour.
    static std::string ItemTint(int i) {
        return "#" + Engine::ColorUtility::ToHtmlStringRGBA(
                         At(CARD + "SupportItems/Item" + std::to_string(i)).GetComponent<Engine::Image>()->GetColor());
    }
    static std::string SpriteOf(const std::string& path) {
        const auto& sprite = At(CARD + path).GetComponent<Engine::Image>()->GetSprite();
        // An image without a sprite gives "none", so a missing picture fails the comparison
        // instead of the test crashing.
        return sprite != nullptr ? sprite->GetPath() : "none";
    }
};

TEST_F(FilmingUIPageTest, TheBottomBarOpensThePageOnTheFirstTypeWithTheFirstItemsLeastBudget) {
    // LastSound() carries the running play count, so expecting exactly one more also proves that
    // no second sound was played along with the click.
    const int sounds = Effects().GetPlayCount();
    Open();
    EXPECT_EQ(LastSound(), "SE/Click x" + std::to_string(sounds + 1)) << "opening the page makes no sound of its own";
    ASSERT_TRUE(Page().IsEnabled());
    // The cast gives null for any other kind of state, so this checks both that a state is running
    // and that it is the filming one.
    EXPECT_NE(dynamic_cast<Vexalo::UI::UIState::FilmingState*>(GameUIStateManager::Instance().GetRunningState()),
              nullptr);
    auto* animator = At("Canvas/SafeArea/FilmingUIPage/Root/Card").GetComponent<Engine::Animator>();
    EXPECT_EQ(animator->GetCurrentState(), "eu_move");
    EXPECT_TRUE(animator->IsPlaying());

    EXPECT_EQ(Tab(0), "20 #FFFFFFFF chosen");
    EXPECT_EQ(Tab(1), "0 #C9B8E8FF pressable");
    EXPECT_EQ(SpriteOf("Banner/TypeIcon"), "UI/FilmType/Vlog");
    EXPECT_EQ(SpriteOf("Banner/PortraitRing/Character"), "小雪");
    EXPECT_TRUE(Markup("Banner/Description").starts_with("<b>生活日常</b>\n")) << Markup("Banner/Description");
    EXPECT_EQ(Page().CurrentFilmType(), "生活Vlog");

    // The free item: nothing of the budget goes to the item, and it starts at the least it takes.
    EXPECT_EQ(ItemTint(0), "#FFC4E0FF") << "the chosen item takes its button's highlight";
    EXPECT_EQ(ItemTint(1), "#FFFFFFFF");
    EXPECT_EQ(Budget(), "<i>-500</i>");
    EXPECT_EQ(Buys(), "<i>3</i> | <i>+" + Worth(500) + "</i>");
    // The manager holds the budget as a positive amount; the minus sign belongs only to the text,
    // which shows it as spending.
    EXPECT_EQ(FilmManager::Instance().GetTotalBudget(), 500);
    EXPECT_FLOAT_EQ(ThumbX(), -280.0f);
    EXPECT_TRUE(Pressable("FilmingUIPage", "FilmingUIPage.Button_EnableConfirmUI"));
    EXPECT_FALSE(Shown(CARD + "NoQuotaTip"));
}

TEST_F(FilmingUIPageTest, ATabRaisesItselfShowsItsTypeAndStaysChosenWhenThePageOpensAgain) {
    Open();
    const int sounds = Effects().GetPlayCount();
    Run("press " + CARD + "Tabs/Tab2");
    EXPECT_EQ(LastSound(), "SE/Click x" + std::to_string(sounds + 1));
    EXPECT_EQ(Tab(2), "20 #FFFFFFFF chosen");
    EXPECT_EQ(Tab(0), "0 #C9B8E8FF pressable") << "the tab chosen before comes down";
    EXPECT_EQ(SpriteOf("Banner/TypeIcon"), "UI/FilmType/Food");
    EXPECT_TRUE(Markup("Banner/Description").starts_with("<b>美食探店</b>\n")) << Markup("Banner/Description");
    // Choosing a tab and setting the budget write the same label in different forms. After a
    // reopening the budget's form, with the plus, is expected again.
    EXPECT_EQ(Markup("SubsPlate/Subs"), "<i>" + Worth(500) + "</i>") << "a tab writes the subscribers without the plus";
    EXPECT_EQ(Page().CurrentFilmType(), "美食探店");

    Close();
    Open();
    EXPECT_EQ(Tab(2), "20 #FFFFFFFF chosen") << "the page keeps its film type between openings";
    EXPECT_EQ(Tab(0), "0 #C9B8E8FF pressable");
    EXPECT_EQ(Markup("SubsPlate/Subs"), "<i>+" + Worth(500) + "</i>") << "the budget's subscribers are written last";
}

// The chosen item belongs to the run and survives closing the page, but the budget does not: every
// opening puts the thumb back at the start and the budget at the item's least.
TEST_F(FilmingUIPageTest, AnItemIsKeptInTheRunAndEachOpeningStartsTheBudgetAgainAtItsCost) {
    Open();
    Run("press " + CARD + "SupportItems/Item1");
    EXPECT_EQ(Current().SelectedFilmBudgetLimitItemIndex, 1);
    EXPECT_EQ(ItemTint(1), "#FFC4E0FF");
    EXPECT_EQ(ItemTint(0), "#FFFFFFFF");
    const FilmManager& films = FilmManager::Instance();
    EXPECT_EQ(films.GetCurrentBasicCost(), 1500);
    EXPECT_EQ(films.GetCurrentMinPay(), 3000);
    EXPECT_EQ(films.GetCurrentFilmLimit(), 20000);
    EXPECT_EQ(Budget(), "<i>-3,000</i>") << "the thumb at the start reads the least budget";
    // Of the 3,000 paid, 1,500 goes to the item, so only the other 1,500 brings subscribers.
    EXPECT_EQ(Buys(), "<i>3</i> | <i>+" + Worth(3000 - 1500) + "</i>");

    // Two presses add 100 each. Moving off the least budget first is what makes the reset after
    // reopening visible.
    Run("press " + PLUS);
    Run("press " + PLUS);
    EXPECT_EQ(Budget(), "<i>-3,200</i>");
    Close();
    Open();
    EXPECT_EQ(Current().SelectedFilmBudgetLimitItemIndex, 1);
    EXPECT_EQ(ItemTint(1), "#FFC4E0FF") << "the run's item is chosen again";
    EXPECT_EQ(Budget(), "<i>-3,000</i>") << "the cost 1,500 raised to the least budget";
    EXPECT_EQ(Buys(), "<i>3</i> | <i>+" + Worth(3000 - 1500) + "</i>");
    EXPECT_FLOAT_EQ(ThumbX(), -280.0f);
}

TEST_F(FilmingUIPageTest, AnItemTheChannelIsTooSmallForSaysWhyAndTheChosenItemStays) {
    struct Case {
        int subs;
        const char* item;
        const char* message;
    };
    // Each count is one subscriber below what its item needs, which pins the limit exactly. The
    // other side is covered too: exactly 1,000 opens Item1 in the test before, and exactly 10,000
    // opens Item2 at the end of this one.
    const Case cases[] = {
        {999, "Item1", "通知: 頻道還太小，廠商不肯租器材給你。訂閱者達到 1,000 位後，就能使用入門器材拍片！"},
        {9999, "Item2", "通知: 專業團隊只和有名氣的頻道合作。訂閱者達到 10,000 位後，就能請專業團隊幫你拍片！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        Current().SetSubs(c.subs);
        Open();
        Run(std::string("press ") + CARD + "SupportItems/" + c.item);
        EXPECT_EQ(Message(), c.message);
        Run("press CommonConfirmWindow.Confirm");
        EXPECT_EQ(Current().SelectedFilmBudgetLimitItemIndex, 0);
        // A refused press must leave the manager alone as well as the run, or the page would go on
        // with the refused item's budget range.
        EXPECT_EQ(FilmManager::Instance().GetCurrentMinPay(), 500) << "the free item stays chosen";
        Close();
    }
    Current().SetSubs(10000);
    Open();
    Run("press " + CARD + "SupportItems/Item2");
    EXPECT_EQ(Current().SelectedFilmBudgetLimitItemIndex, 2) << "a channel of 10,000 hires the team";
}

// The press itself adds 100 at once, then nothing changes for 0.9 seconds. By 1.0 second the hold
// has added 200, and the following half second adds 400 more.
TEST_F(FilmingUIPageTest, HoldingPlusRepeatsFasterAndFasterAndTheThumbFollows) {
    Open();
    Run("down " + PLUS);
    EXPECT_EQ(Budget(), "<i>-600</i>");
    Run("wait 0.9");
    EXPECT_EQ(Budget(), "<i>-600</i>");
    Run("wait 0.1");
    EXPECT_EQ(Budget(), "<i>-800</i>");
    Run("wait 0.5");
    EXPECT_EQ(Budget(), "<i>-1,200</i>");
    Run("up " + PLUS);
    Run("wait 1");
    EXPECT_EQ(Budget(), "<i>-1,200</i>") << "letting go ends the repeat";
    // The free item runs from 500 to 5,000, a span of 4,500. A budget of 1,200 is 700 into it,
    // which puts the thumb at about -192.9 on the 560 long track.
    EXPECT_FLOAT_EQ(ThumbX(), -280.0f + 560.0f * 700.0f / 4500.0f);
    EXPECT_EQ(FilmManager::Instance().GetTotalBudget(), 1200);

    Run("press " + MINUS);
    EXPECT_EQ(Budget(), "<i>-1,100</i>");
    EXPECT_FLOAT_EQ(ThumbX(), -280.0f + 560.0f * 600.0f / 4500.0f) << "a single press moves the thumb too";
    // Plus and minus share one handler, so naming the handler alone is ambiguous and the driver
    // settles on the minus button. Tests that need a certain button press it by its path.
    EXPECT_EQ(Run("press NumberSlider.OnModifyButtonDown")["object"], MINUS) << "the first button bound to it";
}

TEST_F(FilmingUIPageTest, TheThumbDraggedToTheEndGivesTheLimitOrTheMoneyWhicheverIsLess) {
    Open();
    // Further than the whole track of 560, so the thumb has to be held back at its end.
    Drag(800);
    EXPECT_FLOAT_EQ(ThumbX(), 280.0f) << "the thumb stops at the end of the track";
    EXPECT_EQ(Budget(), "<i>-5,000</i>") << "the free item's limit, below the money";
    EXPECT_EQ(Buys(), "<i>4</i> | <i>+" + Worth(5000) + "</i>");

    Run("press " + CARD + "SupportItems/Item1");
    // Item1 allows 20,000 but the player has 10,000, so the money becomes the upper end of the
    // range.
    EXPECT_EQ(Budget(), "<i>-10,000</i>") << "the thumb stays; the new item's range is read off it, up to the money";
    Drag(-280);
    EXPECT_FLOAT_EQ(ThumbX(), 0.0f);
    // The range is 3,000 to 10,000, and half of its 7,000 added to 3,000 gives 6,500. Taking off
    // the item's 1,500 leaves 5,000 for the film.
    EXPECT_EQ(Budget(), "<i>-6,500</i>") << "half way from 3,000 to the money";
    EXPECT_EQ(Buys(), "<i>5</i> | <i>+" + Worth(6500 - 1500) + "</i>");
}

TEST_F(FilmingUIPageTest, TheFilmButtonMakesTheFilmOfTheBudgetSavesItAndClosesThePageAfterTheEffect) {
    Open();
    Run("press " + CARD + "Tabs/Tab1");
    Run("press " + CARD + "SupportItems/Item1");
    // The item is chosen before the drag because the thumb's place is read against the item's
    // range: the middle means 6,500 only with Item1.
    Drag(280);
    ASSERT_EQ(Budget(), "<i>-6,500</i>");
    const int quota = Current().FilmQuota();
    // Read right before the button is pressed, since choosing the tab and the item makes sounds of
    // its own.
    const int sounds = Effects().GetPlayCount();

    Run("press FilmingUIPage.Button_EnableConfirmUI");
    EXPECT_EQ(LastSound(), "SE/Film x" + std::to_string(sounds + 2)) << "a click, then the film's own sound";
    ASSERT_EQ(Current().WaitingFilmDatas->size(), 1u);
    const Vexalo::Data::WaitingFilmData& film = Current().WaitingFilmDatas->front();
    EXPECT_EQ(film.Type, "遊戲實況");
    EXPECT_EQ(film.RemainingDays, 5);
    // The film is worth only what is left after the item's cost, while the player pays the full
    // 6,500, as the money check shows.
    EXPECT_EQ(film.OriginalSubCount, (6500 - 1500) / Tuning().getSubscribePerMoney);
    EXPECT_EQ(Current().Money(), 10000 - 6500);
    EXPECT_EQ(Current().FilmQuota(), quota - 1);
    // The save is read before the effect has played out, so the film and its payment are already
    // on disk while the page is still open.
    const nlohmann::json saved = Saved(RunFile());
    EXPECT_EQ(saved["WaitingFilmDatas"].size(), 1u);
    EXPECT_EQ(saved["Money"], 3500);
    EXPECT_EQ(saved["SelectedFilmBudgetLimitItemIndex"], 1);
    EXPECT_TRUE(Page().IsEnabled()) << "the page stays while the film is being made";

    Run("wait 2");
    EXPECT_FALSE(Page().IsEnabled());
    EXPECT_EQ(GameUIStateManager::Instance().GetRunningState(), nullptr);

    Open();
    EXPECT_EQ(Budget(), "<i>-3,000</i>");
    // The film just made took 5 days; that number must not linger on the page, which starts again
    // from the least budget with 3.
    EXPECT_EQ(Markup("DaysPlate/Days"), "<i>3</i>") << "the days shown are those of the budget started again";
}

TEST_F(FilmingUIPageTest, WithNoQuotaLeftTheButtonRestsTheHintShowsAndTheButtonsPathSaysSo) {
    Current().SetFilmQuota(0);
    Open();
    EXPECT_FALSE(Pressable("FilmingUIPage", "FilmingUIPage.Button_EnableConfirmUI"));
    EXPECT_TRUE(Shown(CARD + "NoQuotaTip"));
    // The resting button cannot be pressed, so its method is called directly to show that it
    // refuses by itself and does not rely on the button being disabled.
    Page().Button_EnableConfirmUI();
    EXPECT_EQ(Message(), "通知: 今天的拍片次數已經用完了，明天再來吧！");
    Confirm();
    // The list of waiting films is optional, and both a missing list and an empty one mean that no
    // film was made.
    EXPECT_FALSE(Current().WaitingFilmDatas.has_value() && !Current().WaitingFilmDatas->empty());

    Close();
    Current().SetFilmQuota(1);
    Open();
    EXPECT_TRUE(Pressable("FilmingUIPage", "FilmingUIPage.Button_EnableConfirmUI"));
    EXPECT_FALSE(Shown(CARD + "NoQuotaTip"));
}

TEST_F(FilmingUIPageTest, MoneyBelowTheBudgetIsRefusedAndNothingIsSpent) {
    Open();
    Run("press " + PLUS);
    // Lowered only after the budget stands at 600, because the slider's range is itself limited by
    // the money. 550 still covers the least budget of 500, so the refusal comes from the chosen
    // amount.
    Current().SetMoney(550);
    const int quota = Current().FilmQuota();
    Run("press FilmingUIPage.Button_EnableConfirmUI");
    EXPECT_EQ(Message(), "通知: 金錢不足");
    EXPECT_EQ(Current().Money(), 550);
    EXPECT_EQ(Current().FilmQuota(), quota);
    EXPECT_FALSE(Current().WaitingFilmDatas.has_value() && !Current().WaitingFilmDatas->empty());
}

// Two rules are tested apart: the kind of caller decides who may open the page, and the identity
// of the caller decides who may close it.
TEST_F(FilmingUIPageTest, OnlyAFilmingStateOpensThePageAndOnlyItsOwnerClosesIt) {
    Manager someone;
    Page().EnablePage(&someone, true);
    EXPECT_FALSE(Page().IsEnabled());
    Open();
    Page().EnablePage(&someone, false);
    // This one is of the right kind but did not open the page, so starting and stopping it must
    // leave the page to the state the bottom bar started.
    auto other = std::make_shared<Vexalo::UI::UIState::FilmingState>();
    other->Start();
    other->Stop();
    EXPECT_TRUE(Page().IsEnabled()) << "neither another filming state nor anyone else closes it";
    Close();
    EXPECT_FALSE(Page().IsEnabled());
}

}  // namespace
