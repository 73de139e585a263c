// The renderer draws a frame only when it would look different from the one drawn last, and leaves out what a
// fully opaque page covers: never anything that shows through it.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/ParticleSystem.h"
#include "engine/ProcessState.h"
#include "engine/SceneLoader.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "engine/sdl/CanvasRenderer.h"
#include "engine/sdl/OffscreenCanvas.h"
#include "engine/sdl/TextRenderer.h"
#include "tests/engine/TemporaryFolder.h"

namespace {

using Engine::GameObject;
using Engine::World;

// The same 9:16 shape as the 1080 x 1920 canvas at scale 0.5, so the canvas fills the output
// without bars and a page over the whole canvas covers every pixel.
constexpr int WIDTH = 540;
constexpr int HEIGHT = 960;

GameObject* Find(const std::string& path) { return World::Instance().Find(path); }

class CanvasRedrawTest : public ::testing::Test {
protected:
    // The canvas is released first, while the engine state it draws from still exists.
    // OpaquePageTest also calls this by hand after each case, so it has to bear running again with
    // no canvas left.
    void TearDown() override {
        m_canvas.reset();
        Engine::ProcessState::TearDown();
    }

    // Loads a canvas holding `children` (JSON objects) and draws it once.
    void Load(const std::string& children) {
        // The children are pasted into the array as they are, so several of them need commas
        // between them. The function returns void because the ASSERT macros require it.
        auto result = Engine::SceneLoader::LoadSceneText(
            R"({"objects": [{"name": "Canvas", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}, {"type": "Canvas"}], "children": [)" +
                children + "]}]}",
            "RedrawTest");
        ASSERT_TRUE(result.Ok()) << Engine::FormatContentErrors(result.Errors);
        m_canvas = std::make_unique<Engine::OffscreenCanvas>(WIDTH, HEIGHT);
        ASSERT_TRUE(m_canvas->Ok());
        World::Instance().Step();
        // This draw sets the state that the next DrawIfChanged compares with, so a test starts
        // from a frame already shown.
        ASSERT_TRUE(Renderer().DrawIfChanged(WIDTH, HEIGHT)) << "the first frame is always drawn";
    }
    Engine::CanvasRenderer& Renderer() { return m_canvas->Canvas(); }

    std::unique_ptr<Engine::OffscreenCanvas> m_canvas;
};

TEST_F(CanvasRedrawTest, AFrameIsDrawnExactlyWhenSomethingShownChanged) {
    // The box is of the Filled type so that a new fill amount changes what is shown, and the burst
    // does not play on its own, so the scene stands still until a test changes something.
    Load(
        R"({"name": "Box", "components": [{"type": "RectTransform", "sizeDelta": [200, 200]}, {"type": "Image", "color": "#FF0000", "imageType": "Filled"}]},
            {"name": "Label", "components": [{"type": "RectTransform", "anchoredPosition": [0, 400], "sizeDelta": [600, 100]}, {"type": "Text", "text": "今天"}]},
            {"name": "Burst", "components": [{"type": "RectTransform", "anchoredPosition": [0, -600], "sizeDelta": [10, 10]},
                {"type": "ParticleSystem", "duration": 0.5, "count": 4, "color": "#00FF00", "playOnAwake": false}]})");
    EXPECT_FALSE(Renderer().DrawIfChanged(WIDTH, HEIGHT)) << "nothing changed";
    // Time moves on here, but time alone must not count as a change.
    World::Instance().Step();
    EXPECT_FALSE(Renderer().DrawIfChanged(WIDTH, HEIGHT)) << "a frame in which nothing moves is not drawn";

    auto* box = Find("Canvas/Box");
    auto* label = Find("Canvas/Label")->GetComponent<Engine::Text>();
    struct Case {
        const char* change;
        std::function<void()> make;
    };
    // The cases run in this order on one scene, each starting from what the last one left: the
    // image is switched off before it is switched on, and hidden before it is shown. The label is
    // destroyed after the cases that use it, because the captured pointer is no longer valid then;
    // a new case for the label belongs before that one.
    const std::vector<Case> cases = {
        {"moved",
         [&] {
             box->GetTransform().SetAnchoredPosition({10, 0});
         }},
        {"resized",
         [&] {
             box->GetTransform().SetSizeDelta({300, 200});
         }},
        {"recoloured",
         [&] {
             box->GetComponent<Engine::Image>()->SetColor(Engine::Color{0, 0, 1, 1});
         }},
        {"filled less", [&] { box->GetComponent<Engine::Image>()->SetFillAmount(0.5f); }},
        {"new text", [&] { label->SetText("明天"); }},
        {"bigger text", [&] { label->SetFontSize(60); }},
        {"text recoloured",
         [&] {
             label->SetColor(Engine::Color{1, 1, 0, 1});
         }},
        {"image switched off", [&] { box->GetComponent<Engine::Image>()->SetEnabled(false); }},
        {"image switched on", [&] { box->GetComponent<Engine::Image>()->SetEnabled(true); }},
        {"object hidden", [&] { box->SetActive(false); }},
        {"object shown", [&] { box->SetActive(true); }},
        {"object destroyed",
         [&] {
             // Destroy only marks the object. The loop never steps the world, so FlushDestroyed is
             // needed for the label to be gone before the next draw.
             Engine::Destroy(Find("Canvas/Label"));
             World::Instance().FlushDestroyed();
         }},
        {"the output lost its pixels", [&] { Renderer().Invalidate(); }},
    };
    for (const Case& c : cases) {
        c.make();
        EXPECT_TRUE(Renderer().DrawIfChanged(WIDTH, HEIGHT)) << c.change;
        // The second call proves that the first one recorded the new state, so each change costs
        // exactly one frame.
        EXPECT_FALSE(Renderer().DrawIfChanged(WIDTH, HEIGHT)) << c.change << ", then nothing more";
    }
    // Nothing in the scene has changed since the loop; the size alone, now 270 x 480, calls for a
    // new frame.
    EXPECT_TRUE(Renderer().DrawIfChanged(WIDTH / 2, HEIGHT / 2)) << "another output size";

    Find("Canvas/Burst")->GetComponent<Engine::ParticleSystem>()->Play();
    // The size stays the halved one from above, so only the moving dots can cause these draws.
    // Three frames are well within the burst's 0.5 s.
    for (int frame = 0; frame < 3; ++frame) {
        World::Instance().Step();
        EXPECT_TRUE(Renderer().DrawIfChanged(WIDTH / 2, HEIGHT / 2)) << "a playing burst moves every frame";
    }
}

// A text under a page; the page hides it only when nothing of the page lets it through.
class OpaquePageTest : public CanvasRedrawTest {
protected:
    void SetUp() override {
        std::filesystem::create_directories(m_content.Path() / "art");
        // Read as red, green, blue, alpha: FF 00 FF FF is a fully opaque magenta.
        WritePng("Solid.png", 0xFF00FFFFu, false);
        WritePng("Holed.png", 0xFF00FFFFu, true);
    }

