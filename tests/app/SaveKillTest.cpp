// The headless game killed at random moments while it saves, eighty times over two data folders: after each
// kill both save files read whole as their records (saves written as made, or paced one file a frame), a profile that
// says a run is playing has the run it started beside it (never the ended one before it), and the next start leaves no
// temporary file of an earlier process. VEXALO_KILLS sets how many kills (scripts/stress runs ten thousand).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "core/JsonSerializer.h"
#include "game/data/GameData.h"
#include "game/data/PlayerData.h"

namespace {

namespace fs = std::filesystem;
using OstrelGameCore::Static::JsonSerializer;

// Start-up sweeps the temporary files earlier processes left in the save folder.
constexpr bool SWEEPS_TEMPORARY_FILES = true;

int KillCount() {
    const char* value = std::getenv("VEXALO_KILLS");
    return value != nullptr && std::atoi(value) > 0 ? std::atoi(value) : 80;
}

// VEXALO_KILL_SEED moves the kills' random moments, so runs side by side kill at different ones.
unsigned KillSeed() {
    const char* value = std::getenv("VEXALO_KILL_SEED");
    return 20240616u + (value != nullptr ? static_cast<unsigned>(std::strtoul(value, nullptr, 10)) * 16u : 0u);
}

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteAll(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// Days played as a player who only waits: next day, every window answered (an event by its first option), a
// run's end page closed. Nothing here starts a run, so a child plays at most the run it began or continued.
std::string Days(int count) {
    std::string days;
    for (int day = 0; day < count; ++day) {
        days +=
            "press-if DownUIPage.Button_TryGoNextDay\npress-if DownUIPage.Button_GoNextDay\nwait 0.5\n"
            "press-if CommonConfirmWindow.Confirm\npress-if GameEventPanel.Button_SelectOption\nwait 1.5\n"
            "press-if BreakingNewsUIPage.Button_DiaableUI\npress-if GameEventPanel.Button_SelectOption\n"
            "press-if CommonConfirmWindow.Confirm\npress-if MilestoneConfirmWindow.Confirm\n"
            "press-if ShortTermGoalsUIPage.Button_Close\npress-if EndUIPage.Button_ShowFavorabilityInfoPanel\n"
            "press-if EndUIPage.Button_EndGame\nwait 0.3\npress-if CommonConfirmWindow.Confirm\n";
    }
    return days;
}

// A child's session: the saved run continued, or a new run with the character `nextPresses` along the
// selection, its opening read and its first goal closed; then days.
std::string Session(bool continueRun, int nextPresses) {
    std::string script = "wait 0.2\npress StartGameUIPage.Button_StartGame\n";
    if (!continueRun) {
        for (int i = 0; i < nextPresses; ++i) script += "press SelectCharacterUIPage.Button_GoNextCharacter\n";
        script += "press SelectCharacterUIPage.Button_Select\n";
        for (int page = 0; page < 3; ++page) {
            script += "wait 1.2\ndown OpeningUIPage\nup OpeningUIPage\nframes 1\npress-if OpeningUIPage.DisableComic\n";
        }
        script += "wait 2\npress-if ShortTermGoalsUIPage.Button_Close\n";
    }
    return script + Days(8);
}

// What the save folder holds after a kill.
struct SaveFolder {
    std::optional<Vexalo::Data::PlayerData> Profile;
    std::optional<Vexalo::Data::GameData> Run;
    // Why a file that is there did not read as its record; empty when both read.
    std::string Error;
    // Temporary files left by processes other than `pid`, and files kept aside as unreadable.
    std::vector<std::string> Stale;
    std::vector<std::string> KeptAside;
};

SaveFolder Inspect(const fs::path& folder, pid_t pid) {
    SaveFolder found;
    if (fs::exists(folder / "PlayerData.txt")) {
        Vexalo::Data::PlayerData profile;
        std::string error;
        if (JsonSerializer::FromText(ReadAll(folder / "PlayerData.txt"), profile, &error)) {
            found.Profile = std::move(profile);
        } else {
            found.Error += "PlayerData.txt: " + error + "; ";
        }
    }
    if (fs::exists(folder / "GameData.txt")) {
        Vexalo::Data::GameData run;
        std::string error;
        if (JsonSerializer::FromText(ReadAll(folder / "GameData.txt"), run, &error)) {
            found.Run = std::move(run);
        } else {
            found.Error += "GameData.txt: " + error + "; ";
        }
    }
    const std::string own = "-" + std::to_string(pid) + "-";
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.find(".tmp") != std::string::npos && name.find(own) == std::string::npos) found.Stale.push_back(name);
        if (name.find(".broken") != std::string::npos) found.KeptAside.push_back(name);
    }
    return found;
}

