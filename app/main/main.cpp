// The game's entry point: the window (or, with --headless, no window), driven by a player, by a script or by
// commands typed on standard input.

#include <fstream>
#include <iostream>
#include <memory>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "app/CommandLine.h"
#include "app/Driver.h"
#include "app/Replay.h"
#include "app/Session.h"
#include "engine/AudioBackend.h"
#include "engine/sdl/OffscreenCanvas.h"
#include "engine/sdl/SdlAudio.h"
#include "engine/sdl/SdlWindow.h"

namespace {

// Runs the script (a file, or "-" for standard input) through the driver; the program's exit status.
int RunScript(App::Driver& driver, const std::string& script) {
    if (script == "-") return driver.RunScript(std::cin, std::cout, std::cerr);
    std::ifstream in(script);
    if (!in) {
        std::cerr << "vexalo: cannot read the script '" << script << "'\n";
        return 2;
    }
    return driver.RunScript(in, std::cout, std::cerr);
}

}  // namespace

int main(int argc, char** argv) {
#if defined(__GLIBC__)
    // Picture buffers (decoded pictures, texture copies, text surfaces) come and go by the megabyte; kept at the
    // allocator's first threshold they are given back to the system when freed, where glibc would otherwise
    // raise the threshold and leave them in the heap, which then only grows as pages are visited.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
    std::string error;
    auto line = App::CommandLine::Parse(argc, argv, error);
    if (!line) {
        std::cerr << "vexalo: " << error << "\n" << App::CommandLine::Usage();
        return 2;
    }
    if (line->Help) {
        std::cout << App::CommandLine::Usage();
        return 0;
    }

    // A replay sets up its data folder from the journal before the game reads it.
    App::Replay::Plan replay;
    if (!line->Replay.empty()) {
        if (!App::Replay::Read(line->Replay, replay, error)) {
            std::cerr << "vexalo: " << error << "\n";
            return 1;
        }
        if (line->DataDir.empty()) line->DataDir = App::Replay::NewFolder().string();
        if (!App::Replay::Prepare(replay, line->DataDir, error)) {
            std::cerr << "vexalo: " << error << "\n";
            return 1;
        }
    }

    std::unique_ptr<Engine::SdlWindow> window;
    Engine::SdlAudio audio;
    if (!line->Headless) {
        window = std::make_unique<Engine::SdlWindow>();
        if (!window->Open("Vexalo", Engine::SdlWindow::DEFAULT_WIDTH, Engine::SdlWindow::DEFAULT_HEIGHT, error)) {
            std::cerr << "vexalo: " << error << "\n";
            return 2;
        }
        audio.Open();
        Engine::AudioBackend::SetCurrent(&audio);
    }

    auto faults = App::Session::Boot(*line);
    if (!faults.empty()) {
        std::cerr << "vexalo: the scene '" << line->Scene << "' could not be loaded:\n"
                  << Engine::FormatContentErrors(faults) << "\n";
        return 2;
    }

    App::Driver driver;
    std::unique_ptr<Engine::OffscreenCanvas> offscreen;
    if (window) {
        App::Session::UseWindow();
        driver.StepFrame = [&] { window->RunFrame(); };
        App::Driver::SetShotProvider(
            [&](const std::string& file, std::string& why) { return window->SavePicture(file, why); });
    } else {
        App::Driver::SetShotProvider([&](const std::string& file, std::string& why) {
            if (!offscreen) offscreen = std::make_unique<Engine::OffscreenCanvas>(1080, 1920);
            return offscreen->SavePicture(file, why);
        });
    }

    int status = 0;
    if (!line->Replay.empty()) {
        const App::Driver::Result result = App::Replay::Play(driver, replay);
        if (result.Ok) {
            std::cout << result.Output.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << "\n";
        } else {
            std::cerr << "vexalo: " << result.Error << "\n";
            status = 1;
        }
    } else if (!line->Script.empty()) {
        status = RunScript(driver, line->Script);
    } else if (window) {
        while (!window->QuitRequested()) {
            App::Session::BeginFrame();
            window->RunFrame();
        }
    } else {
        status = RunScript(driver, "-");
    }
    App::Session::End();
    Engine::AudioBackend::SetCurrent(nullptr);
    return status;
}