    // A 16 x 16 PNG of one colour, with its middle pixel transparent when `hole`.
    void WritePng(const std::string& name, std::uint32_t rgba, bool hole) const {
        // In this format red is the highest byte of the pixel value and alpha the lowest, so the
        // hex colour can go to SDL_FillRect without conversion.
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA8888);
        ASSERT_NE(surface, nullptr);
        SDL_FillRect(surface, nullptr, rgba);
        if (hole) {
            SDL_Rect middle{8, 8, 1, 1};
            // The same magenta with alpha 00, so this file differs from the solid one in a single
            // pixel of 256, and only in its alpha.
            SDL_FillRect(surface, &middle, 0xFF00FF00u);
        }
        ASSERT_EQ(IMG_SavePNG(surface, (m_content.Path() / "art" / name).c_str()), 0) << IMG_GetError();
        SDL_FreeSurface(surface);
    }

    Engine::Testing::TemporaryFolder m_content;
};

TEST_F(OpaquePageTest, WhatAFullyOpaquePageCoversIsNotDrawnButAnythingThatShowsThroughIs) {
    struct Case {
        const char* page;
        std::string transform;
        std::string image;
        bool hides;
    };
    const std::string whole =
        R"({"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]})";
    // Each page that must not hide the text misses by a little: alpha F0 is 240 of 255, a size of
    // -4 leaves 2 units or one pixel on each side, and a square picture kept to its proportions
    // covers only 1080 of the 1920 units in height. In the last two the gap is not even over the
    // text in the middle, yet the text must be drawn: a page counts as covering only when it fills
    // the whole canvas.
    const std::vector<Case> cases = {
        {"a plain page over the whole canvas", whole, R"({"type": "Image", "color": "#202020"})", true},
        {"an opaque picture over the whole canvas", whole, R"({"type": "Image", "sprite": "Solid"})", true},
        {"a page a little see-through", whole, R"({"type": "Image", "color": "#202020F0"})", false},
        {"a picture with one clear pixel", whole, R"({"type": "Image", "sprite": "Holed"})", false},
        {"a page filled short of the edge", whole,
         R"({"type": "Image", "color": "#202020", "imageType": "Filled", "fillAmount": 0.99})", false},
        {"a page a little smaller than the canvas",
         R"({"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-4, -4]})",
         R"({"type": "Image", "color": "#202020"})", false},
        {"an opaque picture kept to its proportions", whole,
         R"({"type": "Image", "sprite": "Solid", "preserveAspect": true})", false},
    };
    for (const Case& c : cases) {
        // Set before Load, so that the sprites named in the scene are looked up in the temporary
        // folder.
        Engine::Application::SetContentPath(m_content.Path());
        Load(
            R"({"name": "Under", "components": [{"type": "RectTransform", "sizeDelta": [600, 200]}, {"type": "Text", "text": "底下的字"}]},
                {"name": "Page", "components": [)" +
            c.transform + ", " + c.image + "]}");
        // The text under the page is the only one in the scene and Load has drawn one frame on a
        // new canvas, so a count of zero means the text was skipped.
        EXPECT_EQ(Renderer().Texts().RasterCount() == 0, c.hides) << c.page;
        // Each case needs a new renderer, since a count left from the case before would look like
        // a drawn text.
        TearDown();
    }
}

}  // namespace