// One child: the headless game over the data folder playing the script, killed `delay` after the `events`-th
// file appears in the save folder (a temporary file made or a save put in place), or when it has not saved
// within a few seconds.
struct Child {
    pid_t Pid = -1;
    // False when it ended on its own, with `Status`.
    bool Killed = false;
    int Status = 0;
    // Files it made in the save folder before it was killed: none when it was killed still starting up.
    int Events = 0;
};

Child PlayAndKill(const fs::path& data, const fs::path& script, unsigned seed, int events,
                  std::chrono::microseconds delay) {
    const fs::path saves = data / "Resources/Datas/NEW";
    const int watch = ::inotify_init1(IN_CLOEXEC);
    ::inotify_add_watch(watch, saves.c_str(), IN_CREATE | IN_MOVED_TO);
    Child child;
    child.Pid = ::fork();
    if (child.Pid == 0) {
        const std::string dataDir = data.string();
        const std::string scriptFile = script.string();
        const std::string seedText = std::to_string(seed);
        const int quiet = ::open("/dev/null", O_WRONLY);
        ::dup2(quiet, STDOUT_FILENO);
        ::dup2(quiet, STDERR_FILENO);
        ::execl(VEXALO_APP_PATH, VEXALO_APP_PATH, "--headless", "--data-dir", dataDir.c_str(), "--seed",
                seedText.c_str(), "--script", scriptFile.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    alignas(inotify_event) char buffer[4096];
    bool ended = false;
    int seen = 0;
    for (int waited = 0; seen < events && waited < 5000;) {
        pollfd ready{watch, POLLIN, 0};
        if (::poll(&ready, 1, 20) <= 0) {
            waited += 20;
            if (::waitpid(child.Pid, &child.Status, WNOHANG) == child.Pid) {
                ended = true;
                break;
            }
            continue;
        }
        const ssize_t length = ::read(watch, buffer, sizeof buffer);
        for (ssize_t at = 0; at < length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            ++seen;
        }
    }
    child.Events = seen;
    if (!ended) {
        if (delay.count() > 0) std::this_thread::sleep_for(delay);
        ::kill(child.Pid, SIGKILL);
        ::waitpid(child.Pid, &child.Status, 0);
    }
    child.Killed = WIFSIGNALED(child.Status) && WTERMSIG(child.Status) == SIGKILL;
    ::close(watch);
    return child;
}

// What one folder's kills found.
struct Lane {
    int Kills = 0;
    int NewRuns = 0;
    int Continued = 0;
    int EndedAlone = 0;
    // Killed before their first save.
    int Starting = 0;
    std::vector<std::string> Faults;
};

// Kills the game `kills` times over a data folder of its own under `root`; `paced`, its saves are spread over
// frames as the window spreads them.
Lane KillOver(const fs::path& root, int kills, unsigned seed, bool paced) {
    Lane lane;
    const fs::path data = root / "data";
    const fs::path saves = data / "Resources/Datas/NEW";
    fs::remove_all(root);
    fs::create_directories(saves);
    // A player who has had the tutorial (its panels would cover the pages the sessions press), offline so that
    // no advert wait covers the title.
    WriteAll(saves / "PlayerData.txt", R"({"UID": "kill-test", "ShowTutorial": false})");
    WriteAll(data / "settings.json",
             paced ? R"({"Reachability": 0, "Saves.OneWritePerFrame": 1})" : R"({"Reachability": 0})");

    std::mt19937 random(seed);
    // The run the profile means when it says one is playing: its character (-1 before any).
    int runCharacter = -1;
    bool playing = false;
    for (; lane.Kills < kills && lane.Faults.empty(); ++lane.Kills) {
        // A new run alternates between the first two characters, so the run file of the run before is told apart.
        const int character = runCharacter == 1 ? 2 : 1;
        const bool continueRun = playing;
        WriteAll(root / "session.txt", Session(continueRun, character - 1));
        // Every file event of a save is a moment to die at: half the kills come at once after one (a new run's
        // often just after its first save is in place, between the two saves that start it), the rest a few
        // milliseconds or some days later.
        const int events = !continueRun && random() % 2 == 0 ? 2 : 1 + static_cast<int>(random() % 4);
        const auto delay = std::chrono::microseconds(random() % 2 == 0   ? 0
                                                     : random() % 3 != 0 ? random() % 4000
                                                                         : random() % 100000);
        const Child child = PlayAndKill(data, root / "session.txt", random(), events, delay);
        const std::string where =
            "kill " + std::to_string(lane.Kills) + (continueRun ? " (continuing): " : " (new run): ");
        if (!child.Killed) {
            // A session may end on its own (its script played out); the game may not crash.
            if (!WIFEXITED(child.Status)) {
                lane.Faults.push_back(where + "the game died of signal " + std::to_string(WTERMSIG(child.Status)));
                break;
            }
            ++lane.EndedAlone;
        } else if (child.Events == 0) {
            ++lane.Starting;
        }

        const SaveFolder found = Inspect(saves, child.Pid);
        if (!found.Error.empty()) lane.Faults.push_back(where + "a save file is torn: " + found.Error);
        if (!found.Profile.has_value()) lane.Faults.push_back(where + "the profile is gone");
        if (!found.KeptAside.empty()) lane.Faults.push_back(where + "a save was kept aside: " + found.KeptAside[0]);
        // A start sweeps before it saves anything: a child killed before its first save (slow to start on a busy
        // machine) may not have swept yet, and the next one that saves must have.
        if (SWEEPS_TEMPORARY_FILES && !found.Stale.empty() && (child.Events > 0 || !child.Killed)) {
            lane.Faults.push_back(where + "a temporary file of an earlier process is left: " + found.Stale[0]);
        }
        if (!lane.Faults.empty()) break;
        if (found.Profile->IsPlaying) {
            const int expected = continueRun ? runCharacter : character;
            if (!found.Run.has_value() || found.Run->Character != expected) {
                lane.Faults.push_back(where + "the profile says a run is playing, but the run file holds " +
                                      (found.Run.has_value()
                                           ? "the run of character " + std::to_string(found.Run->Character)
                                           : std::string("nothing")) +
                                      ", not the run of character " + std::to_string(expected));
                break;
            }
            ++(continueRun ? lane.Continued : lane.NewRuns);
            runCharacter = expected;
        }
        playing = found.Profile->IsPlaying;
    }
    return lane;
}

// Regression: a run's start saved the profile (now playing) before the run, so a kill between the two left the
// profile continuing the run before it, which had ended.
TEST(SaveKillTest, KilledWhileSavingTheGameKeepsWholeSavesAndTheRunTheProfileMeans) {
    const fs::path root = fs::temp_directory_path() / ("vexalo-kill-" + std::to_string(::getpid()));
    const int kills = KillCount();
    // Two folders killed side by side, one child each at a time; the second paces its saves as the window does.
    std::vector<Lane> lanes(2);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < lanes.size(); ++i) {
        const int share = kills / 2 + (i == 0 ? kills % 2 : 0);
        threads.emplace_back([&, i, share] {
            lanes[i] = KillOver(root / std::to_string(i), share, KillSeed() + static_cast<unsigned>(i), i == 1);
        });
    }
    for (std::thread& thread : threads) thread.join();

    Lane total;
    for (const Lane& lane : lanes) {
        total.Kills += lane.Kills;
        total.NewRuns += lane.NewRuns;
        total.Continued += lane.Continued;
        total.EndedAlone += lane.EndedAlone;
        total.Starting += lane.Starting;
        for (const std::string& fault : lane.Faults) ADD_FAILURE() << fault;
    }
    std::cout << total.Kills << " kills: " << total.NewRuns << " new runs and " << total.Continued
              << " continued runs on disk, " << total.EndedAlone << " sessions ended before their kill, "
              << total.Starting << " killed before their first save\n";
    EXPECT_GT(total.NewRuns, 0) << "no run was ever started and saved";
    EXPECT_GT(total.Continued, 0) << "no saved run was ever continued";
    EXPECT_LT(total.EndedAlone, kills / 2) << "most sessions are killed, not played out";
    if (!HasFailure()) fs::remove_all(root);
}

}  // namespace
