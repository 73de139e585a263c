// Sprite textures: SVG drawn at the size shown, PNG loaded once, sheet parts, the cache's reuse and limits, and
// pictures that cannot be shown.
#include "engine/sdl/SpriteCache.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/ProcessState.h"
#include "engine/Sprite.h"
#include "tests/engine/TemporaryFolder.h"

namespace {

using Engine::LogLevel;
using Engine::Sprite;
using Engine::SpriteCache;
using Engine::Testing::TemporaryFolder;

constexpr std::uint32_t RED = 0xFF0000FF;
constexpr std::uint32_t BLUE = 0x0000FFFF;
constexpr std::uint32_t GREEN = 0x00FF00FF;
constexpr std::uint32_t BLACK = 0x000000FF;

// A 16 x 8 picture, all red.
constexpr const char* RED_SVG = R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="8" viewBox="0 0 16 8">)"
                                R"(<rect x="0" y="0" width="16" height="8" fill="#ff0000"/></svg>)";

// A 32 x 16 sheet: a red square on the left, a blue one on the right.
constexpr const char* TWO_SQUARES_SVG =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="32" height="16" viewBox="0 0 32 16">)"
    R"(<rect x="0" y="0" width="16" height="16" fill="#ff0000"/>)"
    R"(<rect x="16" y="0" width="16" height="16" fill="#0000ff"/></svg>)";

class SpriteCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(Art(""));
        Engine::Application::SetContentPath(m_content.Path());
        m_target = SDL_CreateRGBSurfaceWithFormat(0, 256, 128, 32, SDL_PIXELFORMAT_RGBA8888);
        ASSERT_NE(m_target, nullptr);
        m_renderer = SDL_CreateSoftwareRenderer(m_target);
        ASSERT_NE(m_renderer, nullptr);
        m_cache = std::make_unique<SpriteCache>();
    }
    void TearDown() override {
        m_cache.reset();
        if (m_renderer != nullptr) SDL_DestroyRenderer(m_renderer);
        if (m_target != nullptr) SDL_FreeSurface(m_target);
        Engine::ProcessState::TearDown();
    }

    std::filesystem::path Art(const std::string& name) const { return m_content.Path() / "art" / name; }

    std::shared_ptr<Sprite> Picture(const std::string& path) {
        auto sprite = Sprite::Load(path);
        EXPECT_NE(sprite, nullptr) << path;
        return sprite;
    }

    // Writes a PNG of `width` x `height` pixels of one colour.
    void WritePng(const std::string& name, int width, int height, std::uint32_t rgba) const {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA8888);
        ASSERT_NE(surface, nullptr);
        SDL_FillRect(surface, nullptr, rgba);
        ASSERT_EQ(IMG_SavePNG(surface, Art(name).c_str()), 0) << IMG_GetError();
        SDL_FreeSurface(surface);
    }

    static SDL_Point TextureSize(SDL_Texture* texture) {
        SDL_Point size{0, 0};
        SDL_QueryTexture(texture, nullptr, nullptr, &size.x, &size.y);
        return size;
    }

    // Clears the target to black, copies `source` of the texture to `destination` and reads the target back.
    std::vector<std::uint32_t> Draw(SDL_Texture* texture, const SDL_Rect& source, const SDL_Rect& destination) {
        SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
        SDL_RenderClear(m_renderer);
        SDL_RenderCopy(m_renderer, texture, &source, &destination);
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(m_target->w * m_target->h));
        EXPECT_EQ(SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_RGBA8888, pixels.data(), m_target->w * 4),
                  0);
        return pixels;
    }

    std::uint32_t At(const std::vector<std::uint32_t>& pixels, int x, int y) const {
        return pixels[static_cast<std::size_t>(y * m_target->w + x)];
    }

    // How many pixels inside `area` are not `rgba`.
    std::size_t CountOther(const std::vector<std::uint32_t>& pixels, const SDL_Rect& area, std::uint32_t rgba) const {
        std::size_t other = 0;
        for (int y = area.y; y < area.y + area.h; ++y) {
            for (int x = area.x; x < area.x + area.w; ++x) other += At(pixels, x, y) != rgba ? 1 : 0;
        }
        return other;
    }

    TemporaryFolder m_content;
    SDL_Surface* m_target = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    std::unique_ptr<SpriteCache> m_cache;
};

