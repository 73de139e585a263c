// The window turns the pointer's pixels into canvas units (origin in the middle, y up), as a dragged slider
// thumb reads them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include <SDL.h>

#include "engine/Input.h"
#include "engine/ProcessState.h"
#include "engine/sdl/SdlWindow.h"

namespace {

// Sends a mouse event of `type` at a window pixel.
void PushMouse(Uint32 type, int x, int y) {
    SDL_Event event{};
    event.type = type;
    if (type == SDL_MOUSEMOTION) {
        event.motion.x = x;
        event.motion.y = y;
    } else {
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = x;
        event.button.y = y;
    }
    SDL_PushEvent(&event);
}

TEST(PointerTest, PressesAndMovesOfTheMouseArePutOnTheCanvasInCanvasUnits) {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "window tests run under xvfb-run";
    {
        Engine::SdlWindow window;
        std::string error;
        ASSERT_TRUE(window.Open("pointer", 540, 960, error)) << error;
        window.RunFrame();
        // A 540 x 960 window shows the 1080 x 1920 canvas at half size: one pixel is two canvas units.
        PushMouse(SDL_MOUSEBUTTONDOWN, 320, 380);
        window.RunFrame();
        EXPECT_EQ(Engine::Input::MousePosition(), (Engine::Vector3{100.0f, 200.0f, 0.0f}));
        PushMouse(SDL_MOUSEMOTION, 200, 500);
        window.RunFrame();
        EXPECT_EQ(Engine::Input::MousePosition(), (Engine::Vector3{-140.0f, -40.0f, 0.0f}));
        PushMouse(SDL_MOUSEBUTTONUP, 200, 500);
        window.RunFrame();
    }
    Engine::ProcessState::TearDown();
}

}  // namespace
