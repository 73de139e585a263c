// Drawing the canvas tree: fitting the canvas to any output, what lands on which pixels, and which widget takes
// the pointer.
#include "engine/sdl/CanvasRenderer.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/HitTest.h"
#include "engine/ParticleSystem.h"
#include "engine/ProcessState.h"
#include "engine/SceneLoader.h"
#include "engine/World.h"
#include "engine/sdl/OffscreenCanvas.h"

namespace {

using Engine::CanvasViewport;
using Engine::Vector2;

// In canvas units, with the origin in the middle and y pointing up: {-540, 960} is the top left
// corner.
constexpr Vector2 CANVAS{1080.0f, 1920.0f};

// The pixel drawn at a canvas point, as 0xRRGGBB.
Uint32 PixelOf(Engine::OffscreenCanvas& canvas, Vector2 canvasPoint) {
    // On a 540 x 960 output the scale is 0.5, so the canvas point {150, 0} becomes x = (150 + 540)
    // * 0.5 = 345 and y = (960 - 0) * 0.5 = 480.
    Vector2 p = canvas.Canvas().Viewport().ToPixels(canvasPoint, CANVAS);
    SDL_Surface* s = canvas.Surface();
    // The pitch is the length of a row in bytes and may be more than four times the width, so rows
    // are stepped by it. The casts cut a fractional position down to the pixel that contains it.
    Uint8* px = static_cast<Uint8*>(s->pixels) + static_cast<int>(p.y) * s->pitch + static_cast<int>(p.x) * 4;
    // Puts the bytes together one by one, red first, and leaves out the fourth, so results compare
    // directly with six-digit hex colours.
    return (Uint32{px[0]} << 16) | (Uint32{px[1]} << 8) | px[2];
}

TEST(CanvasViewportTest, TheCanvasStaysWholeAndCentredAtEveryShape) {
    struct Case {
        int w, h;
        float scale, offsetX, offsetY;
    };
    // The scale is the smaller of w / 1080 and h / 1920, and the space left over is split evenly.
    // For 2000 x 1000 that is 1000 / 1920 = 0.520833; the canvas is then 562.5 pixels wide, which
    // leaves (2000 - 562.5) / 2 = 718.75 on each side.
    const Case cases[] = {
        {1080, 1920, 1.0f, 0.0f, 0.0f},          // the reference size
        {540, 960, 0.5f, 0.0f, 0.0f},            // the default window
        {1080, 1080, 0.5625f, 236.25f, 0.0f},    // square: bars left and right
        {1080, 2400, 1.0f, 0.0f, 240.0f},        // a tall phone: bars above and below
        {2000, 1000, 0.520833f, 718.75f, 0.0f},  // landscape
    };
    for (const Case& c : cases) {
        CanvasViewport v = CanvasViewport::Fit(c.w, c.h, CANVAS);
        EXPECT_NEAR(v.Scale, c.scale, 1e-4) << c.w << "x" << c.h;
        EXPECT_NEAR(v.OffsetX, c.offsetX, 0.05) << c.w << "x" << c.h;
        EXPECT_NEAR(v.OffsetY, c.offsetY, 0.05) << c.w << "x" << c.h;
        Vector2 centre = v.ToPixels({0, 0}, CANVAS);
        EXPECT_NEAR(centre.x, c.w / 2.0f, 0.01);
        EXPECT_NEAR(centre.y, c.h / 2.0f, 0.01);
        // Goes to pixels and back at the top left corner, the point where a wrong offset or a
        // flipped y axis would show.
        Vector2 corner = v.ToCanvas(v.ToPixels({-540, 960}, CANVAS), CANVAS);
        EXPECT_NEAR(corner.x, -540.0f, 0.01);
        EXPECT_NEAR(corner.y, 960.0f, 0.01) << "input maps back to the same canvas point";
    }
}

class CanvasRendererTest : public ::testing::Test {
protected:
    // The tests rely on these places, in canvas units. Low spans -200 to 200 both ways, High 0 to
    // 200 across and -100 to 100 up, and Glass lies over the left part of Low. The scroll view
    // spans y -650 to -550, while its content, centred at -600 - 100 = -700 and 300 high, reaches
    // from -850 to -550, so most of it is clipped.
    void SetUp() override {
        // Two overlapping buttons, the top one a plain red square; a blue one clipped by a scroll view.
        auto result = Engine::SceneLoader::LoadSceneText(R"({"objects": [
            {"name": "Canvas", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}, {"type": "Canvas"}],
             "children": [
                {"name": "Low", "components": [{"type": "RectTransform", "sizeDelta": [400, 400]}, {"type": "Image", "color": "#00FF00"}, {"type": "Button"}]},
                {"name": "High", "components": [{"type": "RectTransform", "anchoredPosition": [100, 0], "sizeDelta": [200, 200]}, {"type": "Image", "color": "#FF0000"}, {"type": "Button"}]},
                {"name": "Glass", "components": [{"type": "RectTransform", "anchoredPosition": [-150, 0], "sizeDelta": [100, 100]}, {"type": "Image", "color": "#FFFFFF40", "raycastTarget": false}]},
                {"name": "List", "components": [{"type": "RectTransform", "anchoredPosition": [0, -600], "sizeDelta": [400, 100]}, {"type": "ScrollRect", "content": "Canvas/List/Content"}],
                 "children": [{"name": "Content", "components": [{"type": "RectTransform", "anchoredPosition": [0, -100], "sizeDelta": [400, 300]}, {"type": "Image", "color": "#0000FF"}, {"type": "Button"}]}]}]}]})",
                                                         "RendererTest");
        ASSERT_TRUE(result.Ok()) << Engine::FormatContentErrors(result.Errors);
        m_canvas = std::make_unique<Engine::OffscreenCanvas>(540, 960);
        ASSERT_TRUE(m_canvas->Ok());
        m_canvas->Draw();
    }
    void TearDown() override {
        m_canvas.reset();
        Engine::ProcessState::TearDown();
    }

    Uint32 PixelAt(Vector2 canvasPoint) { return PixelOf(*m_canvas, canvasPoint); }
    // What the engine's hit test gives at a canvas point: what is drawn on top there takes the pointer.
    static Engine::GameObject* Hit(Vector2 canvasPoint) { return Engine::HitTest::TargetAt(canvasPoint); }

    std::unique_ptr<Engine::OffscreenCanvas> m_canvas;
};

