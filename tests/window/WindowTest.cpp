// The game in a real window (run under Xvfb): it opens on the title page, plays a scripted session and
// screenshots what it shows.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include <SDL.h>
#include <SDL_image.h>

namespace {

TEST(WindowTest, OpensOnTheTitlePageAndScreenshotsIt) {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "window tests run under xvfb-run";
    auto dir = std::filesystem::temp_directory_path() / "vexalo-window-test";
    std::filesystem::create_directories(dir);
    auto shot = dir / "title.png";
    auto script = dir / "session.txt";
    std::filesystem::remove(shot);
    {
        std::FILE* f = std::fopen(script.string().c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fprintf(f, "frames 10\npress StartGameUIPage.Button_ShowSettingPage\nframes 2\nshot %s\n", shot.string().c_str());
        std::fclose(f);
    }
    std::string command = std::string(VEXALO_APP_PATH) + " --data-dir " + dir.string() + " --script " + script.string() +
                          " > " + (dir / "out.txt").string() + " 2> " + (dir / "err.txt").string();
    int status = std::system(command.c_str());
    ASSERT_EQ(WEXITSTATUS(status), 0) << "see " << (dir / "err.txt").string();

    SDL_Surface* png = IMG_Load(shot.string().c_str());
    ASSERT_NE(png, nullptr) << IMG_GetError();
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_RGBA32, 0);
    std::set<Uint32> colours;
    auto* pixels = static_cast<Uint32*>(rgba->pixels);
    for (int i = 0; i < rgba->w * rgba->h; i += 7) colours.insert(pixels[i]);
    EXPECT_EQ(rgba->w, 540);
    EXPECT_EQ(rgba->h, 960);
    EXPECT_GT(colours.size(), 50u) << "the title page is drawn, not a blank window";
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(png);
}

}  // namespace
