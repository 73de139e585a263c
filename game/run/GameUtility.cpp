#include "game/run/GameUtility.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <set>

#include <fmt/format.h>

#include "core/GameDataManager.h"
#include "core/GameResourcesManager.h"
#include "core/GeneralCoroutineRunner.h"
#include "core/JsonSerializer.h"
#include "core/SaveBatch.h"
#include "core/SavedValue.h"
#include "engine/Application.h"
#include "engine/AtomicFile.h"
#include "engine/ColorUtility.h"
#include "engine/Log.h"
#include "engine/ProcessState.h"
#include "engine/Random.h"
#include "engine/TextAsset.h"
#include "engine/Time.h"
#include "game/data/Const.h"
#include "game/data/GameProperties.h"
#include "game/data/PlayerManager.h"
#include "game/progression/SkillManager.h"
#include "game/run/ConfirmWindowManager.h"
#include "game/run/DailyChallenge.h"
#include "game/run/GameManager.h"
#include "game/run/SavePacer.h"

namespace Vexalo {

namespace {

// The closing texts of a run, read on first use and dropped with the process state.
struct EndInfoTable {
    // The rows in table order; empty when the text is missing or cannot be read.
    std::vector<Data::EndInfoData> m_endInfoData;
    // Reads the built-in text once.
    EndInfoTable();
};

EndInfoTable::EndInfoTable() {
    const std::shared_ptr<Engine::TextAsset> text =
        OstrelGameCore::Static::GameResourcesManager::LoadResource<Engine::TextAsset>(GameUtility::END_INFO_RESOURCE);
    if (text == nullptr) {
        Engine::Log::Error("[GameUtility] The closing texts \"EndInfoData\" are missing; runs end without one");
        return;
    }
    std::string error;
    if (!OstrelGameCore::Static::JsonSerializer::LoadContent(text->GetText(), m_endInfoData,
                                                             GameUtility::END_INFO_RESOURCE, &error)) {
        Engine::Log::Error(fmt::format("[GameUtility] Can't read the closing texts: {0}", error));
        m_endInfoData.clear();
    }
}

// The tuning asset, the same cached one the run manager holds; its defaults when it cannot be loaded (the
// resource cache has warned).
const Data::GameProperties& Properties() {
    static const Data::GameProperties defaults(Data::GameProperties::RESOURCE_NAME);
    const std::shared_ptr<Data::GameProperties> properties =
        OstrelGameCore::Static::GameResourcesManager::LoadResource<Data::GameProperties>(
            Data::GameProperties::RESOURCE_NAME);
    // The cache keeps the asset for the process, so the reference outlives this call.
    return properties != nullptr ? *properties : defaults;
}

// The run in progress, or null; the run manager is not made just to ask.
const Data::GameData* CurrentGame() {
    const Manager::GameManager* gameManager = Manager::GameManager::Existing();
    return gameManager != nullptr ? gameManager->CurrentGame() : nullptr;
}

// A float truncated toward zero into an int, stopping at the ends of the range.
int TruncateToInt(float value) {
    if (std::isnan(value)) {
        return 0;
    }
    const double truncated = std::trunc(static_cast<double>(value));
    return static_cast<int>(std::clamp(truncated, static_cast<double>(std::numeric_limits<int>::min()),
                                       static_cast<double>(std::numeric_limits<int>::max())));
}

bool Lists(const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

// What saving and loading found that the next save or the game's pages act on.
struct SaveHealth {
    // Why the last load of a save gave nothing.
    OstrelGameCore::Static::SaveReadProblem lastLoadProblem = OstrelGameCore::Static::SaveReadProblem::None;
    // The save files whose last write failed.
    std::set<std::string> failed;
    // Whether the player has been told of the failures since the last time every file was written.
    bool told = false;
};

SaveHealth& Health() { return Engine::Singleton<SaveHealth>::Instance(); }

// Whether the run file holds the run the profile means. A new run is only in memory until its first write;
// meanwhile the file holds the run before it, which has ended, and a profile saved as playing then would
// continue that one after a crash or a failed write.
struct RunFileState {
    // False from the making of a new run until it is written.
    bool holdsCurrentRun = true;
    // The profile was last written as not playing while a run was, so it is written again with the run.
    bool profileHeldBack = false;
};

RunFileState& RunFile() { return Engine::Singleton<RunFileState>::Instance(); }

}  // namespace

void GameUtility::SaveGame() {
    if (SavePacer::Defer(SavePacer::Save::Run)) return;
    if (const Data::GameData* game = CurrentGame()) {
        SaveGame(*game);
    }
}

bool GameUtility::SaveGame(const Data::GameData& game) {
    SavePacer::Wrote();
    if (!OstrelGameCore::Static::GameDataManager::SaveData(game, GetNewSavePath())) return false;
    DailyChallenge::Saved(game);
    const Data::GameData* current = CurrentGame();
    if (current == nullptr || current == &game) {
        RunFile().holdsCurrentRun = true;
        if (RunFile().profileHeldBack) SavePlayer();
    }
    return true;
}

void GameUtility::SavePlayer() {
    if (SavePacer::Defer(SavePacer::Save::Profile)) return;
    const Data::PlayerData* player = Manager::PlayerManager::Instance().Player();
    if (player == nullptr) return;
    SavePacer::Wrote();
    if (player->IsPlaying && !RunFile().holdsCurrentRun) {
        Data::PlayerData notPlaying = *player;
        notPlaying.IsPlaying = false;
        if (OstrelGameCore::Static::GameDataManager::SaveData(notPlaying, GetNewSavePath())) {
            RunFile().profileHeldBack = true;
        }
        return;
    }
    if (OstrelGameCore::Static::GameDataManager::SaveData(*player, GetNewSavePath())) {
        RunFile().profileHeldBack = false;
    }
}

void GameUtility::NewRunMade() { RunFile().holdsCurrentRun = false; }

void GameUtility::SaveAll() {
    OstrelGameCore::Static::SaveBatch together;
    SaveGame();
    SavePlayer();
}

std::unique_ptr<Data::GameData> GameUtility::LoadSavedGame() {
    if (!RunFile().holdsCurrentRun) {
        Engine::Log::Warning("[GameUtility] the new run was never saved; the run file holds an older one, not read");
        return nullptr;
    }
    return LoadSaved<Data::GameData>();
}

std::unique_ptr<Data::PlayerData> GameUtility::LoadSavedPlayer() { return LoadSaved<Data::PlayerData>(); }

OstrelGameCore::Static::SaveReadProblem GameUtility::LastLoadProblem() { return Health().lastLoadProblem; }

template <class T>
std::unique_ptr<T> GameUtility::LoadSaved() {
    using OstrelGameCore::Static::SaveReadProblem;
    // A save still waiting for its frame is written first, so what is read is what was last saved.
    SavePacer::Flush();
    const std::string path = GetNewSaveFilePath<T>();
    SaveReadProblem problem = SaveReadProblem::None;
    std::unique_ptr<T> record = OstrelGameCore::Static::GameDataManager::LoadJsonData<T>(path, &problem);
    Health().lastLoadProblem = problem;
    // A missing file means nothing was saved. What is there and is not a record of T (or not a file at all,
    // which every later save would fail on) goes aside; the reason is logged already.
    if (problem == SaveReadProblem::Malformed || problem == SaveReadProblem::NotAFile) {
        KeepUnreadableAside(path);
    } else if (problem == SaveReadProblem::CannotRead) {
        Engine::Log::Error(fmt::format("[GameUtility] {0} cannot be read now; it is left as it is", path));
    }
    return record;
}

void GameUtility::PrepareSaveFolder() {
    Engine::AtomicFile::RemoveStaleTemporaries(GetNewSavePath());
    // The settings are written the same way beside the data folder.
    Engine::AtomicFile::RemoveStaleTemporaries(Engine::Application::PersistentDataPath());
    OstrelGameCore::Static::GameDataManager::SetSaveObserver(&GameUtility::OnSaveWritten);
}

void GameUtility::SavesReplaced() {
    RunFile() = RunFileState{};
    Health().failed.clear();
    Health().told = false;
}

void GameUtility::OnSaveWritten(const std::string& file, const std::string& error) {
    SaveHealth& health = Health();
    if (!error.empty()) {
        health.failed.insert(file);
        if (!health.told) {
            health.told = true;
            const Data::Const& texts = Data::Const::Instance();
            Manager::ConfirmWindowManager::Instance().ShowCommonMessage(
                texts.GetConstString("SAVE_FAILED_MSG"), texts.GetConstString("CONFIRM_TITLE_ERROR"), nullptr);
        }
        return;
    }
    health.failed.erase(file);
    // Whatever failed before is still held in memory whole; it goes to disk now that writing works again.
    if (health.failed.erase(GetNewSaveFilePath<Data::GameData>()) > 0) SaveGame();
    if (health.failed.erase(GetNewSaveFilePath<Data::PlayerData>()) > 0) SavePlayer();
    if (health.failed.empty()) health.told = false;
}

void GameUtility::KeepUnreadableAside(const std::string& path) {
    const std::filesystem::path aside = Engine::AtomicFile::KeepAside(path);
    if (aside.empty()) {
        Engine::Log::Error(
            fmt::format("[GameUtility] {0} cannot be read or kept aside; the next save replaces it", path));
        return;
    }
    Engine::Log::Error(fmt::format("[GameUtility] {0} cannot be read; kept as {1}, going on as if nothing was saved",
                                   path, aside.string()));
}

void GameUtility::CheckConnection(std::function<void(bool)> onChecked) {
    Engine::Log::Info("CheckConnection");
    const Engine::NetworkReachability reachability = Engine::Application::InternetReachability();
    Engine::Log::Info(Engine::Application::ReachabilityName(reachability));
    if (onChecked) {
        onChecked(reachability != Engine::NetworkReachability::NotReachable);
    }
}

int GameUtility::GetFilmingCostDays(int budget) {
    int days = Properties().minFilmingCostDays;
    if (budget > 1000) {
        for (int k = 0; k < 6; ++k) {
            if (static_cast<float>(3000 << k) < static_cast<float>(budget)) {
                ++days;
            }
        }
    }
    Manager::SkillManager::Instance().Active(Manager::SkillManager::DECREASE_FILM_DAY,
                                             Manager::SkillManager::CalculateType::Decrease, days);
    return days < 1 ? 0 : days;
}

int GameUtility::GetFilmOriginalSubscribe(int budget) {
    const int perSubscriber = Properties().getSubscribePerMoney;
    if (perSubscriber <= 0) {
        Engine::Log::Error(fmt::format(
            "[GameUtility] The tuning's getSubscribePerMoney is {0}; a film is worth no subscribers", perSubscriber));
        return 0;
    }
    return budget / perSubscriber;
}

int GameUtility::GetCurrentSubCount(const Data::WaitingFilmData& waitingFilmData,
                                    const Data::BreakingNewsData& breakingNewsData) {
    const float multiply = Engine::Random::Range(breakingNewsData.Multiply_Min, breakingNewsData.Multiply_Max);
    return TruncateToInt(multiply * static_cast<float>(waitingFilmData.OriginalSubCount));
}

int GameUtility::GetSubPayMoney() {
    const Data::GameData* game = CurrentGame();
    return game != nullptr ? GetSubPayMoney(game->Subs()) : 0;
}

int GameUtility::GetSubPayMoney(int subs) {
    const float s = static_cast<float>(subs);
    float pay = 0.0f;
    if (subs <= 10000) {
        pay = s * 0.5f;
    } else if (subs <= 100000) {
        pay = 5000.0f + (s - 10000.0f) * 0.2f;
    } else {
        pay = (18000.0f + (s - 100000.0f) * 0.15f) + 5000.0f;
    }
    const double rounded = OstrelGameCore::Static::SavedValue::RoundHalfToEven(static_cast<double>(pay));
    return static_cast<int>(std::clamp(rounded, static_cast<double>(std::numeric_limits<int>::min()),
                                       static_cast<double>(std::numeric_limits<int>::max())));
}

std::string GameUtility::GetEndInfo(int subs) {
    const Manager::GameManager* gameManager = Manager::GameManager::Existing();
    const Data::CharacterData* character = gameManager != nullptr ? gameManager->CurrentCharacter() : nullptr;
    return character != nullptr ? GetEndInfo(subs, character->SourceID) : "";
}

std::string GameUtility::GetEndInfo(int subs, int characterID) {
    int best = -1;
    const Data::EndInfoData* chosen = nullptr;
    for (const Data::EndInfoData& row : EndInfoDatas()) {
        if (row.Character == characterID && row.RequireSubs >= best && row.RequireSubs < subs) {
            chosen = &row;
            best = row.RequireSubs;
        }
    }
    return chosen != nullptr ? chosen->Content : "";
}

const std::vector<Data::EndInfoData>& GameUtility::EndInfoDatas() {
    return Engine::Singleton<EndInfoTable>::Instance().m_endInfoData;
}

void GameUtility::RunNunber(float from, float to, float time, std::function<void(float)> onAdd,
                            std::function<void()> onDone) {
    const float each = (to - from) / (time / Engine::Time::DeltaTime());
    OstrelGameCore::Static::GeneralCoroutineRunner::Instance()->StartCoroutine(
        IENumberRunner(from, to, each, time, std::move(onAdd), std::move(onDone)));
}

Engine::Routine GameUtility::IENumberRunner(float current, float target, float each, float time,
                                            std::function<void(float)> onAdd, std::function<void()> onDone) {
    // Steps summed in single precision fall short of the target by a rounding residue even when every frame
    // kept its pace, which would show one less than the count's end; what is left within a ten-thousandth of
    // the whole count is that residue, not a slower frame.
    const float residue = std::fabs(target - current) * 1e-4f;
    // With no time to count in the step is not a number: the count is at its end at once.
    const bool immediate = !std::isfinite(each);
    for (;;) {
        current = immediate ? target : current + each;
        if (target <= current || target - current <= residue) {
            current = target;
        }
        if (onAdd) {
            onAdd(current);
        }
        const float frame = Engine::Time::DeltaTime();
        time -= frame;
        if (time <= 0.0f) {
            if (onDone) {
                onDone();
            }
            co_return;
        }
        co_await Engine::WaitForSeconds{frame};
    }
}

Engine::Color GameUtility::GetColor(const std::string& colorString) {
    Engine::Color color;
    if (!Engine::ColorUtility::TryParseHtmlString(colorString, color)) {
        return Engine::Color::Black();
    }
    return color;
}

bool GameUtility::IsHide(const Data::CharacterData& characterData) {
    if (Manager::PlayerManager::Instance().Player() == nullptr) {
        return true;
    }
    const Data::GameProperties& properties = Properties();
    return !Lists(properties.unlockedCharacterIDs, characterData.SourceID) &&
           !Lists(properties.lockedCharacterIDs, characterData.SourceID);
}

const std::vector<Engine::Ref<GameCommand::GameCommandBase>>* GameUtility::RollGameEventResult(
    const std::vector<GameEvent::GameEventBase::ResultData>& results) {
    if (results.empty()) return nullptr;
    int total = 0;
    for (const auto& result : results) total += result.weight;
    int draw = Engine::Random::Range(0, total + 1);
    for (const auto& result : results) {
        draw -= result.weight;
        if (draw <= 0) return &result.commands;
    }
    // Only negative weights can leave the draw above 0 after the last outcome.
    return nullptr;
}

}  // namespace Vexalo