TEST_F(CanvasRendererTest, LaterSiblingsDrawOverEarlierOnesAndClipsHold) {
    EXPECT_EQ(PixelAt({150, 0}), 0xFF0000u) << "the red square is drawn over the green one";
    // This point is on Low but above Glass, which ends at y = 50, so the green is not blended with
    // anything.
    EXPECT_EQ(PixelAt({-150, 150}), 0x00FF00u);
    EXPECT_EQ(PixelAt({0, -600}), 0x0000FFu) << "inside the scroll view";
    // The point is inside the content's own rectangle but 50 units below the scroll view, so black
    // here is due to the clip alone.
    EXPECT_EQ(PixelAt({0, -700}), 0x000000u) << "the content below the scroll view is clipped";
}

TEST_F(CanvasRendererTest, ThePointerGoesToTheTopmostTargetThatTakesIt) {
    Engine::World& world = Engine::World::Instance();
    EXPECT_EQ(Hit({150, 0}), world.Find("Canvas/High"));
    EXPECT_EQ(Hit({-150, 150}), world.Find("Canvas/Low"));
    // Glass is drawn on top at this point, but its raycastTarget is false, so the search goes on
    // to Low beneath it.
    EXPECT_EQ(Hit({-150, 0}), world.Find("Canvas/Low")) << "a widget that is no pointer target lets it through";
    EXPECT_EQ(Hit({0, -600}), world.Find("Canvas/List/Content"));
    // The same point as in the pixel test: the clip that hides the content must also keep it from
    // taking the pointer.
    EXPECT_EQ(Hit({0, -700}), nullptr) << "clipped away content takes no pointer";
    // Inside the canvas but on no widget; the canvas object itself is not returned as a target.
    EXPECT_EQ(Hit({500, 900}), nullptr);
}

TEST_F(CanvasRendererTest, APressedButtonIsDrawnWithItsTint) {
    auto* high = Engine::World::Instance().Find("Canvas/High")->GetComponent<Engine::Button>();
    // Called directly on the button, so this test does not depend on the hit test.
    high->OnPointerDown();
    m_canvas->Draw();
    // C7 is 199 of 255, so the tint leaves about 0.78 of the red; green and blue are zero and stay
    // so.
    EXPECT_EQ(PixelAt({150, 0}), 0xC70000u) << "the pressed tint darkens the red";
}

}  // namespace

