// A page that slides and fades in is drawn once into a layer that later frames move, and the still bar over it
// into another: a change in either halfway through must show at once, and a layer made again afterwards must
// hold it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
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

constexpr int SLIDE_WIDTH = 270;
constexpr int SLIDE_HEIGHT = 480;

// How many pixels of two pictures of the same size differ by more than `tolerance` in some channel.
int SlideDiffering(const SDL_Surface* a, const SDL_Surface* b, int tolerance) {
    int count = 0;
    for (int y = 0; y < a->h; ++y) {
        const auto* rowA = static_cast<const Uint8*>(a->pixels) + static_cast<std::ptrdiff_t>(y) * a->pitch;
        const auto* rowB = static_cast<const Uint8*>(b->pixels) + static_cast<std::ptrdiff_t>(y) * b->pitch;
        for (int x = 0; x < 4 * a->w; x += 4) {
            int worst = 0;
            for (int c = 0; c < 4; ++c) worst = std::max(worst, std::abs(rowA[x + c] - rowB[x + c]));
            count += worst > tolerance ? 1 : 0;
        }
    }
    return count;
}

TEST(CanvasSlideLayerTest, APageThatChangesWhileItSlidesShowsTheChangeAndEndsAsDrawnWhole) {
    // A room, a page of a card and a title (apart, so fading them as one looks as fading each) that slides up
    // and fades in over it, and a bar over both.
    auto result = Engine::SceneLoader::LoadSceneText(
        R"({"objects": [{"name": "Canvas", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}, {"type": "Canvas"}], "children": [
            {"name": "Room", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}, {"type": "Image", "color": "#406080"}]},
            {"name": "Page", "components": [{"type": "RectTransform", "sizeDelta": [900, 1400]},
                {"type": "Animator", "states": [{"name": "eu_move", "length": 0.3, "fromOffset": [0, -400], "fromAlpha": 0}]}],
             "children": [
                {"name": "Card", "components": [{"type": "RectTransform", "anchoredPosition": [0, 300], "sizeDelta": [700, 500]}, {"type": "Image", "color": "#E04060"}]},
                {"name": "Title", "components": [{"type": "RectTransform", "anchoredPosition": [0, -400], "sizeDelta": [800, 200]}, {"type": "Text", "text": "拍片", "fontSize": 120, "color": "#FFFFFF"}]}]},
            {"name": "Bar", "components": [{"type": "RectTransform", "anchoredPosition": [0, 860], "sizeDelta": [1080, 200]}, {"type": "Image", "color": "#F0C040"}]}]}]})",
        "SlideLayerTest");
    ASSERT_TRUE(result.Ok()) << Engine::FormatContentErrors(result.Errors);
    auto window = std::make_unique<Engine::OffscreenCanvas>(SLIDE_WIDTH, SLIDE_HEIGHT);
    auto whole = std::make_unique<Engine::OffscreenCanvas>(SLIDE_WIDTH, SLIDE_HEIGHT);
    ASSERT_TRUE(window->Ok() && whole->Ok());
    window->Canvas().SetSlideLayers(true);
    World::Instance().Step();
    ASSERT_TRUE(window->Canvas().DrawIfChanged(SLIDE_WIDTH, SLIDE_HEIGHT));

    auto* title = World::Instance().Find("Canvas/Page/Title")->GetComponent<Engine::Text>();
    auto* card = World::Instance().Find("Canvas/Page/Card")->GetComponent<Engine::Image>();
    auto* bar = World::Instance().Find("Canvas/Bar")->GetComponent<Engine::Image>();
    World::Instance().Find("Canvas/Page")->GetComponent<Engine::Animator>()->Play("eu_move");
    // Frame by frame: what changes in the page, and whether the frame comes from the layer.
    struct Step {
        const char* change;
        bool fromLayer;
    };
    const Step steps[] = {
        {"", true},        // the layer is made in the first frame of the motion
        {"", true},        // and moved in the next
        {"title", false},  // the new title is drawn at once, the page whole
        {"", true},        // the page held still for a frame: a new layer, with the new title
        {"card", false},   // and again for the card's colour
        {"bar", true},     // the bar over the page is drawn as always, the page from its layer
        {"", true},        // and the bar's layer made again
    };
    // Edges land up to half a pixel apart from a layer moved by a fraction of a pixel; a stale title or card
    // differs over thousands of pixels.
    const int edges = SLIDE_WIDTH * SLIDE_HEIGHT / 50;
    int frame = 0;
    for (const Step& step : steps) {
        if (std::string(step.change) == "title") title->SetText("上傳");
        if (std::string(step.change) == "card") card->SetColor(Engine::Color{0.2f, 0.8f, 0.2f, 1.0f});
        if (std::string(step.change) == "bar") bar->SetColor(Engine::Color{0.1f, 0.1f, 0.5f, 1.0f});
        World::Instance().Step();
        ASSERT_TRUE(window->Canvas().DrawIfChanged(SLIDE_WIDTH, SLIDE_HEIGHT)) << "frame " << frame << " moves";
        whole->Draw();
        EXPECT_EQ(window->Canvas().DrewSlideLayer(), step.fromLayer) << "frame " << frame;
        if (step.fromLayer) {
            EXPECT_LT(SlideDiffering(window->Surface(), whole->Surface(), 48), edges) << "frame " << frame;
        } else {
            EXPECT_EQ(SlideDiffering(window->Surface(), whole->Surface(), 0), 0) << "frame " << frame;
        }
        ++frame;
    }
    // Once the page is at rest the frame is drawn as always, to the same pixels.
    for (int step = 0; step < 40; ++step) World::Instance().Step();
    ASSERT_TRUE(window->Canvas().DrawIfChanged(SLIDE_WIDTH, SLIDE_HEIGHT));
    whole->Draw();
    EXPECT_FALSE(window->Canvas().DrewSlideLayer());
    EXPECT_EQ(SlideDiffering(window->Surface(), whole->Surface(), 0), 0);

    window.reset();
    whole.reset();
    Engine::ProcessState::TearDown();
}

}  // namespace
