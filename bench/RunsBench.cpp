// Complete runs played headless in this process, as a bot plays them: large time steps, no syncs, a careful
// player who uploads what is finished and makes a film whenever quota and money allow, pressing only what a
// finger could reach. Reports the runs a core plays in a minute.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "app/CommandLine.h"
#include "app/Driver.h"
#include "app/Session.h"
#include "engine/Log.h"
#include "engine/ProcessState.h"

namespace {

// What closes the windows that cover a day, in the order a player answers them.
const char* const ANSWERS[] = {
    "CommonConfirmWindow.Confirm",
    "MilestoneConfirmWindow.Confirm",
    "GameEventPanel.Button_SelectOption",
    "DownUIPage.Button_CloseFilmQuotaHintPanel",
    "FilmStorageUIPage.Button_CloseFilmNotEnoughPanel",
    "AdvertPage.Button_Close",
    "ShortTermGoalsUIPage.Button_Close",
    "BreakingNewsUIPage.Button_DiaableUI",
    "EndUIPage.Button_ShowFavorabilityInfoPanel",
    "EndUIPage.Button_EndGame",
    "SelectCharacterUIPage.Button_Select",
    "StartGameUIPage.Button_StartGame",
};
// The least money a film is made with.
constexpr int FILM_MONEY = 2000;
// The run's numbers the bot reads, asked for alone rather than with the whole record.
constexpr const char* RUN_FIELDS = "dump run Days FilmQuota Money";

class CarefulBot {
public:
    nlohmann::ordered_json Run(const std::string& command) {
        App::Driver::Result result = m_driver.Execute(command);
        if (!result.Ok) throw std::runtime_error(result.Error);
        return std::move(result.Output);
    }

    std::set<std::string> Handlers() {
        std::set<std::string> handlers;
        const nlohmann::ordered_json listed = Run("dump buttons");
        for (const auto& button : listed["buttons"]) {
            for (const auto& handler : button["handlers"]) handlers.insert(handler.get<std::string>());
        }
        return handlers;
    }

    // Answers windows until the day's bar is back; returns what can be pressed then. The opening comic is
    // known by its page's own button, so one look at the buttons a turn does for both questions.
    std::set<std::string> Answer() {
        for (int i = 0; i < 40; ++i) {
            const std::set<std::string> handlers = Handlers();
            if (handlers.count("OpeningUIPage.DisableComic") > 0) {
                Run("wait 1.2");
                Run("down OpeningUIPage");
                Run("up OpeningUIPage");
                Run("frames 1");
                Run("press-if OpeningUIPage.DisableComic");
                continue;
            }
            const auto* answer = std::find_if(std::begin(ANSWERS), std::end(ANSWERS),
                                              [&](const char* h) { return handlers.count(h) > 0; });
            if (answer == std::end(ANSWERS)) {
                if (handlers.count("DownUIPage.Button_TryGoNextDay") > 0) return handlers;
                Run("wait 0.5");
                continue;
            }
            Run(std::string("press ") + *answer);
            Run("wait 0.3");
        }
        return Handlers();
    }

    // One day: upload what is finished, make a film if quota and money allow, go on to the next day.
    void PlayDay() {
        std::set<std::string> handlers = Answer();
        if (Run(RUN_FIELDS)["run"].is_null()) return;
        if (handlers.count("DownUIPage.Button_EnableFilmStorage") > 0) {
            Run("press DownUIPage.Button_EnableFilmStorage");
            Run("wait 0.5");
            handlers = Handlers();
            for (int i = 0; i < 8 && handlers.count("FilmObject.Upload") > 0; ++i) {
                Run("press FilmObject.Upload");
                Run("wait 1");
                ++Uploads;
                // Leaves `handlers` as the buttons are now, for the next upload.
                for (int w = 0; w <= 10; ++w) {
                    handlers = Handlers();
                    const auto* answer = std::find_if(std::begin(ANSWERS), std::begin(ANSWERS) + 5,
                                                      [&](const char* h) { return handlers.count(h) > 0; });
                    if (answer == std::begin(ANSWERS) + 5 || w == 10) break;
                    Run(std::string("press ") + *answer);
                    Run("wait 0.3");
                }
            }
            Run("press-if FilmStorageUIPage.Button_Close");
            Run("wait 0.5");
        }
        const nlohmann::ordered_json run = Run(RUN_FIELDS)["run"];
        if (!run.is_null() && run.value("FilmQuota", 0) > 0 && run.value("Money", 0) >= FILM_MONEY) {
            Run("press-if DownUIPage.Button_EnableFilmingUI");
            Run("wait 0.5");
            if (Run("press-if FilmingUIPage.Button_EnableConfirmUI").value("pressed", false)) ++Films;
            Run("wait 3");
        }
        Answer();
        Run("press-if DownUIPage.Button_TryGoNextDay");
        Run("press-if DownUIPage.Button_GoNextDay");
        Run("wait 3");
    }

