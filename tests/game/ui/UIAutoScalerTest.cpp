// Fitting the main scene's interface to the screen's shape when the scene is created.
#include "game/ui/UIAutoScaler.h"

#include <gtest/gtest.h>

#include "engine/CanvasScaler.h"
#include "engine/ProcessState.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "tests/game/ui/TitleSceneTest.h"

namespace {

class UIAutoScalerTest : public VexaloTest::TitleSceneTest {
protected:
    void SetUp() override {}
};

TEST_F(UIAutoScalerTest, ScreensNarrowerThanNineBySixteenInsetThePagesAndMatchTheWidth) {
    struct Case {
        int width;
        int height;
        float inset;
        float match;
    };
    const Case cases[] = {
        {1080, 2160, 118.0f, 0.0f},  // 1:2, a phone with a notch
        {1080, 2400, 118.0f, 0.0f},  // 9:20
        {1080, 1920, 0.0f, 1.0f},    // exactly 9:16 is not narrower; the authored match stays
        {1536, 2048, 0.0f, 1.0f},    // a 3:4 tablet
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        Engine::Screen::SetSize(c.width, c.height);
        Boot();
        auto& world = Engine::World::Instance();
        const auto& safeArea = world.Find("Canvas/SafeArea")->GetTransform();
        EXPECT_EQ(safeArea.GetOffsetMax(), (Engine::Vector2{0.0f, -c.inset}));
        EXPECT_EQ(safeArea.GetOffsetMin(), (Engine::Vector2{0.0f, c.inset}));
        EXPECT_EQ(world.Find("Canvas")->GetComponent<Engine::CanvasScaler>()->GetMatchWidthOrHeight(), c.match);
        Engine::ProcessState::TearDown();
    }
}

}  // namespace
