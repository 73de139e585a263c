// While a page slides in, the still pages under it are drawn once into an underlay and each frame starts from a
// copy of it: every frame must look exactly as if it had been drawn whole, also when something in the
// underlay changes halfway through the slide.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include <SDL.h>

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/ProcessState.h"
#include "engine/SceneLoader.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "engine/sdl/CanvasRenderer.h"
#include "engine/sdl/OffscreenCanvas.h"

namespace {

using Engine::World;

constexpr int WIDTH = 270;
constexpr int HEIGHT = 480;

// How many pixels of two pictures of the same size differ.
int Differing(const SDL_Surface* a, const SDL_Surface* b) {
    int count = 0;
    for (int y = 0; y < a->h; ++y) {
        const auto* rowA = static_cast<const Uint8*>(a->pixels) + static_cast<std::ptrdiff_t>(y) * a->pitch;
        const auto* rowB = static_cast<const Uint8*>(b->pixels) + static_cast<std::ptrdiff_t>(y) * b->pitch;
        for (int x = 0; x < a->w; ++x) count += std::memcmp(rowA + 4 * x, rowB + 4 * x, 4) != 0 ? 1 : 0;
    }
    return count;
}

TEST(CanvasUnderlayTest, ASlidingPageLooksAsIfEachFrameWereDrawnWholeWhateverChangesUnderOrInIt) {
    // A room of still pictures and a caption, and a see-through page that slides up and fades in over it.
    auto result = Engine::SceneLoader::LoadSceneText(
        R"({"objects": [{"name": "Canvas", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}, {"type": "Canvas"}], "children": [
            {"name": "Room", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}, {"type": "Image", "color": "#406080"}]},
            {"name": "Shelf", "components": [{"type": "RectTransform", "anchoredPosition": [0, -500], "sizeDelta": [900, 300]}, {"type": "Image", "color": "#A0703080"}]},
            {"name": "Caption", "components": [{"type": "RectTransform", "anchoredPosition": [0, 700], "sizeDelta": [900, 160]}, {"type": "Text", "text": "今天的房間", "fontSize": 80}]},
            {"name": "Page", "components": [{"type": "RectTransform", "sizeDelta": [900, 1100]}, {"type": "Image", "color": "#FFFFFFC0"},
                {"type": "Animator", "states": [{"name": "eu_move", "length": 0.3, "fromOffset": [0, -400], "fromAlpha": 0}]}],
             "children": [
                {"name": "Card", "components": [{"type": "RectTransform", "anchoredPosition": [0, 200], "sizeDelta": [700, 300]}, {"type": "Image", "color": "#E0406090"}]},
                {"name": "Title", "components": [{"type": "RectTransform", "anchoredPosition": [0, -300], "sizeDelta": [800, 160]}, {"type": "Text", "text": "拍片", "fontSize": 90, "color": "#202020"}]}]}]}]})",
        "UnderlayTest");
    ASSERT_TRUE(result.Ok()) << Engine::FormatContentErrors(result.Errors);
    auto window = std::make_unique<Engine::OffscreenCanvas>(WIDTH, HEIGHT);
    auto whole = std::make_unique<Engine::OffscreenCanvas>(WIDTH, HEIGHT);
    ASSERT_TRUE(window->Ok() && whole->Ok());
    World::Instance().Step();
    ASSERT_TRUE(window->Canvas().DrawIfChanged(WIDTH, HEIGHT));

    auto* caption = World::Instance().Find("Canvas/Caption")->GetComponent<Engine::Text>();
    auto* shelf = World::Instance().Find("Canvas/Shelf")->GetComponent<Engine::Image>();
    auto* title = World::Instance().Find("Canvas/Page/Title")->GetComponent<Engine::Text>();
    World::Instance().Find("Canvas/Page")->GetComponent<Engine::Animator>()->Play("eu_move");
    for (int frame = 0; frame < 8; ++frame) {
        // Changes halfway through the slide: the caption and the shelf are drawn in the underlay by then.
        if (frame == 3) caption->SetText("明天的房間");
        if (frame == 4) shelf->SetColor(Engine::Color{0.2f, 0.8f, 0.2f, 0.5f});
        if (frame == 5) title->SetText("上傳");
        World::Instance().Step();
        ASSERT_TRUE(window->Canvas().DrawIfChanged(WIDTH, HEIGHT)) << "frame " << frame << " moves";
        if (frame == 2) {
            EXPECT_GE(window->Canvas().UnderlaidCommands(), 3u) << "the room and its caption come from the underlay";
        }
        whole->Draw();
        EXPECT_EQ(Differing(window->Surface(), whole->Surface()), 0) << "frame " << frame;
    }

    window.reset();
    whole.reset();
    Engine::ProcessState::TearDown();
}

}  // namespace