namespace {

// Motions and bursts: an opening page slides in from below and lands in place; a burst flies out and is gone.
class MotionDrawTest : public ::testing::Test {
protected:
    // Steps the world once but draws nothing: each test first starts its motion or burst and then
    // draws.
    void SetUp() override {
        auto result = Engine::SceneLoader::LoadSceneText(R"({"objects": [
            {"name": "Canvas", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}, {"type": "Canvas"}],
             "children": [
                {"name": "Page", "components": [{"type": "RectTransform", "sizeDelta": [200, 200]}, {"type": "Image", "color": "#FF0000"},
                    {"type": "Animator", "states": [{"name": "eu_move", "length": 0.5, "fromOffset": [0, -400]}]}]},
                {"name": "Burst", "components": [{"type": "RectTransform", "anchoredPosition": [0, 600], "sizeDelta": [10, 10]},
                    {"type": "ParticleSystem", "duration": 0.5, "count": 4, "color": "#00FF00", "playOnAwake": false}]}]}]})",
                                                         "MotionTest");
        ASSERT_TRUE(result.Ok()) << Engine::FormatContentErrors(result.Errors);
        m_canvas = std::make_unique<Engine::OffscreenCanvas>(540, 960);
        Engine::World::Instance().Step();
    }
    void TearDown() override {
        m_canvas.reset();
        Engine::ProcessState::TearDown();
    }
    Uint32 PixelAt(Vector2 canvasPoint) { return PixelOf(*m_canvas, canvasPoint); }
    std::unique_ptr<Engine::OffscreenCanvas> m_canvas;
};

TEST_F(MotionDrawTest, AnOpeningMotionStartsOffsetAndLandsInPlace) {
    // No step comes between Play and the draw, so the motion is at its very beginning and the full
    // offset applies. The page, normally from -100 to 100, then spans y -500 to -300, which leaves
    // the middle of the canvas empty.
    Engine::World::Instance().Find("Canvas/Page")->GetComponent<Engine::Animator>()->Play("eu_move");
    m_canvas->Draw();
    EXPECT_EQ(PixelAt({0, -400}), 0xFF0000u) << "the page starts 400 units below its place";
    EXPECT_EQ(PixelAt({0, 0}), 0x000000u);
    // Forty frames of 1/60 s are about 0.67 s, past the 0.5 s length of the motion.
    for (int i = 0; i < 40; ++i) Engine::World::Instance().Step();
    m_canvas->Draw();
    EXPECT_EQ(PixelAt({0, 0}), 0xFF0000u) << "and ends where it is laid out";
    EXPECT_EQ(PixelAt({0, -400}), 0x000000u);
}

TEST_F(MotionDrawTest, ABurstFliesOutFromItsCentreAndEnds) {
    // The burst has playOnAwake off, so the step in SetUp has not started it and the frames below
    // count from here.
    Engine::World::Instance().Find("Canvas/Burst")->GetComponent<Engine::ParticleSystem>()->Play();
    for (int i = 0; i < 15; ++i) Engine::World::Instance().Step();  // half-way: the dots are ~110 units out
    m_canvas->Draw();
    int green = 0;
    SDL_Surface* s = m_canvas->Surface();
    auto* pixels = static_cast<Uint32*>(s->pixels);
    // Walks the surface as one run of w * h pixels, which relies on rows without padding. The mask
    // keeps the second byte on a little-endian machine, the one PixelOf reads as green. The page
    // is pure red and the background black, so only the dots are counted.
    for (int i = 0; i < s->w * s->h; ++i) green += (pixels[i] & 0x00FF00u) != 0 ? 1 : 0;
    EXPECT_GT(green, 0);
    EXPECT_EQ(PixelAt({0, 600}), 0x000000u) << "the dots have left the centre";
    // Together with the 15 above this makes 45 frames or 0.75 s, past the burst's 0.5 s.
    for (int i = 0; i < 30; ++i) Engine::World::Instance().Step();
    m_canvas->Draw();
    green = 0;
    // Reads through the pointer taken before the second Draw, which relies on the canvas drawing
    // into the same surface again.
    for (int i = 0; i < s->w * s->h; ++i) green += (pixels[i] & 0x00FF00u) != 0 ? 1 : 0;
    EXPECT_EQ(green, 0) << "the burst is over";
}

}  // namespace
