#include "game/progression/PartTimeManager.h"

#include <fmt/format.h>

#include "core/GameDataManager.h"
#include "core/SavedValue.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Saturating.h"
#include "game/data/CharacterData.h"
#include "game/data/GameData.h"
#include "game/progression/SkillManager.h"
#include "game/run/GameManager.h"
#include "game/run/RunJournal.h"
#include "game/ui/PartTimeUIpage.h"

namespace Vexalo::Manager {

using OstrelGameCore::Static::GameDataManager;
using Trigger = GameEventManager::TriggerType;

namespace {

// The run in progress, without making a run manager outside a game; null when none.
Data::GameData* CurrentRun() {
    const GameManager* gameManager = GameManager::Existing();
    return gameManager != nullptr ? gameManager->CurrentGame() : nullptr;
}

// Sum of a row's three weights.
int TotalWeight(const Data::PartTimeData& data) { return data.FailWeight + data.BigSuccessWeight + data.NormalWeight; }

}  // namespace

PartTimeManager& PartTimeManager::Instance() { return Engine::Singleton<PartTimeManager>::Instance(); }

PartTimeManager::PartTimeManager() {
    GameDataManager::LoadGameData<Data::PartTimeData>(TABLE_NAME);
    m_eventManager = std::make_shared<GameEventManager>();
}

std::shared_ptr<Data::PartTimeData> PartTimeManager::CurrentCharacterData() const {
    if (CurrentRun() == nullptr) return nullptr;
    const Data::CharacterData* character = GameManager::Instance().CurrentCharacter();
    if (character == nullptr) return nullptr;
    std::shared_ptr<Data::PartTimeData> row = GameDataManager::GetGameData<Data::PartTimeData>(character->SourceID);
    if (row == nullptr) {
        Engine::Log::Error(
            fmt::format("[PartTimeManager] The part-time table has no row for character {0}", character->SourceID));
    }
    return row;
}

UI::PartTimeUIpage* PartTimeManager::Page() { return GetPage<UI::PartTimeUIpage>(); }

int PartTimeManager::GetSuccessChance() const {
    const std::shared_ptr<Data::PartTimeData> data = CurrentCharacterData();
    if (data == nullptr) return 0;
    const int total = TotalWeight(*data);
    if (total == 0) {
        // A row of no weights is a content fault; the shown chance must still be a number.
        Engine::Log::Error(fmt::format("[PartTimeManager] The part-time row of character {0} has no weight", data->ID));
        return 0;
    }
    // Single precision throughout, as the figure has always been shown.
    const float chance =
        static_cast<float>(data->BigSuccessWeight + data->NormalWeight) / static_cast<float>(total) * 100.0f;
    return static_cast<int>(OstrelGameCore::Static::SavedValue::RoundHalfToEven(static_cast<double>(chance)));
}

int PartTimeManager::GetPredictMoney() const {
    const std::shared_ptr<Data::PartTimeData> data = CurrentCharacterData();
    if (data == nullptr) return 0;
    // The shown pay carries the pay talents, so what the player reads is what a normal shift brings.
    int money = data->NormalGainMoney;
    SkillManager::Instance().Active(SkillManager::ADD_PART_TIME_MONEY, SkillManager::CalculateType::Add, money);
    return money;
}

void PartTimeManager::StartPartTime() {
    if (UI::PartTimeUIpage* page = Page()) {
        page->EnablePage(this, true);
    } else {
        Engine::Log::Error("[PartTimeManager] no PartTimeUIpage in the scene to show");
    }
}

void PartTimeManager::CloseUI() {
    if (UI::PartTimeUIpage* page = Page()) page->EnablePage(this, false);
}

void PartTimeManager::DoPartTime() {
    const Data::GameData* game = CurrentRun();
    if (game == nullptr || game->FilmQuota() <= 0) return;
    m_currentData = CurrentCharacterData();
    if (m_currentData == nullptr) return;
    if (UI::PartTimeUIpage* page = Page()) {
        page->PlayVFX([] { Instance().OnVFXPlayed(); });
    } else {
        // Without the page there is no effect to wait for; the job is still done.
        OnVFXPlayed();
    }
}

void PartTimeManager::OnVFXPlayed() {
    if (m_currentData == nullptr) return;
    const int total = TotalWeight(*m_currentData);
    const int r = Engine::Random::Range(0, total);
    // A draw of 0 is a big success whatever its weight, so the big outcome takes one draw more than its weight
    // and the normal one a draw less.
    if (r - m_currentData->BigSuccessWeight <= 0) {
        DoBigSuccess();
    } else if (r - m_currentData->BigSuccessWeight - m_currentData->FailWeight <= 0) {
        DoFail();
    } else {
        DoNormal();
    }
}

void PartTimeManager::DoBigSuccess() {
    if (m_currentData != nullptr) Pay(m_currentData->BigGainMoney, Trigger::OnPartTimeBigSuccess);
}

void PartTimeManager::DoNormal() {
    if (m_currentData != nullptr) Pay(m_currentData->NormalGainMoney, Trigger::OnPartTimeNormal);
}

void PartTimeManager::DoFail() {
    if (m_currentData != nullptr) Pay(m_currentData->FailMoney, Trigger::OnPattTimeFail);
}

void PartTimeManager::Pay(int amount, Trigger outcome) {
    Data::GameData* game = CurrentRun();
    if (game == nullptr) return;
    // The pay talents fold into every outcome's amount, a loss included.
    SkillManager::Instance().Active(SkillManager::ADD_PART_TIME_MONEY, SkillManager::CalculateType::Add, amount);
    // The run changes before any event runs, so the events and their conditions see the job's result.
    game->SetFilmQuota(game->FilmQuota() - 1);
    RunJournal::As(RunJournal::Of("partTime", std::to_string(m_currentData->ID)),
                   [&] { game->SetMoney(Engine::Saturating::Add(game->Money(), amount)); });
    m_lastGainMoney = amount;
    Engine::Log::Info(fmt::format("[PartTimeManager] part-time job paid {0}", amount));

    const std::vector<int> groups = {ALL_CHARACTERS_GROUP, m_currentData->ID};
    m_eventManager->RiseGameEvent(Trigger::OnPartTimeDone, groups, [this, groups, outcome] {
        m_eventManager->RiseGameEvent(outcome, groups, [this] { OnEventDone(); });
    });
}

void PartTimeManager::OnEventDone() {
    const Data::GameData* game = CurrentRun();
    UI::PartTimeUIpage* page = Page();
    if (page == nullptr) return;
    page->EnablePage(this, game != nullptr && game->FilmQuota() > 0);
}

}  // namespace Vexalo::Manager
