// Frame time of the title page, headless and in a window (under Xvfb), and of a page of a hundred text lines,
// drawn cold (every line rasterised) and cached.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "app/CommandLine.h"
#include "app/Session.h"
#include "engine/Log.h"
#include "engine/ProcessState.h"
#include "engine/SceneLoader.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/sdl/CanvasRenderer.h"
#include "engine/sdl/OffscreenCanvas.h"
#include "engine/sdl/SdlWindow.h"
#include "engine/sdl/TextRenderer.h"

namespace {

// Shared setup of both title benchmarks: the world is stepped once here, before any timing. Each
// caller ends with ProcessState::TearDown, so the next benchmark boots from a fresh process state.
void BootTitle() {
    Engine::Log::SetEcho(false);
    App::CommandLine line;
    line.DataDir = "/tmp/vexalo-bench-render";
    App::Session::Boot(line);
    Engine::World::Instance().Step();
}

void BM_TitleFrameHeadless(benchmark::State& state) {
    BootTitle();
    Engine::OffscreenCanvas canvas(1080, 1920);
    // The first draw stays outside the loop, so work done only once, on first use, is not counted
    // as frame time.
    canvas.Draw();
    for (auto _ : state) {
        Engine::World::Instance().Step();
        canvas.Draw();
    }
    Engine::ProcessState::TearDown();
}
BENCHMARK(BM_TitleFrameHeadless)->Unit(benchmark::kMillisecond);

void BM_TitleFrameWindow(benchmark::State& state) {
    if (std::getenv("DISPLAY") == nullptr) {
        state.SkipWithError("no display: run under xvfb-run");
        return;
    }
    Engine::SdlWindow window;
    std::string error;
    // Both early returns come before BootTitle, so there is no booted session to tear down on
    // those paths.
    if (!window.Open("Vexalo bench", 540, 960, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    BootTitle();
    Engine::Time::SetTargetFrameRate(1000);  // no waiting between frames while measuring
    for (auto _ : state) window.RunFrame();
    Engine::ProcessState::TearDown();
}
BENCHMARK(BM_TitleFrameWindow)->Unit(benchmark::kMillisecond);

nlohmann::json HundredLines() {
    nlohmann::json lines = nlohmann::json::array();
    for (int i = 0; i < 100; ++i) {
        lines.push_back(
            {{"name", "Line" + std::to_string(i)},
             {"components",
              {{{"type", "RectTransform"}, {"anchoredPosition", {0, 940 - 19 * i}}, {"sizeDelta", {1000, 18}}},
               {{"type", "Text"},
                {"text", "第" + std::to_string(i) + "行：今天的新聞 <i>1,234</i> 訂閱"},
                {"fontSize", 16}}}}});
    }
    return {{"objects", {{{"name", "Canvas"}, {"components", {{{"type", "Canvas"}}}}, {"children", lines}}}}};
}

void BM_HundredTextLines(benchmark::State& state) {
    bool cold = state.range(0) == 0;
    Engine::Log::SetEcho(false);
    Engine::SceneLoader::LoadSceneDocument(HundredLines(), "Bench");
    Engine::OffscreenCanvas canvas(1080, 1920);
    // Fills the text cache before timing, so in the cached case even the first measured pass finds
    // its lines ready.
    canvas.Draw();
    for (auto _ : state) {
        // Clearing happens inside the timed loop, so a cold frame's time includes dropping the old
        // lines as well as rasterising the new.
        if (cold) canvas.Canvas().Texts().Clear();
        canvas.Draw();
    }
    state.SetLabel(cold ? "cold" : "cached");
    Engine::ProcessState::TearDown();
}
BENCHMARK(BM_HundredTextLines)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
