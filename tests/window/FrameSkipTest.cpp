// A window whose page does not change presents nothing new, yet its frames go on: routines step every frame,
// and a change is on screen in the next frame.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/GameObject.h"
#include "engine/ProcessState.h"
#include "engine/Routine.h"
#include "engine/SceneLoader.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "engine/TypeBuilder.h"
#include "engine/World.h"
#include "engine/sdl/SdlWindow.h"

namespace {

// Counts the frames its routine has stepped through.
class FrameCounter : public Engine::Component {
    VEXALO_COMPONENT(FrameCounter, Engine::Component)

public:
    int Steps = 0;

protected:
    // Starts the endless routine whose progress the test reads through Steps; the test itself
    // never steps it.
    void Start() override { StartCoroutine(Count()); }

private:
    Engine::Routine Count() {
        for (;;) {
            // The wait comes before the count, so Steps grows by one for each resumption. Without
            // the wait the loop would never give control back to the frame.
            co_await Engine::NextFrame{};
            ++Steps;
        }
    }
};

VEXALO_DEFINE_COMPONENT(FrameCounter)

TEST(FrameSkipTest, AStillPageIsNotPresentedAgainButItsRoutinesRunAndAChangeShowsAtOnce) {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "window tests run under xvfb-run";
    {
        Engine::SdlWindow window;
        std::string error;
        ASSERT_TRUE(window.Open("frames", 540, 960, error)) << error;
        // The label exists from the start with an empty text, so the later SetText is the one
        // change the test makes to the page.
        auto result = Engine::SceneLoader::LoadSceneText(R"({"objects": [
            {"name": "Canvas", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}, {"type": "Canvas"}, {"type": "FrameCounter"}],
             "children": [{"name": "Label", "components": [{"type": "RectTransform", "sizeDelta": [800, 200]}, {"type": "Text", "text": "", "fontSize": 80}]}]}]})",
                                                         "FrameSkipTest");
        ASSERT_TRUE(result.Ok()) << Engine::FormatContentErrors(result.Errors);
        // At this rate the 31 frames run below need about 0.13 seconds.
        Engine::Time::SetTargetFrameRate(240);
        // The first frames draw what the window's opening events ask for.
        for (int i = 0; i < 10; ++i) window.RunFrame();
        auto* counter = Engine::World::Instance().Find("Canvas")->GetComponent<FrameCounter>();
        // Both baselines are taken after the opening frames, so the checks compare differences and
        // do not depend on how many frames the opening presented.
        const int steps = counter->Steps;
        const std::size_t presented = window.PresentedFrames();

        for (int i = 0; i < 20; ++i) window.RunFrame();
        EXPECT_EQ(window.PresentedFrames(), presented) << "nothing changed, nothing presented";
        EXPECT_EQ(counter->Steps, steps + 20) << "the routine stepped in every frame all the same";

        Engine::World::Instance().Find("Canvas/Label")->GetComponent<Engine::Text>()->SetText("新的一天");
        // Exactly one frame runs here, so a change that reached the screen a frame later would
        // fail the check.
        window.RunFrame();
        EXPECT_EQ(window.PresentedFrames(), presented + 1) << "a changed text is presented in the next frame";

        // A shot draws afresh though the frame on screen is unchanged.
        const auto shot = std::filesystem::temp_directory_path() / "vexalo-frame-skip.png";
        ASSERT_TRUE(window.SavePicture(shot.string(), error)) << error;
        SDL_Surface* png = IMG_Load(shot.string().c_str());
        ASSERT_NE(png, nullptr);
        // After the conversion a pixel is four bytes whatever format the file had, so it can be
        // read as one Uint32.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_RGBA32, 0);
        int lit = 0;
        // On a little-endian machine opaque black reads as 0xFF000000 in this format, and a pixel
        // of another value counts as lit.
        for (int i = 0; i < rgba->w * rgba->h; ++i) lit += static_cast<Uint32*>(rgba->pixels)[i] != 0xFF000000u;
        EXPECT_GT(lit, 500) << "the shot shows the text";
        SDL_FreeSurface(rgba);
        SDL_FreeSurface(png);
        std::filesystem::remove(shot);
    }
    // Runs once the block above has ended, so the window is destroyed before the process state is
    // torn down.
    Engine::ProcessState::TearDown();
}

}  // namespace
