// Font handles made again, by resizing one let go or by opening its face anew, draw as a handle opened afresh
// does.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/Application.h"
#include "engine/ProcessState.h"
#include "engine/sdl/FontLibrary.h"
#include "tests/engine/TemporaryFolder.h"

namespace Engine {
namespace {

using Testing::TemporaryFolder;

// A data folder of its own, so the stored font settings are the test's.
class FontReuseTest : public ::testing::Test {
protected:
    void SetUp() override { Application::SetPersistentDataPath(m_folder.Path()); }
    void TearDown() override { ProcessState::TearDown(); }

    // The line drawn with the handle, as its size and pixel bytes.
    static std::vector<unsigned char> Drawn(TTF_Font* font, const char* text) {
        EXPECT_NE(font, nullptr);
        if (font == nullptr) return {};
        SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text, SDL_Color{20, 30, 40, 255});
        EXPECT_NE(surface, nullptr) << TTF_GetError();
        if (surface == nullptr) return {};
        std::vector<unsigned char> bytes(sizeof(int) * 2);
        std::memcpy(bytes.data(), &surface->w, sizeof(int));
        std::memcpy(bytes.data() + sizeof(int), &surface->h, sizeof(int));
        for (int y = 0; y < surface->h; ++y) {
            const auto* row = static_cast<const unsigned char*>(surface->pixels) + y * surface->pitch;
            bytes.insert(bytes.end(), row, row + surface->w * 4);
        }
        SDL_FreeSurface(surface);
        return bytes;
    }

    TemporaryFolder m_folder;
};

TEST_F(FontReuseTest, AHandleMadeAgainDrawsAsOneOpenedAfresh) {
    const char* line = "訂閱我的頻道 Live!";
    struct Ask {
        int size;
        bool bold;
        bool italic;
    };
    const std::vector<Ask> asks = {{40, true, false}, {28, false, false}, {33, false, true}, {36, true, true}};
    std::vector<std::vector<unsigned char>> fresh;
    for (const Ask& ask : asks) {
        FontLibrary alone;
        ASSERT_TRUE(alone.CoversLanguage()) << FontLibrary::MISSING_FONT_HELP;
        fresh.push_back(Drawn(alone.Get(ask.size, ask.bold, ask.italic), line));
    }

    FontLibrary fonts;
    std::size_t asked = 0;
    for (int round = 0; round < 2; ++round) {
        for (std::size_t i = 0; i < asks.size(); ++i) {
            ++asked;
            EXPECT_EQ(Drawn(fonts.Get(asks[i].size, asks[i].bold, asks[i].italic), line), fresh[i])
                << "round " << round << ", " << asks[i].size << " px";
            // Every size a shrinking text tries, in both weights and slants, so that the handle asked for
            // next was let go: it comes back resized from another of its face, or opened anew.
            for (int size = 12; size < 12 + static_cast<int>(FontLibrary::MAX_HANDLES) * 2; ++size) {
                ++asked;
                ASSERT_NE(fonts.Get(size, (size + round) % 2 == 0, size % 3 == 0), nullptr);
            }
        }
    }
    EXPECT_LE(fonts.OpenCount(), FontLibrary::MAX_HANDLES);
    // Most handles were another of their face resized rather than parsed from the file again.
    EXPECT_LT(fonts.FacesOpened(), asked / 2);
}

}  // namespace
}  // namespace Engine
