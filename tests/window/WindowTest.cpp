// The game in a real window (run under Xvfb): it opens on the title page, plays scripted sessions through the
// window's own frame loop and screenshots what it shows.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include <SDL.h>
#include <SDL_image.h>

namespace {

// Plays a driver script in the real game window, over a profile that has had its tutorial; the driver's output
// goes to FOLDER/out.txt, its log to FOLDER/err.txt. Returns the exit status.
int PlayInWindow(const std::filesystem::path& folder, const std::string& script) {
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "data/Resources/Datas/NEW");
    // The profile of a player who has had the tutorial: its panels would cover the pages these sessions press.
    if (std::FILE* f = std::fopen((folder / "data/Resources/Datas/NEW/PlayerData.txt").string().c_str(), "w")) {
        std::fputs(R"({"UID": "window-test", "ShowTutorial": false})", f);
        std::fclose(f);
    }
    const auto file = folder / "session.txt";
    if (std::FILE* f = std::fopen(file.string().c_str(), "w")) {
        std::fputs(script.c_str(), f);
        std::fclose(f);
    }
    const std::string command = std::string(VEXALO_APP_PATH) + " --data-dir " + (folder / "data").string() +
                                " --seed 3 --script " + file.string() + " > " + (folder / "out.txt").string() + " 2> " +
                                (folder / "err.txt").string();
    return WEXITSTATUS(std::system(command.c_str()));
}

// The number of distinct colours in every seventh pixel of a PNG, or -1 when it cannot be read; a drawn page
// has many, a blank window a few.
int ColoursIn(const std::filesystem::path& shot, int& width, int& height) {
    SDL_Surface* png = IMG_Load(shot.string().c_str());
    if (png == nullptr) return -1;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_RGBA32, 0);
    std::set<Uint32> colours;
    auto* pixels = static_cast<Uint32*>(rgba->pixels);
    for (int i = 0; i < rgba->w * rgba->h; i += 7) colours.insert(pixels[i]);
    width = rgba->w;
    height = rgba->h;
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(png);
    return static_cast<int>(colours.size());
}

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(WindowTest, OpensOnTheTitlePageAndScreenshotsIt) {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "window tests run under xvfb-run";
    const auto dir = std::filesystem::temp_directory_path() / "vexalo-window-test";
    const auto shot = dir / "title.png";
    // The title is pressed once the loading overlay has gone, as a player waits for it.
    ASSERT_EQ(PlayInWindow(
                  dir, "wait 2\npress StartGameUIPage.Button_ShowSettingPage\nframes 2\nshot " + shot.string() + "\n"),
              0)
        << "see " << (dir / "err.txt").string();
    int width = 0;
    int height = 0;
    EXPECT_GT(ColoursIn(shot, width, height), 50) << "the title page is drawn, not a blank window";
    EXPECT_EQ(width, 540);
    EXPECT_EQ(height, 960);
}

TEST(WindowTest, AFilmIsMadeWithTheDraggedSliderAndWaitsOnTheStoragePage) {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "window tests run under xvfb-run";
    const auto dir = std::filesystem::temp_directory_path() / "vexalo-window-film";
    const auto shot = dir / "storage.png";
    std::string script = "wait 2\npress StartGameUIPage.Button_StartGame\npress SelectCharacterUIPage.Button_Select\n";
    for (int page = 0; page < 3; ++page) {
        script += "wait 1.2\ndown OpeningUIPage\nup OpeningUIPage\nframes 1\npress-if OpeningUIPage.DisableComic\n";
    }
    const std::string thumb = "Canvas/SafeArea/FilmingUIPage/Root/Card/Slider/Track/Thumb";
    script +=
        "wait 2\npress-if ShortTermGoalsUIPage.Button_Close\nwait 1\n"
        "press DownUIPage.Button_EnableFilmingUI\nwait 1\n"
        "down " +
        thumb + "\nmove 200 0\nframes 2\nup " + thumb +
        "\n"
        "press FilmingUIPage.Button_EnableConfirmUI\nwait 3\n"
        "press DownUIPage.Button_EnableFilmStorage\nwait 1\nshot " +
        shot.string() + "\ndump run\n";
    ASSERT_EQ(PlayInWindow(dir, script), 0) << "see " << (dir / "err.txt").string();
    int width = 0;
    int height = 0;
    EXPECT_GT(ColoursIn(shot, width, height), 50);
    const std::string out = ReadAll(dir / "out.txt");
    const std::string run = out.substr(out.rfind("{\"line\""));
    // The thumb dragged past the least budget: a film worth more than the least budget's waits in the run.
    EXPECT_NE(run.find("\"WaitingFilmDatas\":[{"), std::string::npos) << run.substr(0, 400);
    EXPECT_EQ(run.find("\"Money\":10000"), std::string::npos) << "the budget was spent";
}

}  // namespace
