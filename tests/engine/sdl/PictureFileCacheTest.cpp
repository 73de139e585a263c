// Drawn pictures kept between starts: a later start reads the same pixels instead of drawing; a file that is
// damaged, cut short or made from other text is never used; the folder stays within its bound.
#include "engine/sdl/PictureFileCache.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/Application.h"
#include "engine/ProcessState.h"
#include "engine/Sprite.h"
#include "engine/sdl/SpriteCache.h"
#include "tests/engine/TemporaryFolder.h"

namespace {

using Engine::PictureFileCache;
using Engine::SpriteCache;
using Engine::Testing::TemporaryFolder;

// A picture with a gradient, so every row differs and a shifted or flipped byte shows.
constexpr const char* KEPT_GRADIENT_SVG =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="30" viewBox="0 0 40 30"><defs>)svg"
    R"svg(<linearGradient id="g" x1="0%" y1="0%" x2="100%" y2="100%"><stop offset="0%" stop-color="#ff0000"/>)svg"
    R"svg(<stop offset="100%" stop-color="#0000ff" stop-opacity="0.5"/></linearGradient></defs>)svg"
    R"svg(<rect width="40" height="30" fill="url(#g)"/><circle cx="20" cy="15" r="9" fill="#00ff00"/></svg>)svg";

// Copies whole rows by pitch, any padding included, so two results compare equal only if their
// surfaces are laid out alike.
std::vector<std::uint8_t> KeptPixelsOf(const SDL_Surface& surface) {
    const auto* bytes = static_cast<const std::uint8_t*>(surface.pixels);
    return {bytes, bytes + static_cast<std::size_t>(surface.pitch) * static_cast<std::size_t>(surface.h)};
}

// SDL reads the text in place without copying it, so it must outlive the source, which is closed
// here because the SVG loader leaves it open. The caller frees the surface, which is null if the
// drawing failed.
SDL_Surface* DrawKeptPicture(const std::string& svg, int width, int height) {
    SDL_RWops* source = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    SDL_Surface* surface = IMG_LoadSizedSVG_RW(source, width, height);
    SDL_RWclose(source);
    return surface;
}

// Binary mode keeps the bytes as stored, so offsets into the result are offsets into the file. A
// file that cannot be opened gives an empty string.
std::string ReadKeptFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Holds one drawing of the gradient, which the cache tests write and then compare with what they
// read back. Each test has a fixture of its own, so no kept file passes from one to the next.
class PictureFileCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_drawn = DrawKeptPicture(KEPT_GRADIENT_SVG, 80, 60);
        ASSERT_NE(m_drawn, nullptr);
        // What is read back is compared with this drawing byte by byte, which only tells something
        // if both are in the cache's format.
        ASSERT_EQ(m_drawn->format->format, PictureFileCache::FORMAT);
    }
    void TearDown() override {
        if (m_drawn != nullptr) SDL_FreeSurface(m_drawn);
        Engine::ProcessState::TearDown();
    }

    // Reads the picture back and says whether it is the one drawn, pixel for pixel.
    bool ReadsBackTheSame(const PictureFileCache& cache) const {
        // The surface read belongs to the caller. Null means there was no file that could be used,
        // which counts as not the same.
        SDL_Surface* read = cache.Read(KEPT_GRADIENT_SVG, 80, 60);
        if (read == nullptr) return false;
        // The format is compared as well as the bytes, since equal bytes in another channel order
        // would be other colours.
        const bool same = read->w == m_drawn->w && read->h == m_drawn->h &&
                          read->format->format == m_drawn->format->format &&
                          KeptPixelsOf(*read) == KeptPixelsOf(*m_drawn);
        SDL_FreeSurface(read);
        return same;
    }

    TemporaryFolder m_data;
    SDL_Surface* m_drawn = nullptr;
};

TEST_F(PictureFileCacheTest, AKeptPictureReadsBackPixelForPixelAndOnlyForItsTextAndSize) {
    const PictureFileCache cache(m_data.Path() / "Pictures");
    // Nothing has been written yet, so a miss has to be a plain null.
    EXPECT_EQ(cache.Read(KEPT_GRADIENT_SVG, 80, 60), nullptr);
    ASSERT_TRUE(cache.Write(KEPT_GRADIENT_SVG, 80, 60, *m_drawn));
    EXPECT_TRUE(ReadsBackTheSame(cache));
    // A new cache over the same folder, as at the next start.
    EXPECT_TRUE(ReadsBackTheSame(PictureFileCache(m_data.Path() / "Pictures")));

    std::string edited = KEPT_GRADIENT_SVG;
    // One digit changes and the length stays the same, so only the content of the text can tell
    // the two pictures apart.
    edited.replace(edited.find("#00ff00"), 7, "#00ff01");
    EXPECT_EQ(cache.Read(edited, 80, 60), nullptr);
    // Only the width differs here, so the size asked for must count as well as the text.
    EXPECT_EQ(cache.Read(KEPT_GRADIENT_SVG, 88, 60), nullptr);
}

