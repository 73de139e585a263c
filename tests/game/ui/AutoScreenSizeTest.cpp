// A canvas scaler that matches whichever side of the screen limits the reference layout.
#include "game/ui/AutoScreenSize.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/CanvasScaler.h"
#include "engine/Log.h"
#include "engine/ProcessState.h"
#include "engine/SceneLoader.h"
#include "engine/Screen.h"
#include "engine/World.h"

namespace {

// Each case sets a screen size, loads a canvas holding a scaler and the component under test, and
// reads back the match value the scaler ended up with. A second test leaves the scaler out and
// looks for the logged error. Engine state is process-wide, so it is torn down after every test
// and also between cases.
class AutoScreenSizeTest : public ::testing::Test {
protected:
    void TearDown() override { Engine::ProcessState::TearDown(); }
};

TEST_F(AutoScreenSizeTest, MatchesTheHeightOnRelativelyWiderScreensAndTheWidthOtherwise) {
    struct Case {
        int referenceWidth;
        int referenceHeight;
        int width;
        int height;
        float match;
    };
    // The shapes are compared as width over height. The reference 1080 x 1920 is 0.5625: the
    // tablet's 0.75 is wider and gives 1, the phone's 0.45 is narrower and gives 0, and an equal
    // shape counts as not wider.
    const Case cases[] = {
        {1080, 1920, 1536, 2048, 1.0f},  // a tablet: the height limits
        {1080, 1920, 1080, 2400, 0.0f},  // a tall phone: the width limits
        {1080, 1920, 2160, 3840, 0.0f},  // the same shape at any size is not wider
        {1920, 1080, 2560, 1080, 1.0f},  // a landscape layout on an ultra-wide screen
        {1920, 1080, 1080, 1920, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " for " << c.referenceWidth << "x"
                                        << c.referenceHeight);
        Engine::Screen::SetSize(c.width, c.height);
        // The authored match of 0.5 is neither expected result, so a component that did nothing
        // would fail every case.
        std::string scene = R"({"objects": [{"name": "Canvas", "components": [
            {"type": "CanvasScaler", "referenceResolution": [)" +
                            std::to_string(c.referenceWidth) + ", " + std::to_string(c.referenceHeight) +
                            R"(], "matchWidthOrHeight": 0.5},
            {"type": "AutoScreenSize"}]}]})";
        ASSERT_TRUE(Engine::SceneLoader::LoadSceneText(scene, "Fitted").Ok());
        auto* scaler = Engine::World::Instance().Find("Canvas")->GetComponent<Engine::CanvasScaler>();
        EXPECT_EQ(scaler->GetMatchWidthOrHeight(), c.match);
        // Without this, the next round's search for "Canvas" could find the one from this round.
        Engine::ProcessState::TearDown();
    }
}

TEST_F(AutoScreenSizeTest, WithoutAScalerBesideItTheFaultIsLogged) {
    Engine::LogCapture log;
    ASSERT_TRUE(Engine::SceneLoader::LoadSceneText(R"({"objects": [{"name": "Canvas", "components": [
        {"type": "AutoScreenSize"}]}]})",
                                                   "Unfitted")
                    .Ok());
    EXPECT_TRUE(
        log.Contains("[AutoScreenSize] AutoScreenSize on 'Canvas' has no canvas scaler", Engine::LogLevel::Error));
}

}  // namespace
