// Loading a scene of a few hundred objects, and one frame of it.
#include <benchmark/benchmark.h>

#include <string>

#include <nlohmann/json.hpp>

#include "engine/ProcessState.h"
#include "engine/SceneLoader.h"
#include "engine/World.h"

namespace {

// A list page: `rows` rows, each a button with an icon, two texts and a badge (five objects a row).
nlohmann::json ListScene(int rows) {
    nlohmann::json content = nlohmann::json::array();
    for (int i = 0; i < rows; ++i) {
        std::string name = "Row" + std::to_string(i);
        // The button finds its graphic and its click target by this full path, so it must match
        // the Canvas and List names given at the end of the function.
        std::string path = "Canvas/List/" + name;
        // Rows are 160 high and 180 apart, leaving a gap of 20: row 3 sits at -540. A click on the
        // row is wired to the AudioSource on its own Sound child.
        content.push_back(
            {{"name", name},
             {"components",
              {{{"type", "RectTransform"}, {"sizeDelta", {900, 160}}, {"anchoredPosition", {0, -180 * i}}},
               {{"type", "Image"}, {"color", "#FFFFFFE0"}},
               {{"type", "Button"},
                {"targetGraphic", path},
                {"onClick", {{{"target", path + "/Sound"}, {"handler", "AudioSource.Play"}}}}}}},
             {"children",
              {{{"name", "Icon"}, {"components", {{{"type", "Image"}}}}},
               {{"name", "Title"}, {"components", {{{"type", "Text"}, {"text", "影片標題 " + std::to_string(i)}}}}},
               {{"name", "Subs"}, {"components", {{{"type", "Text"}, {"text", "<i>1,234</i>"}}}}},
               {{"name", "Sound"}, {"components", {{{"type", "AudioSource"}}}}}}}});
    }
    return {{"objects",
             {{{"name", "Canvas"},
               {"components", {{{"type", "Canvas"}}, {{"type", "CanvasScaler"}}}},
               {"children",
                {{{"name", "List"},
                  {"components", {{{"type", "GridLayoutGroup"}, {"constraintCount", 1}}}},
                  {"children", content}}}}}}}};
}

void BM_LoadScene(benchmark::State& state) {
    // Built once before the loop, so making the JSON is not part of the load time.
    nlohmann::json scene = ListScene(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto result = Engine::SceneLoader::LoadSceneDocument(scene, "Bench");
        benchmark::DoNotOptimize(result.Roots.data());
        // Each pass must load into an empty world, so the last scene is torn down with the clock
        // stopped.
        state.PauseTiming();
        Engine::ProcessState::TearDown();
        state.ResumeTiming();
    }
    // Five objects a row plus Canvas and List: 60 rows make 302.
    state.SetLabel(std::to_string(state.range(0) * 5 + 2) + " objects");
}
BENCHMARK(BM_LoadScene)->Arg(60)->Unit(benchmark::kMicrosecond);

void BM_SceneFrame(benchmark::State& state) {
    auto result = Engine::SceneLoader::LoadSceneDocument(ListScene(static_cast<int>(state.range(0))), "Bench");
    Engine::World::Instance().Step();  // the start pass
    // The scene stays loaded for the whole loop, so each pass is one step over the same objects.
    for (auto _ : state) Engine::World::Instance().Step();
    state.SetLabel(std::to_string(state.range(0) * 5 + 2) + " objects");
    Engine::ProcessState::TearDown();
}
BENCHMARK(BM_SceneFrame)->Arg(60)->Unit(benchmark::kMicrosecond);

}  // namespace
