// Writing and reading a profile-sized record in the saved form, through the save-file store.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/GameDataManager.h"
#include "core/JsonSerializer.h"
#include "core/OrderedMap.h"
#include "core/RecordMembers.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/ProcessState.h"

namespace {

using OstrelGameCore::Static::GameDataManager;
using OstrelGameCore::Static::JsonSerializer;
using OstrelGameCore::Static::OrderedMap;
using OstrelGameCore::Static::RecordMembers;

// One character's lasting progress, shaped like the game's.
struct BenchCharacter {
    int Favorability = 0;
    std::string Name;
    std::string NickName;
    int Level = 1;
    std::vector<std::string> Skills;
    OrderedMap<std::string, bool> StoryIDToOpenState;
    bool Locked = false;
    // Stays -1 until MakeProfile gives the character its index.
    int SourceID = -1;

    // Members registers this pair as a Property, so the record is read and written through the
    // accessors here, while the other members go by direct pointer.
    int GetFavorability() const { return Favorability; }
    void SetFavorability(int v) { Favorability = v; }

    // The table is built on the first call and shared by every later one, as a function-local
    // static. It ties each saved name to a member, so a field added to the struct also needs an
    // entry here to be part of the record.
    static const RecordMembers<BenchCharacter>& Members() {
        static const auto members =
            RecordMembers<BenchCharacter>()
                .Property("Favorability", &BenchCharacter::GetFavorability, &BenchCharacter::SetFavorability)
                .Field("Name", &BenchCharacter::Name)
                .Field("NickName", &BenchCharacter::NickName)
                .Field("Level", &BenchCharacter::Level)
                .Field("Skills", &BenchCharacter::Skills)
                .Field("StoryIDToOpenState", &BenchCharacter::StoryIDToOpenState)
                .Field("Locked", &BenchCharacter::Locked)
                .Field("SourceID", &BenchCharacter::SourceID);
        return members;
    }
};

// A profile: a handful of characters, talent skills, milestones and room settings.
struct BenchProfile {
    // The load benchmark asks for BenchProfile.txt, which is what FileNameOf makes of this name:
    // no dot, plus sign or brackets to strip, then .txt added. Rename one and the other must
    // follow.
    static constexpr const char* TYPE_NAME = "BenchProfile";
    std::string UID = "3f2b8c1e-6a4d-4e2f-9b7a-1c5d8e9f0a21";
    // The three optional lists start with no value at all, which differs from an empty list;
    // MakeProfile gives each one a value before filling it.
    std::optional<std::vector<BenchCharacter>> CharacterDatas;
    std::optional<std::vector<std::string>> TalentSkills;
    std::optional<std::vector<std::string>> LernedTalentSkills;
    int TalentPoint = 1250;
    std::vector<std::string> AchievedMilestoneUIDs;
    std::string ArrageA = "盆栽";
    std::string Wall = "星空壁紙";
    bool IsPlaying = true;
    bool ShowTutorial = false;
    std::string ChannelName = "第一個頻道<新>";

    static const RecordMembers<BenchProfile>& Members() {
        static const auto members = RecordMembers<BenchProfile>()
                                        .Field("UID", &BenchProfile::UID)
                                        .Field("CharacterDatas", &BenchProfile::CharacterDatas)
                                        .Field("TalentSkills", &BenchProfile::TalentSkills)
                                        .Field("LernedTalentSkills", &BenchProfile::LernedTalentSkills)
                                        .Field("TalentPoint", &BenchProfile::TalentPoint)
                                        .Field("AchievedMilestoneUIDs", &BenchProfile::AchievedMilestoneUIDs)
                                        .Field("ArrageA", &BenchProfile::ArrageA)
                                        .Field("Wall", &BenchProfile::Wall)
                                        .Field("IsPlaying", &BenchProfile::IsPlaying)
                                        .Field("ShowTutorial", &BenchProfile::ShowTutorial)
                                        .Field("ChannelName", &BenchProfile::ChannelName);
        return members;
    }
};

// Builds the same content on every call, so runs can be compared: 8 characters with 5 skills and 6
// story states each, 30 talents in each of two lists, and 60 milestones.
BenchProfile MakeProfile() {
    BenchProfile p;
    // The optional must hold a vector before the loop pushes through the arrow, which is undefined
    // on an empty optional.
    p.CharacterDatas.emplace();
    for (int c = 0; c < 8; ++c) {
        BenchCharacter ch;
        ch.Name = "角色" + std::to_string(c);
        ch.NickName = "小名" + std::to_string(c);
        ch.Level = 3;
        ch.SourceID = c;
        for (int s = 0; s < 5; ++s) ch.Skills.push_back("Skill_" + std::to_string(c) + "_" + std::to_string(s));
        // Keys step by a hundred per character, so they never collide, and only the first two are
        // open: character 3 gets 300 to 305, with 300 and 301 true.
        for (int s = 0; s < 6; ++s) ch.StoryIDToOpenState[std::to_string(c * 100 + s)] = s < 2;
        p.CharacterDatas->push_back(std::move(ch));
    }
    p.TalentSkills.emplace();
    p.LernedTalentSkills.emplace();
    for (int t = 0; t < 30; ++t) {
        p.TalentSkills->push_back("Talent_" + std::to_string(t));
        p.LernedTalentSkills->push_back("Talent_" + std::to_string(t) + "_Lv1");
    }
    for (int m = 0; m < 60; ++m) p.AchievedMilestoneUIDs.push_back("milestone-" + std::to_string(m));
    return p;
}

void BM_ProfileToText(benchmark::State& state) {
    BenchProfile profile = MakeProfile();
    for (auto _ : state) benchmark::DoNotOptimize(JsonSerializer::ToText(profile));
    // Serialises once more after the loop, outside the timing, to show the size of the text beside
    // the result.
    state.SetLabel(std::to_string(JsonSerializer::ToText(profile)->size()) + " bytes");
}
BENCHMARK(BM_ProfileToText);

void BM_ProfileFromText(benchmark::State& state) {
    // The text is made once before timing, so the loop measures parsing alone.
    std::string text = *JsonSerializer::ToText(MakeProfile());
    for (auto _ : state) {
        // A new record for each pass keeps lists filled by the previous read from being reused;
        // making and destroying it is part of the measured time.
        BenchProfile read;
        benchmark::DoNotOptimize(JsonSerializer::FromText(text, read));
    }
}
BENCHMARK(BM_ProfileFromText);

// The whole save and load through files, as the game does at every new day.
void BM_ProfileSaveAndLoadFile(benchmark::State& state) {
    auto dir = std::filesystem::temp_directory_path() / "vexalo-bench-save";
    // Must come before the loop, because GetDefaultDataPath builds its answer from this path on
    // every call; it keeps the saves inside the folder removed at the end.
    Engine::Application::SetPersistentDataPath(dir);
    Engine::Log::SetEcho(false);
    BenchProfile profile = MakeProfile();
    for (auto _ : state) {
        // The same bytes are saved on every pass, yet each pass still writes the file:
        // WriteSaveFile remembers its last write only when KeepUnchangedSaves is on, and this
        // benchmark does not turn it on. Copying the profile into the vector is timed too.
        GameDataManager::SaveData(std::vector<BenchProfile>{profile}, GameDataManager::GetDefaultDataPath() + "NEW/");
        benchmark::DoNotOptimize(GameDataManager::LoadJsonData<BenchProfile>(GameDataManager::GetDefaultDataPath() +
                                                                             "NEW/BenchProfile.txt"));
    }
    Engine::Log::SetEcho(true);
    Engine::ProcessState::TearDown();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ProfileSaveAndLoadFile);

}  // namespace