TEST_F(PictureFileCacheTest, ADamagedFileIsNotUsedAndIsRemoved) {
    const PictureFileCache cache(m_data.Path());
    // The name follows from the text and size, so the damaged bytes below land exactly where Read
    // looks.
    const std::filesystem::path file = cache.FileFor(KEPT_GRADIENT_SVG, 80, 60);
    ASSERT_TRUE(cache.Write(KEPT_GRADIENT_SVG, 80, 60, *m_drawn));
    const std::string whole = ReadKeptFile(file);

    struct Damage {
        const char* What;
        std::string Bytes;
    };
    std::string flipped = whole;
    // With 80 x 60 pixels of four bytes, the middle of the file is far past its short header, so
    // this changes the lowest bit of one pixel byte, a difference hardly visible on screen.
    flipped[whole.size() / 2] = static_cast<char>(flipped[whole.size() / 2] ^ 0x01);
    std::string header = whole;
    header[1] = 'Y';
    // The entries cover damage to the content and to the length in both directions: a byte too
    // many is refused just as a byte too few is.
    const std::vector<Damage> damages = {
        {"a pixel flipped", flipped},
        {"cut short", whole.substr(0, whole.size() - 1)},
        {"only the header", whole.substr(0, whole.size() - static_cast<std::size_t>(m_drawn->pitch) * m_drawn->h)},
        {"a byte more", whole + "x"},
        {"another magic", header},
        {"empty", ""},
    };
    for (const Damage& damage : damages) {
        // Each round puts the file back under the same name, because the Read of the round before
        // has removed it.
        TemporaryFolder::WriteFile(file, damage.Bytes);
        EXPECT_EQ(cache.Read(KEPT_GRADIENT_SVG, 80, 60), nullptr) << damage.What;
        EXPECT_FALSE(std::filesystem::exists(file)) << damage.What;
    }
    // Drawn and kept again, it is good again.
    ASSERT_TRUE(cache.Write(KEPT_GRADIENT_SVG, 80, 60, *m_drawn));
    EXPECT_TRUE(ReadsBackTheSame(cache));
}

TEST_F(PictureFileCacheTest, TheFolderKeepsWithinItsBoundLettingTheOldestGo) {
    // Room for two files of this picture.
    const std::uint64_t oneFile = sizeof(std::uint64_t) * 7 + static_cast<std::uint64_t>(m_drawn->pitch) * m_drawn->h;
    // A file is 56 bytes and the pixels: 56 + 320 x 60 = 19256. The bound is then 38512, which two
    // files fill exactly and a third passes.
    const PictureFileCache cache(m_data.Path(), oneFile * 2);
    std::vector<std::string> texts;
    for (int i = 0; i < 3; ++i) {
        // The trailing XML comment makes a new text, and so a new file, without changing the
        // picture. That lets one drawing serve for all three.
        texts.push_back(std::string(KEPT_GRADIENT_SVG) + "<!-- " + std::to_string(i) + " -->");
        ASSERT_TRUE(cache.Write(texts.back(), 80, 60, *m_drawn));
        // Distinct times, however coarse the file system's clock.
        std::filesystem::last_write_time(cache.FileFor(texts.back(), 80, 60),
                                         std::filesystem::file_time_type::clock::now() + std::chrono::seconds(i));
    }
    EXPECT_FALSE(std::filesystem::exists(cache.FileFor(texts[0], 80, 60)));
    EXPECT_TRUE(std::filesystem::exists(cache.FileFor(texts[1], 80, 60)));
    EXPECT_TRUE(std::filesystem::exists(cache.FileFor(texts[2], 80, 60)));
}

// The sprite cache of a later start takes its picture from the file and draws nothing, to the same pixels.
TEST_F(PictureFileCacheTest, ALaterStartShowsTheKeptPictureWithoutDrawingIt) {
    // The artwork has a folder of its own, apart from m_data, where the drawn pictures are kept.
    TemporaryFolder content;
    std::filesystem::create_directories(content.Path() / "art");
    TemporaryFolder::WriteFile(content.Path() / "art" / "Gradient.svg", KEPT_GRADIENT_SVG);
    Engine::Application::SetContentPath(content.Path());
    auto sprite = Engine::Sprite::Load("Gradient");
    ASSERT_NE(sprite, nullptr);

    // Larger than the 80 x 60 picture, so the comparison also covers the black around it.
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 128, 96, 32, SDL_PIXELFORMAT_RGBA8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(renderer, nullptr);
    const auto shown = [&](SpriteCache& sprites) {
        // Without clearing, the first cache's picture would still be on the target and a second
        // one that showed nothing would pass.
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_Rect source{};
        // The texture stays the cache's own; source receives the part of it that holds the
        // picture.
        SDL_Texture* texture = sprites.Get(renderer, *sprite, 80, 60, &source);
        EXPECT_NE(texture, nullptr);
        const SDL_Rect box{0, 0, 80, 60};
        SDL_RenderCopy(renderer, texture, &source, &box);
        std::vector<std::uint32_t> pixels(128 * 96);
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA8888, pixels.data(), 128 * 4);
        return pixels;
    };
    const auto folder = [this] { return m_data.Path() / "Pictures"; };

    std::vector<std::uint32_t> first;
    {
        // This cache ends with the block, so only the folder can carry the picture over to the
        // next one.
        SpriteCache sprites;
        sprites.UsePictureFiles(folder, 0.0);
        first = shown(sprites);
        EXPECT_EQ(sprites.DrawCount(), 1u);
    }
    SpriteCache later;
    later.UsePictureFiles(folder, 0.0);
    EXPECT_EQ(shown(later), first);
    // Equal pixels alone could come from drawing the picture again; the zero count shows they came
    // from the file.
    EXPECT_EQ(later.DrawCount(), 0u);
    // Destroying a renderer frees its textures, so the cache has to let go of them first. The
    // surface goes last because the software renderer draws into it.
    later.Clear();

    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
}

}  // namespace
