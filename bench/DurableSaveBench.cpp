// One durable save of the profile, as the game makes it at every day change, against its floor: the same bytes
// written with open, write, fsync, rename and an fsync of the folder, and nothing else.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "core/GameDataManager.h"
#include "core/JsonSerializer.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/ProcessState.h"
#include "game/data/PlayerData.h"

namespace {

using OstrelGameCore::Static::GameDataManager;
using OstrelGameCore::Static::JsonSerializer;

// A profile a few runs in: four characters with their skills and stories, some talents and milestones.
const char* const PROFILE = R"({"UID":"c086dde9-0444-4a03-ad18-98241036eec9","CharacterDatas":[
{"Favorability":120,"Name":"小雪","NickName":"冷靜的遊戲實況主","Level":2,"Skills":["冷靜分析","冷靜分析Ⅱ"],
 "StoryIDToOpenState":{"101":true,"102":true,"103":false},"Locked":false,"SourceID":1},
{"Favorability":40,"Name":"阿哲","NickName":"熱血的美食家","Level":1,"Skills":["大胃王"],
 "StoryIDToOpenState":{"201":true,"202":false,"203":false},"Locked":false,"SourceID":2},
{"Favorability":0,"Name":"米娜","NickName":"元氣滿滿的生活分享家","Level":1,"Skills":["元氣滿滿"],
 "StoryIDToOpenState":{"301":true,"302":false,"303":false},"Locked":false,"SourceID":3},
{"Favorability":0,"Name":"教授","NickName":"神秘的知識型頻道主","Level":1,"Skills":["博學多聞"],
 "StoryIDToOpenState":{"401":true,"402":false,"403":false},"Locked":true,"SourceID":4}],
"TalentSkills":["Talent_1","Talent_2","Talent_5"],"LernedTalentSkills":["Talent_1_Lv1","Talent_2_Lv1"],
"TalentPoint":85,"AchievedMilestoneUIDs":["1","2","3","7","11"],"IsPlaying":true,"ShowTutorial":false})";

// A folder left by an interrupted run is reused without error. Each benchmark passes its own name,
// so one's clean-up cannot remove the other's files.
std::filesystem::path BenchFolder(const char* name) {
    auto dir = std::filesystem::temp_directory_path() / name;
    std::filesystem::create_directories(dir);
    return dir;
}

// Only the loop is timed; reading the profile and choosing the folder come before it.
// Session::Boot is not called, so its switch to the unsynced file system is not made here.
void BM_DurableSave_Game(benchmark::State& state) {
    const auto dir = BenchFolder("vexalo-bench-durable");
    Engine::Application::SetPersistentDataPath(dir);
    // Echoed log lines would add console output to the measured time; the echo is turned on again
    // after the loop.
    Engine::Log::SetEcho(false);
    Vexalo::Data::PlayerData profile;
    // After SkipWithError the loop body does not run, but the lines after the loop still do, so
    // the clean-up happens either way.
    if (!JsonSerializer::FromText(PROFILE, profile)) state.SkipWithError("the profile does not read");
    const std::string folder = GameDataManager::GetDefaultDataPath() + "NEW/";
    // DoNotOptimize keeps the call's result in use, so the compiler cannot drop it as unneeded.
    for (auto _ : state) benchmark::DoNotOptimize(GameDataManager::SaveData(profile, folder));
    state.SetLabel(std::to_string(JsonSerializer::ToText(profile)->size()) + " bytes");
    Engine::Log::SetEcho(true);
    Engine::ProcessState::TearDown();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_DurableSave_Game);

// Each round writes a temporary file, syncs it, renames it over the real one and syncs the folder.
// A crash at any step then leaves either the old file or the whole new one under the real name.
void BM_DurableSave_Floor(benchmark::State& state) {
    const auto dir = BenchFolder("vexalo-bench-durable-floor");
    Vexalo::Data::PlayerData profile;
    JsonSerializer::FromText(PROFILE, profile);
    // Serialised once, outside the loop, so the floor holds file work only, whereas the game's
    // save is handed the profile object each round.
    const std::string bytes = *JsonSerializer::ToText(profile);
    const std::string file = (dir / "PlayerData.txt").string();
    const std::string temporary = file + ".tmp";
    for (auto _ : state) {
        // O_TRUNC empties a temporary file left behind by an interrupted run, so old bytes cannot
        // trail the new ones.
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        // The order matters: nothing is written when the open failed, and nothing is synced after
        // a short write, which counts as a failure too.
        if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) ||
            ::fsync(fd) != 0) {
            state.SkipWithError("the floor cannot write");
            break;
        }
        ::close(fd);
        // Comes after the file's fsync, or the real name could point at data not yet on the disk.
        std::rename(temporary.c_str(), file.c_str());
        // The rename changes the folder, not the file, so the folder needs a descriptor and an
        // fsync of its own to make the new name durable.
        const int folder = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ::fsync(folder);
        ::close(folder);
    }
    state.SetLabel(std::to_string(bytes.size()) + " bytes");
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_DurableSave_Floor);

}  // namespace