TEST_F(SpriteCacheTest, SvgIsDrawnAtTheSizeItIsShown) {
    TemporaryFolder::WriteFile(Art("Red.svg"), RED_SVG);
    auto sprite = Picture("Red");
    ASSERT_NE(sprite, nullptr);

    SDL_Rect source{-1, -1, -1, -1};
    SDL_Texture* texture = m_cache->Get(m_renderer, *sprite, 64, 32, &source);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(TextureSize(texture).x, 64);
    EXPECT_EQ(TextureSize(texture).y, 32);
    EXPECT_EQ(source.x, 0);
    EXPECT_EQ(source.y, 0);
    EXPECT_EQ(source.w, 64);
    EXPECT_EQ(source.h, 32);

    const auto pixels = Draw(texture, source, SDL_Rect{0, 0, 64, 32});
    EXPECT_EQ(CountOther(pixels, SDL_Rect{0, 0, 64, 32}, RED), 0u);
    EXPECT_EQ(At(pixels, 64, 0), BLACK);
    EXPECT_EQ(At(pixels, 0, 32), BLACK);
}

TEST_F(SpriteCacheTest, SvgIsRedrawnOnlyWhenTheRoundedSizeChanges) {
    TemporaryFolder::WriteFile(Art("Red.svg"), RED_SVG);
    auto sprite = Picture("Red");
    ASSERT_NE(sprite, nullptr);

    SDL_Texture* first = m_cache->Get(m_renderer, *sprite, 64, 32, nullptr);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(m_cache->Get(m_renderer, *sprite, 64, 32, nullptr), first);
    // A few pixels smaller rounds up to the same drawing.
    EXPECT_EQ(m_cache->Get(m_renderer, *sprite, 59, 29, nullptr), first);
    EXPECT_EQ(m_cache->LoadCount(), 1u);

    SDL_Texture* larger = m_cache->Get(m_renderer, *sprite, 128, 64, nullptr);
    ASSERT_NE(larger, nullptr);
    EXPECT_NE(larger, first);
    EXPECT_EQ(TextureSize(larger).x, 128);
    EXPECT_EQ(m_cache->LoadCount(), 2u);
    // Both sizes stay cached.
    EXPECT_EQ(m_cache->Get(m_renderer, *sprite, 64, 32, nullptr), first);
    EXPECT_EQ(m_cache->LoadCount(), 2u);
}

TEST_F(SpriteCacheTest, StretchedSvgIsDrawnAtTheLargerScale) {
    TemporaryFolder::WriteFile(Art("Red.svg"), RED_SVG);
    auto sprite = Picture("Red");
    ASSERT_NE(sprite, nullptr);

    // Shown 64 x 64: drawn 128 x 64 so neither side is scaled up by the renderer.
    SDL_Rect source{};
    SDL_Texture* texture = m_cache->Get(m_renderer, *sprite, 64, 64, &source);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(TextureSize(texture).x, 128);
    EXPECT_EQ(TextureSize(texture).y, 64);
    EXPECT_EQ(source.w, 128);
    EXPECT_EQ(source.h, 64);
}

