// vexalo_bots: plays complete runs headless, per character and strategy, spread over worker processes, and
// prints how they went (see BotOptions::Usage).

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include <fmt/format.h>

#include "app/CommandLine.h"
#include "app/Session.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/ProcessState.h"
#include "tools/bots/BotKnowledge.h"
#include "tools/bots/BotOptions.h"
#include "tools/bots/BotPlayer.h"
#include "tools/bots/BotReport.h"

namespace {

using namespace Bots;

// One piece of work: a run (or a career of runs) of a strategy with a character.
struct Task {
    Strategy Play;
    int Character;
    // Counts from 0 within the strategy and character. For a career it numbers the whole career,
    // not a run in it.
    int Index;
};

// One splitmix64 step: it spreads neighbouring inputs far apart, and as each operation can be
// undone, two different inputs never give the same result. The unsigned arithmetic is meant to
// wrap.
unsigned long long Mix(unsigned long long x) {
    x += 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

// A task's own seed, the same whichever worker plays it.
unsigned long long TaskSeed(const BotOptions& options, const Task& task) {
    // Mixing between the fields keeps a step in one from cancelling a step in another. Character
    // and index share the last round: character 1, index 2 adds 7921. With fewer than 7919 tasks a
    // character, no two tasks of a strategy add the same number.
    return Mix(Mix(Mix(options.Seed) + static_cast<unsigned>(task.Play)) +
               static_cast<unsigned>(task.Character) * 7919ULL + static_cast<unsigned>(task.Index));
}

// A profile that has had the tutorial, holding the talents asked for as the talent page would have saved them.
std::string Profile(const BotKnowledge& knowledge, const std::vector<int>& talents) {
    nlohmann::json profile = {{"UID", "bot"}, {"ShowTutorial", false}};
    // Without talents both keys are left out of the profile.
    if (!talents.empty()) {
        nlohmann::json held = nlohmann::json::array();
        nlohmann::json learned = nlohmann::json::array();
        for (const BotKnowledge::Talent& talent : knowledge.Talents()) {
            // The highest level asked for wins, whatever the order of the request; -1 means none
            // of this talent's levels was asked for.
            int top = -1;
            for (size_t level = 0; level < talent.Levels.size(); ++level) {
                if (std::find(talents.begin(), talents.end(), talent.Levels[level]) != talents.end())
                    top = static_cast<int>(level);
            }
            if (top < 0) continue;
            // A level brings the ones below it as learned, but only the top one is held. With
            // levels 11, 12 and 13 and a request for 12, the skills of 11 and 12 are learned and
            // that of 12 is held.
            for (int level = 0; level <= top; ++level) learned.push_back(knowledge.TalentSkill(talent.Levels[level]));
            held.push_back(knowledge.TalentSkill(talent.Levels[top]));
        }
        profile["TalentSkills"] = held;
        profile["LernedTalentSkills"] = learned;
    }
    return profile.dump();
}

// Plays one task on a game booted for it in a data folder of its own; one result per run played.
std::vector<RunResult> PlayTask(const BotOptions& options, const BotKnowledge& knowledge, const Task& task,
                                const std::filesystem::path& temp) {
    const unsigned long long seed = TaskSeed(options, task);
    // The process id keeps workers and other invocations apart in the shared temp folder. A kept
    // folder has no id in its name, so the next invocation with the same task replaces it.
    const auto data = options.KeepDir.empty()
                          ? temp / fmt::format("vexalo-bots-{}-{}-{}-{}", getpid(), StrategyName(task.Play),
                                               task.Character, task.Index)
                          : std::filesystem::path(options.KeepDir) /
                                fmt::format("{}-{}-{}", StrategyName(task.Play), task.Character, task.Index);
    // Cleared first, so that files left by an earlier run cannot leak into this one.
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data / "Resources/Datas/NEW");
    // Both files must be there before Boot. Each stream is a temporary that closes at the end of
    // its statement, so the contents are on hand by then.
    std::ofstream(data / "Resources/Datas/NEW/PlayerData.txt") << Profile(knowledge, options.Talents);
    std::ofstream(data / "settings.json")
        << R"({"Reachability": 0, "Headless.StepMilliseconds": 500, "Saves.Sync": 0})";
    App::CommandLine line;
    line.DataDir = data.string();
    line.ContentDir = options.ContentDir;
    // The game gets only the low bits of the seed; the bot below gets all of it.
    line.Seed = static_cast<unsigned>(seed);

    std::vector<RunResult> results;
    const int runs = task.Play == Strategy::Career ? options.CareerLength : 1;
    // Records a run that has no outcome: only its identity and the reason are set, so it has no
    // days. Runs are numbered on across careers: with careers of 50, index 2 and k = 3 give run
    // 103, fourth in its career.
    auto failed = [&](int k, const std::string& why) {
        RunResult result;
        result.Strategy = StrategyName(task.Play);
        result.Character = task.Character;
        result.Run = task.Index * runs + k;
        result.CareerRun = task.Play == Strategy::Career ? k + 1 : 0;
        result.Error = why;
        results.push_back(result);
    };
    // A game that does not boot costs the whole task: one failed result stands for it, even for a
    // career.
    if (const auto faults = App::Session::Boot(line); !faults.empty()) {
        failed(0, Engine::FormatContentErrors(faults));
    } else {
        // One bot on one booted game plays the whole career, so the talents bought after a run are
        // there for the next.
        BotPlayer bot(knowledge, task.Play, seed);
        for (int k = 0; k < runs; ++k) {
            try {
                RunResult result = bot.PlayRun(task.Character);
                result.Run = task.Index * runs + k;
                result.CareerRun = task.Play == Strategy::Career ? k + 1 : 0;
                results.push_back(std::move(result));
                if (task.Play == Strategy::Career) {
                    // PlayRun ends on the title page, where SpendTalentPoints has to start. The
                    // result is stored before this, so the purchases are counted on the run just
                    // played.
                    for (const std::string& skill : bot.SpendTalentPoints()) ++results.back().Counts["bought"][skill];
                }
            } catch (const std::exception& e) {
                failed(k, e.what());
                // The game may be stuck on any page now, so the career's remaining runs are
                // dropped: a throw from PlayRun at k = 4 leaves four played results and one
                // failed.
                break;
            }
        }
    }
    // Reached after a failure too, since the next task boots in this same process. The bot is
    // already gone, and the data folder is removed only after the game has let go.
    Engine::ProcessState::TearDown();
    if (options.KeepDir.empty()) std::filesystem::remove_all(data);
    return results;
}

// The runs' throwaway save folders go to memory where the system has a folder there: a run writes its two files
// at every event, and on a disk the kernel's work on those writes costs several times the game's own.
std::filesystem::path DefaultTempDir() {
    std::error_code error;
    const std::filesystem::path memory = "/dev/shm";
    // The error code overload returns false where the folder does not exist, instead of throwing;
    // access then checks that this user may write there.
    if (std::filesystem::is_directory(memory, error) && access(memory.c_str(), W_OK) == 0) {
        return memory;
    }
    return std::filesystem::temp_directory_path();
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    const std::optional<BotOptions> parsed = BotOptions::Parse(argc, argv, error);
    if (!parsed) {
        (error.empty() ? std::cout : std::cerr) << (error.empty() ? "" : error + "\n") << BotOptions::Usage();
        return error.empty() ? 0 : 2;
    }
    const BotOptions& options = *parsed;
    Engine::Log::SetEcho(false);
    const std::filesystem::path content =
        options.ContentDir.empty() ? Engine::Application::ContentPath() : std::filesystem::path(options.ContentDir);
    // Loaded once before the fork, so each worker starts with its own copy in memory.
    const BotKnowledge knowledge(content);
    const std::filesystem::path temp =
        options.TempDir.empty() ? DefaultTempDir() : std::filesystem::path(options.TempDir);

    std::vector<Task> tasks;
    for (Strategy strategy : options.Strategies) {
        for (int character : options.Characters) {
            // An unknown id stops the program here, before any worker has started.
            if (knowledge.CharacterName(character).empty()) {
                std::cerr << "no character with the id " << character << "\n";
                return 2;
            }
            for (int i = 0; i < options.Runs; ++i) tasks.push_back({strategy, character, i});
        }
    }

    // Each worker plays every J-th task and writes its results, one JSON line a run, to a file of its own.
    const auto started = std::chrono::steady_clock::now();
    // No more workers than tasks: 8 jobs for 2 tasks start 2.
    const int jobs = std::min<int>(options.Jobs, static_cast<int>(tasks.size()));
    std::vector<std::filesystem::path> files;
    std::vector<pid_t> workers;
    for (int w = 0; w < jobs; ++w) {
        // Named before the fork, so the id is the parent's and both sides agree on the path.
        files.push_back(temp / fmt::format("vexalo-bots-{}-worker{}.jsonl", getpid(), w));
        // A single job is not forked: pid 0 sends this process itself through the worker's branch.
        const pid_t pid = jobs == 1 ? 0 : fork();
        if (pid < 0) {
            std::cerr << "cannot start a worker\n";
            return 1;
        }
        if (pid == 0) {
            std::ofstream out(files.back());
            // With 3 workers, worker 1 plays tasks 1, 4, 7 and so on, which spreads each strategy
            // and character over the workers without any talk between them.
            for (size_t t = static_cast<size_t>(w); t < tasks.size(); t += static_cast<size_t>(jobs)) {
                for (const RunResult& result : PlayTask(options, knowledge, tasks[t], temp))
                    out << result.ToJson().dump() << "\n";
                // Finished tasks reach the file even if a later one brings the worker down.
                out.flush();
            }
            // Leaves before pid 0 gets into the list of workers, as waitpid would take 0 to mean
            // any child of the process group. Leaving the block also closes the file that is read
            // below.
            if (jobs == 1) break;
            out.close();
            // _exit runs no destructors, hence the explicit close above. It also keeps the child
            // from running the rest of main and from writing out buffered output inherited from
            // the parent.
            _exit(0);
        }
        workers.push_back(pid);
    }
    bool workerFailed = false;
    for (pid_t pid : workers) {
        int status = 0;
        waitpid(pid, &status, 0);
        // A worker ended by a signal counts as failed as well; the results it wrote are still read
        // below.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) workerFailed = true;
    }
    std::clock_t cpu = std::clock();
    struct rusage children {};
    // Only children already waited for are included, so this has to follow the waitpid loop. The
    // clock above covers this process, which is where a single job did its playing.
    getrusage(RUSAGE_CHILDREN, &children);
    const double cpuSeconds = static_cast<double>(cpu) / CLOCKS_PER_SEC + children.ru_utime.tv_sec +
                              children.ru_stime.tv_sec + (children.ru_utime.tv_usec + children.ru_stime.tv_usec) / 1e6;

    std::vector<RunResult> results;
    for (const auto& file : files) {
        std::ifstream in(file);
        std::string line;
        while (std::getline(in, line)) {
            if (!line.empty()) results.push_back(RunResult::FromJson(nlohmann::json::parse(line)));
        }
        std::filesystem::remove(file);
    }
    // The same order whatever the number of workers.
    auto order = [&](const RunResult& r) {
        // The place on the command line ranks the strategies, so the report shows them in the
        // order they were asked for, then by character and run.
        const auto at = std::find_if(options.Strategies.begin(), options.Strategies.end(),
                                     [&](Strategy s) { return r.Strategy == StrategyName(s); });
        return std::make_tuple(at - options.Strategies.begin(), r.Character, r.Run);
    };
    std::stable_sort(results.begin(), results.end(),
                     [&](const RunResult& a, const RunResult& b) { return order(a) < order(b); });

    const BotReport report(knowledge, results);
    report.Print(std::cout);
    int errors = 0;
    for (const RunResult& result : results) {
        if (result.Error.empty()) continue;
        // Every error counts towards the exit code, but only the first five are printed.
        if (++errors <= 5)
            std::cerr << fmt::format("{} character {} run {}: {}\n", result.Strategy, result.Character, result.Run,
                                     result.Error);
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // Failed runs are in this count as well. 120 results in 240 CPU seconds make 30 runs per
    // core-minute; the check avoids dividing by zero.
    std::cout << fmt::format("{} runs in {:.1f} s on {} worker(s), {:.1f} CPU seconds: {:.1f} runs per core-minute\n",
                             results.size(), wall, jobs, cpuSeconds,
                             cpuSeconds > 0 ? 60.0 * static_cast<double>(results.size()) / cpuSeconds : 0.0);
    if (!options.CsvPath.empty()) {
        std::ofstream csv(options.CsvPath);
        report.WriteCsv(csv);
        std::cout << "days written to " << options.CsvPath << "\n";
    }
    // The report and the CSV are written even when something failed; only the exit code tells.
    return workerFailed || errors > 0 ? 1 : 0;
}
