// The headless game draws its frame into a picture: the title page, with the title's letters where the layout
// puts them.
#include <gtest/gtest.h>

#include <filesystem>

#include <SDL.h>
#include <SDL_image.h>

#include "app/CommandLine.h"
#include "app/Driver.h"
#include "app/Session.h"
#include "engine/GameObject.h"
#include "engine/ProcessState.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "engine/sdl/CanvasRenderer.h"
#include "engine/sdl/OffscreenCanvas.h"
#include "tests/engine/TemporaryFolder.h"

namespace {

// Each test boots a whole session over a temporary data folder of its own. TearDown runs before
// the members are destroyed, so the session is taken down while its folder still exists.
class ShotTest : public ::testing::Test {
protected:
    void SetUp() override {
        App::CommandLine line;
        line.ContentDir = VEXALO_TEST_CONTENT_DIR;
        line.DataDir = m_dataFolder.Path().string();
        // Boot hands back its faults as a list, and an empty one means it succeeded. A failed
        // ASSERT here makes gtest skip the test body, so no test runs on a half-booted session.
        auto faults = App::Session::Boot(line);
        ASSERT_TRUE(faults.empty()) << Engine::FormatContentErrors(faults);
        Engine::World::Instance().Step();
    }
    void TearDown() override { Engine::ProcessState::TearDown(); }
    Engine::Testing::TemporaryFolder m_dataFolder;

    // The text widget showing the game's name on the title page.
    Engine::Text* TitleText() {
        // Matches the exact plain text and skips objects that are not active in the hierarchy. The
        // first match in object order wins, and null comes back when there is none, so callers
        // check before use.
        for (Engine::GameObject* o : Engine::World::Instance().Objects()) {
            auto* text = o->GetComponent<Engine::Text>();
            if (text != nullptr && text->GetPlainText() == "Vexalo" && o->ActiveInHierarchy()) return text;
        }
        return nullptr;
    }
};

// Finds the title's pixels by difference: the canvas is drawn with the title and again without it,
// and each pixel that changed counts as the title's.
TEST_F(ShotTest, TheTitlesLettersAreDrawnInsideTheTitlesBox) {
    Engine::Text* title = TitleText();
    ASSERT_NE(title, nullptr);
    Engine::OffscreenCanvas canvas(1080, 1920);
    ASSERT_TRUE(canvas.Ok());
    SDL_Surface* surface = canvas.Surface();
    canvas.Draw();
    // The second Draw writes over the surface, so the first picture has to be copied out. Taking w
    // * h values in one run needs four bytes a pixel and rows without padding.
    std::vector<Uint32> with(static_cast<Uint32*>(surface->pixels),
                             static_cast<Uint32*>(surface->pixels) + surface->w * surface->h);
    title->SetEnabled(false);
    canvas.Draw();
    auto* without = static_cast<Uint32*>(surface->pixels);

    // The canvas measures y upwards and pixel rows run downwards, so the box's top is at y +
    // height. Its width and height are then added unscaled, which needs one canvas unit to be one
    // pixel, as on this 1080 by 1920 canvas.
    Engine::Rect box = title->GetTransform().GetCanvasRect();
    Engine::Vector2 topLeft = canvas.Canvas().Viewport().ToPixels({box.x, box.y + box.height}, {1080, 1920});
    int inside = 0;
    int outside = 0;
    for (int y = 0; y < surface->h; ++y) {
        for (int x = 0; x < surface->w; ++x) {
            if (with[y * surface->w + x] == without[y * surface->w + x]) continue;
            // Two pixels of slack on each side: with a left edge at 100 and a width of 300,
            // columns 98 to 402 count as inside.
            bool in = x >= topLeft.x - 2 && x <= topLeft.x + box.width + 2 && y >= topLeft.y - 2 &&
                      y <= topLeft.y + box.height + 2;
            (in ? inside : outside)++;
        }
    }
    EXPECT_GT(inside, 2000) << "the title's letters cover a good part of its box";
    EXPECT_EQ(outside, 0) << "and nothing else changes";
}

TEST_F(ShotTest, TheDriversShotWritesAPngOfTheWholeCanvas) {
    auto file = std::filesystem::temp_directory_path() / "vexalo-title.png";
    // A picture left by an earlier run must not pass for the one this test asks for.
    std::filesystem::remove(file);
    std::unique_ptr<Engine::OffscreenCanvas> offscreen;
    // The canvas is made at the first shot and kept for later ones. The lambda holds it by
    // reference, so the provider must not outlive this test.
    App::Driver::SetShotProvider([&](const std::string& path, std::string& why) {
        if (!offscreen) offscreen = std::make_unique<Engine::OffscreenCanvas>(1080, 1920);
        return offscreen->SavePicture(path, why);
    });
    App::Driver driver;
    auto result = driver.Execute("shot " + file.string());
    // Cleared before the assertions, because a failing ASSERT returns at once and would leave the
    // driver holding references to dead locals.
    App::Driver::SetShotProvider(nullptr);
    ASSERT_TRUE(result.Ok) << result.Error;
    SDL_Surface* png = IMG_Load(file.string().c_str());
    ASSERT_NE(png, nullptr) << IMG_GetError();
    EXPECT_EQ(png->w, 1080);
    EXPECT_EQ(png->h, 1920);
    SDL_FreeSurface(png);
    std::filesystem::remove(file);
}

}  // namespace