TEST_F(SpriteCacheTest, SheetPartsShareOneDrawingOfTheSheet) {
    TemporaryFolder::WriteFile(Art("SquaresImage.svg"), TWO_SQUARES_SVG);
    TemporaryFolder::WriteFile(Art("Squares.sheet"),
                               R"({"image": "SquaresImage.svg", "parts": [[0, 0, 16, 16], [16, 0, 16, 16]]})");
    const auto parts = Sprite::LoadAll("Squares");
    ASSERT_EQ(parts.size(), 2u);

    // The blue part shown 64 x 64: the whole sheet drawn four times as large, the part scaled with it.
    SDL_Rect blue{};
    SDL_Texture* texture = m_cache->Get(m_renderer, *parts[1], 64, 64, &blue);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(TextureSize(texture).x, 128);
    EXPECT_EQ(TextureSize(texture).y, 64);
    EXPECT_EQ(blue.x, 64);
    EXPECT_EQ(blue.y, 0);
    EXPECT_EQ(blue.w, 64);
    EXPECT_EQ(blue.h, 64);
    const auto pixels = Draw(texture, blue, SDL_Rect{0, 0, 64, 64});
    EXPECT_EQ(CountOther(pixels, SDL_Rect{0, 0, 64, 64}, BLUE), 0u);

    SDL_Rect red{};
    EXPECT_EQ(m_cache->Get(m_renderer, *parts[0], 64, 64, &red), texture);
    EXPECT_EQ(red.x, 0);
    EXPECT_EQ(red.w, 64);
    EXPECT_EQ(m_cache->LoadCount(), 1u);
}

TEST_F(SpriteCacheTest, PngIsLoadedOnceAndScaledByTheRenderer) {
    WritePng("Green.png", 8, 4, GREEN);
    WritePng("StripImage.png", 30, 10, GREEN);
    TemporaryFolder::WriteFile(Art("Strip.sheet"), R"({"image": "StripImage.png", "parts": [[10, 0, 10, 10]]})");
    auto sprite = Picture("Green");
    auto part = Picture("Strip");
    ASSERT_NE(sprite, nullptr);
    ASSERT_NE(part, nullptr);

    SDL_Rect source{};
    SDL_Texture* texture = m_cache->Get(m_renderer, *sprite, 64, 32, &source);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(TextureSize(texture).x, 8);
    EXPECT_EQ(source.w, 8);
    EXPECT_EQ(source.h, 4);
    EXPECT_EQ(m_cache->Get(m_renderer, *sprite, 200, 100, nullptr), texture);
    const auto pixels = Draw(texture, source, SDL_Rect{0, 0, 64, 32});
    EXPECT_EQ(CountOther(pixels, SDL_Rect{0, 0, 64, 32}, GREEN), 0u);

    ASSERT_NE(m_cache->Get(m_renderer, *part, 100, 100, &source), nullptr);
    EXPECT_EQ(source.x, 10);
    EXPECT_EQ(source.y, 0);
    EXPECT_EQ(source.w, 10);
    EXPECT_EQ(source.h, 10);
    EXPECT_EQ(m_cache->LoadCount(), 2u);
}

TEST_F(SpriteCacheTest, LeastRecentlyUsedTextureIsDestroyedBeyondTheCap) {
    m_cache = std::make_unique<SpriteCache>(2);
    TemporaryFolder::WriteFile(Art("Red.svg"), RED_SVG);
    auto sprite = Picture("Red");
    ASSERT_NE(sprite, nullptr);

    ASSERT_NE(m_cache->Get(m_renderer, *sprite, 16, 8, nullptr), nullptr);
    ASSERT_NE(m_cache->Get(m_renderer, *sprite, 32, 16, nullptr), nullptr);
    ASSERT_NE(m_cache->Get(m_renderer, *sprite, 16, 8, nullptr), nullptr);   // now the most recent
    ASSERT_NE(m_cache->Get(m_renderer, *sprite, 64, 32, nullptr), nullptr);  // pushes out 32 x 16
    EXPECT_EQ(m_cache->Size(), 2u);
    EXPECT_EQ(m_cache->LoadCount(), 3u);

    ASSERT_NE(m_cache->Get(m_renderer, *sprite, 16, 8, nullptr), nullptr);
    EXPECT_EQ(m_cache->LoadCount(), 3u);
    ASSERT_NE(m_cache->Get(m_renderer, *sprite, 32, 16, nullptr), nullptr);
    EXPECT_EQ(m_cache->LoadCount(), 4u);

    // A renderer about to be destroyed takes its textures with it.
    m_cache->Clear(m_renderer);
    EXPECT_EQ(m_cache->Size(), 0u);
}

TEST_F(SpriteCacheTest, PictureThatCannotBeShownIsNullAndLoggedOnce) {
    struct Case {
        const char* name;
        const char* sheet;  // the .sheet written, naming its image
        const char* image;  // the image file written, or null for none
        const char* contents;
        const char* logged;
    };
    const std::vector<Case> cases = {
        {"MissingImage", R"({"image": "Gone.svg", "parts": [[0, 0, 4, 4]]})", nullptr, nullptr, "there is no file"},
        {"BrokenSvg", R"({"image": "Broken.svg", "parts": [[0, 0, 4, 4]]})", "Broken.svg", "not a picture",
         "could not be read"},
        {"BrokenPng", R"({"image": "Broken.png", "parts": [[0, 0, 4, 4]]})", "Broken.png", "\x89PNG broken",
         "could not be read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TemporaryFolder::WriteFile(Art(std::string(c.name) + ".sheet"), c.sheet);
        if (c.image != nullptr) TemporaryFolder::WriteFile(Art(c.image), c.contents);
        auto sprite = Picture(c.name);
        ASSERT_NE(sprite, nullptr);

        Engine::LogCapture log;
        for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(m_cache->Get(m_renderer, *sprite, 32, 32, nullptr), nullptr);
        ASSERT_EQ(log.Entries().size(), 1u);
        EXPECT_EQ(log.Entries()[0].Level, LogLevel::Warning);
        const std::string& line = log.Entries()[0].Message;
        EXPECT_NE(line.find(std::string("'") + c.name + "'"), std::string::npos) << line;
        EXPECT_NE(line.find(sprite->GetFile()), std::string::npos) << line;
        EXPECT_NE(line.find(c.logged), std::string::npos) << line;
    }
    EXPECT_EQ(m_cache->LoadCount(), 0u);
}

TEST_F(SpriteCacheTest, SvgSizeIsReadFromTheRootElementAsSdlImageDrawsIt) {
    struct Case {
        const char* name;
        const char* root;  // the root element's opening tag
        float width;       // 0: no size read, the picture is drawn to learn it
        float height;
    };
    const std::vector<Case> cases = {
        {"width and height", R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="24">)", 40, 24},
        {"in px, over the viewBox", R"(<svg width="40px" height='24px' viewBox="0 0 80 48">)", 40, 24},
        {"spaces round a number", R"(<svg width="40" height=" 24" viewBox="0 0 80 48">)", 0, 0},
        {"viewBox alone", R"(<svg viewBox="0 0 30 12">)", 30, 12},
        {"viewBox with commas", R"(<svg viewBox="5,5,30,12">)", 30, 12},
        {"a side from each", R"(<svg width="40" viewBox="0 0 30 12">)", 40, 12},
        {"other attributes named like them", R"(<svg stroke-width="3" data-height="9" viewBox="0 0 8 6">)", 8, 6},
        {"after a declaration and a comment",
         "<?xml version=\"1.0\"?>\n<!-- <svgs> -->\n<svg\nwidth=\"8\" height=\"6\">", 8, 6},
        {"millimetres", R"(<svg width="10mm" height="10mm">)", 0, 0},
        {"percentages", R"(<svg width="100%" height="100%" viewBox="0 0 8 8">)", 0, 0},
        {"a part of a pixel", R"(<svg width="10.5" height="6">)", 0, 0},
        {"no size at all", R"(<svg xmlns="http://www.w3.org/2000/svg">)", 0, 0},
        {"a side missing", R"(<svg width="10">)", 0, 0},
    };
    const std::string body = R"(<rect x="1" y="1" width="6" height="4" fill="#ff0000"/></svg>)";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text = c.root + body;
        float width = 0.0f;
        float height = 0.0f;
        const bool read = SpriteCache::ReadSvgSize(text, width, height);
        EXPECT_EQ(read, c.width > 0.0f);
        if (read) {
            EXPECT_EQ(width, c.width);
            EXPECT_EQ(height, c.height);
            // What is read is what drawing the picture at its own size gives.
            SDL_RWops* source = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
            SDL_Surface* drawn = IMG_LoadSizedSVG_RW(source, 0, 0);
            SDL_RWclose(source);
            ASSERT_NE(drawn, nullptr);
            EXPECT_EQ(drawn->w, static_cast<int>(c.width));
            EXPECT_EQ(drawn->h, static_cast<int>(c.height));
            SDL_FreeSurface(drawn);
        }

        // Through the cache: a size read costs no drawing, one not read costs one more.
        m_cache = std::make_unique<SpriteCache>();
        const std::string name = std::string("Sized") + std::to_string(&c - cases.data());
        TemporaryFolder::WriteFile(Art(name + ".svg"), text);
        auto sprite = Picture(name);
        ASSERT_NE(sprite, nullptr);
        ASSERT_NE(m_cache->Get(m_renderer, *sprite, 16, 16, nullptr), nullptr);
        EXPECT_EQ(m_cache->DrawCount(), read ? 1u : 2u);
    }
}

// A clock the tests move by hand, in milliseconds.
std::uint64_t g_now = 0;
std::uint64_t Now() { return g_now; }

TEST_F(SpriteCacheTest, PicturesNotDrawnForAWhileAreLetGoAndMadeAgainWhenShown) {
    g_now = 100000;
    m_cache->SetClock(&Now);
    TemporaryFolder::WriteFile(Art("Red.svg"), RED_SVG);
    TemporaryFolder::WriteFile(Art("Squares.svg"), TWO_SQUARES_SVG);
    auto red = Picture("Red");
    auto squares = Picture("Squares");
    ASSERT_NE(red, nullptr);
    ASSERT_NE(squares, nullptr);
    // Frames of a thirtieth of a second that draw the squares only, for that many milliseconds.
    auto squaresFor = [&](std::uint64_t milliseconds) {
        for (std::uint64_t spent = 0; spent < milliseconds; spent += 33) {
            g_now += 33;
            ASSERT_NE(m_cache->Get(m_renderer, *squares, 64, 32, nullptr), nullptr);
        }
    };

    ASSERT_NE(m_cache->Get(m_renderer, *red, 64, 32, nullptr), nullptr);
    ASSERT_NE(m_cache->Get(m_renderer, *squares, 64, 32, nullptr), nullptr);
    EXPECT_EQ(m_cache->Bytes(), 2u * 64 * 32 * 4);
    // A still screen draws nothing for a minute: nothing ages meanwhile.
    g_now += 60000;
    squaresFor(SpriteCache::IDLE_MS - 500);
    EXPECT_EQ(m_cache->Size(), 2u) << "not yet idle for long enough";
    squaresFor(600);
    EXPECT_EQ(m_cache->Size(), 1u) << "the red picture's page has not been shown for a while";
    EXPECT_EQ(m_cache->Bytes(), 64u * 32 * 4);
    EXPECT_EQ(m_cache->LoadCount(), 2u);

    // Shown again, it is drawn again.
    SDL_Rect source{};
    SDL_Texture* again = m_cache->Get(m_renderer, *red, 64, 32, &source);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(m_cache->LoadCount(), 3u);
    EXPECT_EQ(CountOther(Draw(again, source, SDL_Rect{0, 0, 64, 32}), SDL_Rect{0, 0, 64, 32}, RED), 0u);
}

TEST_F(SpriteCacheTest, TexturesStayWithinTheByteBudgetButWhatIsOnScreenIsKept) {
    g_now = 100000;
    const std::size_t budget = 2u * 128 * 64 * 4;
    m_cache = std::make_unique<SpriteCache>(SpriteCache::DEFAULT_CAPACITY, budget);
    m_cache->SetClock(&Now);
    TemporaryFolder::WriteFile(Art("Red.svg"), RED_SVG);
    auto sprite = Picture("Red");
    ASSERT_NE(sprite, nullptr);
    // Frames drawing the picture at each of the widths, for that many milliseconds.
    auto show = [&](std::vector<int> widths, std::uint64_t milliseconds) {
        for (std::uint64_t spent = 0; spent < milliseconds; spent += 33) {
            g_now += 33;
            for (int width : widths) ASSERT_NE(m_cache->Get(m_renderer, *sprite, width, width / 2, nullptr), nullptr);
        }
    };

    // A page shows three sizes at once: all three are kept, over the budget, rather than drawn every frame.
    show({64, 128, 256}, 1000);
    EXPECT_EQ(m_cache->LoadCount(), 3u);
    EXPECT_EQ(m_cache->Size(), 3u);
    EXPECT_GT(m_cache->Bytes(), budget);

    // Pages showing one size each: the sizes no longer shown go as soon as the budget is passed.
    for (int width : {64, 80, 96, 112, 128}) {
        show({width}, SpriteCache::IN_USE_MS + 50);
        EXPECT_LE(m_cache->Bytes(), budget) << width;
    }
    EXPECT_EQ(m_cache->LoadCount(), 7u) << "each new size drawn once";
}

TEST_F(SpriteCacheTest, PictureDrawnAheadIsTheOneShownAndNothingOnScreenGoesForIt) {
    g_now = 100000;
    // Room for four pictures of 64 x 32.
    m_cache = std::make_unique<SpriteCache>(SpriteCache::DEFAULT_CAPACITY, 4u * 64 * 32 * 4);
    m_cache->SetClock(&Now);
    TemporaryFolder::WriteFile(Art("Red.svg"), RED_SVG);
    TemporaryFolder::WriteFile(Art("Squares.svg"), TWO_SQUARES_SVG);
    auto red = Picture("Red");
    auto squares = Picture("Squares");
    ASSERT_NE(red, nullptr);
    ASSERT_NE(squares, nullptr);

    // A hidden page's sheet, drawn ahead at the size it will be shown.
    ASSERT_TRUE(m_cache->Prepare(m_renderer, *squares, 61, 30));
    EXPECT_FALSE(m_cache->Prepare(m_renderer, *squares, 61, 30)) << "drawn once";
    const std::size_t drawn = m_cache->DrawCount();
    EXPECT_EQ(m_cache->LoadCount(), 0u) << "no frame shown so far would draw differently";

    // Shown, it is that drawing, with the pixels of one drawn when shown.
    g_now += 33;
    SDL_Rect source{};
    SDL_Texture* ahead = m_cache->Get(m_renderer, *squares, 61, 30, &source);
    ASSERT_NE(ahead, nullptr);
    EXPECT_EQ(m_cache->DrawCount(), drawn);
    const auto pixels = Draw(ahead, source, SDL_Rect{0, 0, 61, 30});
    {
        SpriteCache fresh;
        SDL_Rect freshSource{};
        SDL_Texture* whenShown = fresh.Get(m_renderer, *squares, 61, 30, &freshSource);
        ASSERT_NE(whenShown, nullptr);
        EXPECT_TRUE(SDL_RectEquals(&freshSource, &source));
        EXPECT_EQ(Draw(whenShown, freshSource, SDL_Rect{0, 0, 61, 30}), pixels);
    }

    // A page left behind holds a large picture; the sheet is on screen.
    ASSERT_NE(m_cache->Get(m_renderer, *red, 128, 64, nullptr), nullptr);
    g_now += 33;
    ASSERT_NE(m_cache->Get(m_renderer, *squares, 61, 30, nullptr), nullptr);
    m_cache->BeginShown();
    m_cache->MarkShown(m_renderer, *squares, 61, 30);
    // Three hidden pages' pictures: the page left behind goes to make room for them.
    for (const char* name : {"A", "B", "C"}) {
        TemporaryFolder::WriteFile(Art(std::string(name) + ".svg"), RED_SVG);
        EXPECT_TRUE(m_cache->Prepare(m_renderer, *Picture(name), 64, 32)) << name;
    }
    EXPECT_EQ(m_cache->Size(), 4u);
    // Full of what is on screen and what was drawn ahead: nothing more is drawn, nothing of it goes.
    TemporaryFolder::WriteFile(Art("D.svg"), RED_SVG);
    EXPECT_FALSE(m_cache->Prepare(m_renderer, *Picture("D"), 64, 32));
    EXPECT_EQ(m_cache->Size(), 4u);
    const std::size_t loads = m_cache->LoadCount();
    ASSERT_NE(m_cache->Get(m_renderer, *squares, 61, 30, nullptr), nullptr);
    EXPECT_EQ(m_cache->LoadCount(), loads);
}

}  // namespace