    // Plays on until a new run has begun: one complete run.
    void PlayRun() {
        int lastDay = -1;
        for (int idle = 0; idle < 200; ++idle) {
            PlayDay();
            const nlohmann::ordered_json run = Run(RUN_FIELDS)["run"];
            const int day = run.is_null() ? -1 : run.value("Days", 0);
            if (day >= 0 && lastDay >= 0 && day < lastDay) return;
            if (day > lastDay) {
                Days += day - std::max(lastDay, 0);
                idle = 0;
            }
            lastDay = day;
        }
        std::string shown;
        for (const std::string& h : Handlers()) shown += " " + h;
        throw std::runtime_error("no day passes; the game shows:" + shown);
    }

    long Films = 0;
    long Uploads = 0;
    long Days = 0;

private:
    App::Driver m_driver;
};

// Plays complete runs with the saves in a throwaway folder under `base`.
void PlayRuns(benchmark::State& state, const std::filesystem::path& base) {
    const auto data = base / "vexalo-bench-runs";
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data / "Resources/Datas/NEW");
    std::ofstream(data / "Resources/Datas/NEW/PlayerData.txt") << R"({"UID": "bench", "ShowTutorial": false})";
    std::ofstream(data / "settings.json")
        << R"({"Reachability": 0, "Headless.StepMilliseconds": )" << state.range(0) << R"(, "Saves.Sync": 0})";
    Engine::Log::SetEcho(false);
    App::CommandLine line;
    line.DataDir = data.string();
    line.Seed = 1;
    if (const auto faults = App::Session::Boot(line); !faults.empty()) {
        state.SkipWithError(Engine::FormatContentErrors(faults).c_str());
        return;
    }
    long runs = 0;
    {
        CarefulBot bot;
        try {
            bot.Run("wait 0.5");
            bot.PlayRun();  // the first run also turns the opening comic
            bot.Films = bot.Uploads = bot.Days = 0;
            for (auto _ : state) {
                bot.PlayRun();
                ++runs;
            }
        } catch (const std::exception& e) {
            state.SkipWithError(e.what());
        }
        if (runs > 0) {
            state.counters["days_per_run"] = static_cast<double>(bot.Days) / static_cast<double>(runs);
            state.counters["films_per_run"] = static_cast<double>(bot.Films) / static_cast<double>(runs);
            state.counters["uploads_per_run"] = static_cast<double>(bot.Uploads) / static_cast<double>(runs);
        }
    }
    Engine::ProcessState::TearDown();
    Engine::Log::SetEcho(true);
    std::filesystem::remove_all(data);
}
void BM_CompleteRunsHeadless(benchmark::State& state) { PlayRuns(state, std::filesystem::temp_directory_path()); }
// 0: the frame rate's own step, as a player's game runs; 500: the bots' large steps.
BENCHMARK(BM_CompleteRunsHeadless)->Arg(0)->Arg(500)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// The same bot with its throwaway folder in memory, as a farm of bots would keep it: every save is still
// made, written and renamed, but no disk is waited on. On a busy machine the disk's share of the kernel's
// time was most of a run's.
void BM_RunsInMemoryFolder(benchmark::State& state) {
    const std::filesystem::path memory = "/dev/shm";
    if (!std::filesystem::is_directory(memory)) {
        state.SkipWithError("no /dev/shm on this machine");
        return;
    }
    PlayRuns(state, memory);
}
BENCHMARK(BM_RunsInMemoryFolder)->Arg(500)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace
