// The budget slider of the filming page on the real main scene: its bounds, the number read off the thumb and
// the thumb placed from the number, the rounding of a point on the track, and the timing of a held button.
#include "game/ui/NumberSlider.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "core/Manager.h"
#include "engine/RectTransform.h"
#include "game/data/RecordLimits.h"
#include "game/film/FilmManager.h"
#include "game/ui/FilmingUIPage.h"
#include "tests/game/ui/RunPageTest.h"

namespace {

using Vexalo::Manager::FilmManager;
using Vexalo::UI::NumberSlider;

// Checks how the filming page's slider arrives at a budget from the thumb's position, an added
// number, a fraction of a range or a held button, and that the film manager holds the same budget
// while the page shows. The fixture starts a run and opens the page, so the slider under test is
// the one in the real scene. The cases of a table share that page, so each sets its own bounds and
// starting point before it reads the number.
const std::string SLIDER = "Canvas/SafeArea/FilmingUIPage/Root/Card/Slider/";
const std::string SLIDER_THUMB = SLIDER + "Track/Thumb";
constexpr int MOST = std::numeric_limits<int>::max();
// Where a run's money stops: a case that sets the money to MOST still ends at this number.
constexpr int AMOUNT = Vexalo::Data::RecordLimits::AMOUNT;

// The filming page open on a new run, with bounds set as a support item and the money would set them.
class NumberSliderTest : public VexaloTest::RunPageTest {
protected:
    // The order matters: the page's button is pressed in a run already started, and the wait keeps
    // a test from touching the slider before the page can be used.
    void SetUp() override {
        RunPageTest::SetUp();
        StartRun();
        Run("press DownUIPage.Button_EnableFilmingUI");
        WaitUntilReachable("FilmingUIPage.Button_EnableConfirmUI");
    }
    static NumberSlider& Slider() {
        return *OstrelGameCore::Interface::Manager::GetPage<Vexalo::UI::FilmingUIPage>()->GetNumberSlider();
    }
    // The money, then the item's bounds; the slider reads its number off the thumb within them.
    void Bounds(int minPay, int filmLimit, int money) {
        // Money goes first, so that this case's money, not the last one's, is in place when the
        // item's bounds arrive.
        Current().SetMoney(money);
        FilmManager::Instance().SetSupportItem(0, minPay, filmLimit);
    }
    static float ThumbX() { return At(SLIDER_THUMB).GetTransform().GetLocalPosition().x; }
    // Writes the transform alone and tells the slider nothing, so a number expected afterwards has
    // to come from where the thumb stands.
    static void PutThumb(float x) { At(SLIDER_THUMB).GetTransform().SetLocalPosition({x, 0.0f, 0.0f}); }
};

TEST_F(NumberSliderTest, TheThumbReadsTheNumberWithinTheBoundsAndIsPlacedBackFromIt) {
    struct Case {
        const char* name;
        int minPay, filmLimit, money;
        float thumb;
        int number;
        float placed;  // where the thumb is put back from the number
    };
    // The track runs from x = -280 to 280. Half way between 3000 and the money of 10000 is 3000 +
    // 0.5 * 7000 = 6500. With money of 2000 under a least budget of 3000 the number is 2000
    // wherever the thumb is, and it is placed back at the end, 280. When both bounds are equal
    // there is no range to divide by, and the thumb goes to the start.
    const Case cases[] = {
        {"at the start, the least budget", 500, 5000, 10000, -280.0f, 500, -280.0f},
        {"at the end, a limit below the money", 500, 5000, 10000, 280.0f, 5000, 280.0f},
        {"at the end, a limit above the money", 500, 20000, 10000, 280.0f, 10000, 280.0f},
        {"at the end, a limit equal to the money", 500, 10000, 10000, 280.0f, 10000, 280.0f},
        {"half way to the money", 3000, 20000, 10000, 0.0f, 6500, 0.0f},
        {"money below the least budget wins", 3000, 20000, 2000, -100.0f, 2000, 280.0f},
        {"an empty range: the limit is the least budget", 3000, 3000, 10000, 280.0f, 3000, -280.0f},
        {"an empty range: the money is the least budget", 3000, 20000, 3000, 280.0f, 3000, -280.0f},
    };
    for (const Case& c : cases) {
        PutThumb(c.thumb);
        Bounds(c.minPay, c.filmLimit, c.money);
        EXPECT_EQ(Slider().CurrentNumber(), c.number) << c.name;
        EXPECT_EQ(FilmManager::Instance().GetTotalBudget(), c.number) << c.name << ": the film manager follows";
        Slider().UpdateThumbPosByCurrentNumber();
        EXPECT_FLOAT_EQ(ThumbX(), c.placed) << c.name;
    }
}

// The order of the three bounds shows only when they conflict. With a least budget of 3000 and
// money of 2000, 2000 + 0 is raised to 3000, passes the limit of 20000 and is cut to 2000;
// applying the money before the least budget would give 3000, more than the run can pay.
TEST_F(NumberSliderTest, AddedNumbersAreRaisedToTheLeastBudgetThenCutToTheLimitThenToTheMoney) {
    struct Case {
        const char* name;
        int minPay, filmLimit, money, from, add, number;
    };
    const Case cases[] = {
        {"within the bounds", 500, 5000, 10000, 1000, 300, 1300},
        {"below the least budget", 500, 5000, 10000, 600, -300, 500},
        {"past the limit", 500, 5000, 10000, 4900, 300, 5000},
        {"past the money", 500, 20000, 10000, 9900, 300, 10000},
        {"the money below the least budget comes last", 3000, 20000, 2000, 2000, 0, 2000},
        // The money a run holds stops at the saved amounts' limit, which the budget then stops at.
        {"a step past the 32-bit range stops at the money", 0, MOST, MOST, MOST - 5, 100, AMOUNT},
    };
    for (const Case& c : cases) {
        Bounds(c.minPay, c.filmLimit, c.money);
        Slider().SetNumber(c.from);
        Slider().AddNumber(c.add);
        EXPECT_EQ(Slider().CurrentNumber(), c.number) << c.name;
    }
    // Reads the label left by the last case, so a case added after it changes this text. The
    // budget is shown as a cost, with a minus sign and grouped digits.
    EXPECT_EQ(TextOn("FilmingUIPage", "/Slider/Number"), "-1,000,000,000");
}

TEST_F(NumberSliderTest, APointOnTheTrackIsRoundedToTheNearestWithHalvesToTheEvenNeighbour) {
    struct Case {
        int start, end;
        float persent;
        int minPay, number;
    };
    // The fractions are exact in binary, so these are true ties: 100 + 201 * 0.5 = 200.5 goes down
    // to 200, while 100 + 203 * 0.5 = 201.5 goes up to 202. Rounding halves up would give 201 for
    // the first.
    const Case cases[] = {
        {100, 301, 0.5f, 0, 200},    // 200.5
        {100, 303, 0.5f, 0, 202},    // 201.5
        {0, 10, 0.25f, 0, 2},        // 2.5
        {0, 10, 0.75f, 0, 8},        // 7.5
        {100, 301, 0.5f, 300, 300},  // and then bounded
    };
    for (const Case& c : cases) {
        // The limit and the money lie far above every case, which leaves the least budget as the
        // one bound that can act.
        Bounds(c.minPay, 1000000, 1000000);
        Slider().SetNumberByRange(c.start, c.end, c.persent);
        EXPECT_EQ(Slider().CurrentNumber(), c.number) << c.start << ".." << c.end << " at " << c.persent;
    }
}

TEST_F(NumberSliderTest, HoldingPlusAddsAtOnceThenRepeatsEveryHalfSecondWithTheStepDoubling) {
    Bounds(0, 1000000, 1000000);
    Slider().SetNumber(1000);
    Run("down " + SLIDER + "PlusButton");
    struct Step {
        const char* wait;
        int number;  // after that much more time held
    };
    // The waits add up. The press adds 100, the first repeat comes after a full second with 200,
    // then 400 at 1.5 s and 800 at 2 s: 1100, 1300, 1700, 2500. The 0.9 and 0.4 waits stop just
    // short of a repeat to pin its time.
    const Step steps[] = {{"0", 1100}, {"0.9", 1100}, {"0.1", 1300}, {"0.4", 1300}, {"0.1", 1700}, {"0.5", 2500}};
    double held = 0.0;
    for (const Step& s : steps) {
        Run(std::string("wait ") + s.wait);
        held += std::stod(s.wait);
        EXPECT_EQ(Slider().CurrentNumber(), s.number) << "held " << held << " s";
    }
    Run("up " + SLIDER + "PlusButton");
    Run("wait 2");
    EXPECT_EQ(Slider().CurrentNumber(), 2500) << "letting go stops it";
}

TEST_F(NumberSliderTest, AButtonHeldForLongClimbsToTheBoundAndNeverWrapsRoundToANegativeBudget) {
    Bounds(0, MOST, MOST);
    Slider().SetNumber(0);
    Run("down " + SLIDER + "PlusButton");
    int last = Slider().CurrentNumber();
    // Twenty seconds is long enough for the doubled step itself to outgrow an int: from 100 it
    // passes that range after 25 doublings, about 13 s in. A wrapped sum would show as a number
    // below the last one.
    for (int i = 0; i < 40; ++i) {
        Run("wait 0.5");
        EXPECT_GE(Slider().CurrentNumber(), last) << "after " << (i + 1) * 0.5 << " s";
        last = Slider().CurrentNumber();
    }
    EXPECT_EQ(last, AMOUNT) << "the money a run holds stops at the saved amounts' limit";
    Run("up " + SLIDER + "PlusButton");
}

TEST_F(NumberSliderTest, TheFilmManagerFollowsTheNumberOnceWhileThePageShowsAndNotAfter) {
    EXPECT_EQ(Slider().OnNumberChange.Count(), 1u);
    Slider().Enable(true);
    EXPECT_EQ(Slider().OnNumberChange.Count(), 1u) << "shown twice, followed once";
    Run("press DownUIPage.Button_Close");
    EXPECT_EQ(Slider().OnNumberChange.Count(), 0u);
    // The slider still takes numbers once its page is closed, so a total that differs from its
    // number shows that the film manager has stopped listening.
    Slider().AddNumber(1000);
    EXPECT_NE(FilmManager::Instance().GetTotalBudget(), Slider().CurrentNumber());
}

}  // namespace
