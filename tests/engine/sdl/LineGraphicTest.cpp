// A line drawn off screen: it lands on the pixels its points name in its box, at its width and colour, and a
// change of its points draws the frame again.
#include "engine/LineGraphic.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/ProcessState.h"
#include "engine/SceneLoader.h"
#include "engine/World.h"
#include "engine/sdl/OffscreenCanvas.h"

namespace {

constexpr Engine::Vector2 LINE_TEST_CANVAS{1080.0f, 1920.0f};

class LineGraphicTest : public ::testing::Test {
protected:
    // The line's points are fractions of its box, which spans -200 to 200 both ways: [0.5, 0]
    // lands at (0, -200) and [1, 0.5] at (200, 0). The white picture behind it gives pixels off
    // the line a known colour.
    void SetUp() override {
        // A 400 x 400 box in the middle, its line from the lower left corner up to the right edge's middle.
        auto result = Engine::SceneLoader::LoadSceneText(R"({"objects": [
            {"name": "Canvas", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}, {"type": "Canvas"}],
             "children": [
                {"name": "Back", "components": [{"type": "RectTransform", "sizeDelta": [1080, 1920]}, {"type": "Image", "color": "#FFFFFF"}]},
                {"name": "Line", "components": [{"type": "RectTransform", "sizeDelta": [400, 400]},
                                                {"type": "LineGraphic", "color": "#FF0000", "width": 20, "points": [[0, 0], [0.5, 0], [1, 0.5]]}]}]}]})",
                                                         "LineGraphicTest");
        ASSERT_TRUE(result.Ok()) << Engine::FormatContentErrors(result.Errors);
        m_canvas = std::make_unique<Engine::OffscreenCanvas>(540, 960);
        ASSERT_TRUE(m_canvas->Ok());
    }
    void TearDown() override {
        // The canvas goes first, while the engine state it draws from still stands.
        m_canvas.reset();
        Engine::ProcessState::TearDown();
    }
    // The pixel drawn at a canvas point, as 0xRRGGBB.
    Uint32 At(Engine::Vector2 canvasPoint) {
        // The point must lie on the canvas, as nothing checks the pixel against the surface's
        // bounds. Rows are stepped by pitch, in bytes, and the fourth byte of the pixel is left
        // out.
        const Engine::Vector2 p = m_canvas->Canvas().Viewport().ToPixels(canvasPoint, LINE_TEST_CANVAS);
        SDL_Surface* s = m_canvas->Surface();
        const Uint8* px = static_cast<Uint8*>(s->pixels) + static_cast<int>(p.y) * s->pitch + static_cast<int>(p.x) * 4;
        return (Uint32{px[0]} << 16) | (Uint32{px[1]} << 8) | px[2];
    }
    Engine::LineGraphic& Line() {
        return *Engine::World::Instance().Find("Canvas/Line")->GetComponent<Engine::LineGraphic>();
    }
    std::unique_ptr<Engine::OffscreenCanvas> m_canvas;
};

TEST_F(LineGraphicTest, ALineCoversItsSegmentsAtItsWidthAndNothingBeside) {
    m_canvas->Draw();
    struct Case {
        Engine::Vector2 point;
        Uint32 colour;
        const char* what;
    };
    // Half the width is 10, so 6 above the bottom segment is still red and 20 below it is white.
    // The rising segment runs from (0, -200) to (200, 0), with its middle at (100, -100).
    const Case cases[] = {
        {{-100, -200}, 0xFF0000, "on the flat segment along the box's bottom"},
        {{-100, -194}, 0xFF0000, "within half the width above it"},
        {{-100, -220}, 0xFFFFFF, "past half the width below it"},
        {{100, -100}, 0xFF0000, "halfway up the rising segment"},
        {{100, 100}, 0xFFFFFF, "off the line inside its box"},
        {{-100, 100}, 0xFFFFFF, "nothing joins the ends"},
    };
    for (const Case& c : cases) EXPECT_EQ(At(c.point), c.colour) << c.what;
}

TEST_F(LineGraphicTest, NewPointsDrawTheFrameAgainAndTooFewDrawNothing) {
    Engine::CanvasRenderer& renderer = m_canvas->Canvas();
    SDL_Surface* s = m_canvas->Surface();
    ASSERT_TRUE(renderer.DrawIfChanged(s->w, s->h));
    EXPECT_FALSE(renderer.DrawIfChanged(s->w, s->h)) << "the same line is the same frame";
    // Both points are on the box's top edge, so (0, 200) turns red and the old bottom segment has
    // to be gone. No world step comes between: setting the points is enough to make the frame
    // count as changed.
    Line().SetPoints({{0.0f, 1.0f}, {1.0f, 1.0f}});
    ASSERT_TRUE(renderer.DrawIfChanged(s->w, s->h)) << "moved points are a new frame";
    EXPECT_EQ(At({0, 200}), 0xFF0000u);
    EXPECT_EQ(At({-100, -200}), 0xFFFFFFu);
    // The frame is still drawn again, since the line that was there has to disappear.
    Line().SetPoints({{0.5f, 0.5f}});
    ASSERT_TRUE(renderer.DrawIfChanged(s->w, s->h));
    EXPECT_EQ(At({0, 200}), 0xFFFFFFu) << "one point is no line";
}

}  // namespace
