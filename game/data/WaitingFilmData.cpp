#include "game/data/WaitingFilmData.h"

#include <algorithm>
#include <memory>
#include <utility>

#include <fmt/format.h>

#include "engine/Log.h"
#include "engine/Saturating.h"
#include "game/data/Const.h"
#include "game/data/GameData.h"
#include "game/data/RecordLimits.h"
#include "game/film/FilmManager.h"
#include "game/progression/SkillManager.h"
#include "game/run/ConfirmWindowManager.h"
#include "game/run/GameManager.h"
#include "game/run/GameUtility.h"
#include "game/run/RunJournal.h"
#include "game/script/GameEventManager.h"

namespace Vexalo::Data {

namespace {

// Takes the film out of the run's waiting list: the entry that is the film itself, else the first equal to it
// (a copy handed over by a page). False when the list holds neither.
bool RemoveWaiting(GameData& game, const WaitingFilmData& film) {
    if (!game.WaitingFilmDatas.has_value()) return false;
    auto& list = *game.WaitingFilmDatas;
    auto found = std::find_if(list.begin(), list.end(), [&](const WaitingFilmData& w) { return &w == &film; });
    if (found == list.end()) {
        found = std::find_if(list.begin(), list.end(), [&](const WaitingFilmData& w) { return w.SameRecord(film); });
    }
    if (found == list.end()) return false;
    list.erase(found);
    return true;
}

}  // namespace

bool WaitingFilmData::SameRecord(const WaitingFilmData& other) const {
    return Title == other.Title && Type == other.Type && RemainingDays == other.RemainingDays &&
           OriginalSubCount == other.OriginalSubCount && CurrentSubCount == other.CurrentSubCount &&
           GreenArrowNum == other.GreenArrowNum && RedArrowNumber == other.RedArrowNumber &&
           SubTextColor == other.SubTextColor;
}

void WaitingFilmData::Process(std::function<void()> onCompleted) {
    GameData* game = Manager::GameManager::Instance().CurrentGame();
    if (game == nullptr) {
        Engine::Log::Error("[WaitingFilmData] no run to upload a film in");
        return;
    }
    // Removing the film from the list may destroy this object, so the upload keeps its own copy from here on.
    const auto film = std::make_shared<const WaitingFilmData>(*this);
    if (!RemoveWaiting(*game, *this)) {
        // Uploading a film that no longer waits would give its subscribers twice.
        Engine::Log::Error(fmt::format("[WaitingFilmData] {0} is not waiting to be uploaded", film->Title));
        return;
    }
    game->UploadDaysAgo = 0;

    if (!game->UploadedFilmDatas.has_value()) game->UploadedFilmDatas.emplace();
    UploadedFilmData uploaded;
    uploaded.SubCount = film->CurrentSubCount;
    uploaded.Title = film->Title;
    uploaded.Type = film->Type;
    game->UploadedFilmDatas->push_back(std::move(uploaded));
    auto& skills = Manager::SkillManager::Instance();
    int& subCount = game->UploadedFilmDatas->back().SubCount;
    skills.Active(Manager::SkillManager::MULTIPLY_SUB_COUNT, Manager::SkillManager::CalculateType::MutMultiply,
                  subCount, false);
    skills.Active(Manager::SkillManager::ADD_SUB_COUNT_WHEN_UPLOAD, Manager::SkillManager::CalculateType::Add, subCount,
                  false);

    // The last stage: the subscribers arrive once the player has confirmed the result.
    auto onConfirmed = [onCompleted = std::move(onCompleted)] {
        if (onCompleted) onCompleted();
        GameData* current = Manager::GameManager::Instance().CurrentGame();
        if (current == nullptr || !current->UploadedFilmDatas.has_value() || current->UploadedFilmDatas->empty()) {
            return;
        }
        const UploadedFilmData& last = current->UploadedFilmDatas->back();
        RunJournal::As(RunJournal::Upload(last.Type, last.Title),
                       [&] { current->SetSubs(Engine::Saturating::Add(current->Subs(), last.SubCount)); });
        GameUtility::SaveGame();
    };
    // The result message, once the upload's events are over.
    auto showResult = [film, onConfirmed = std::move(onConfirmed)]() mutable {
        GameData* current = Manager::GameManager::Instance().CurrentGame();
        const int gained =
            current != nullptr && current->UploadedFilmDatas.has_value() && !current->UploadedFilmDatas->empty()
                ? current->UploadedFilmDatas->back().SubCount
                : 0;
        Manager::ConfirmWindowManager::Instance().ShowCommonMessage(
            fmt::format("上傳 {0}\n增加了 <color=#7394fd>{1}</color> 訂閱", film->Title, gained),
            Const::Instance().GetConstString("CONFIRM_TITLE_UPLOAD"), std::move(onConfirmed));
    };
    // The upload's events come between its skills and its message: any film's (group 0), then this type's.
    skills.ActiveOnFilmUploadedEventSkill([type = Type, showResult = std::move(showResult)]() mutable {
        std::make_shared<Manager::GameEventManager>()->RiseGameEvent(
            Manager::GameEventManager::TriggerType::OnFilmUploaded, {0, Manager::FilmManager::ConvertFilmType(type)},
            std::move(showResult));
    });

    GameUtility::SaveGame();
    Manager::GameManager::Instance().UpdateAllGameRelatedUI();
    Manager::FilmManager::Instance().UpdateFilmObjects();
}

const OstrelGameCore::Static::RecordMembers<WaitingFilmData>& WaitingFilmData::Members() {
    static const auto members =
        OstrelGameCore::Static::RecordMembers<WaitingFilmData>()
            .Field("Title", &WaitingFilmData::Title)
            .Field("Type", &WaitingFilmData::Type)
            .Field("RemainingDays", &WaitingFilmData::RemainingDays, -RecordLimits::DAYS, RecordLimits::DAYS)
            .Field("OriginalSubCount", &WaitingFilmData::OriginalSubCount, -RecordLimits::AMOUNT, RecordLimits::AMOUNT)
            .Field("CurrentSubCount", &WaitingFilmData::CurrentSubCount, -RecordLimits::AMOUNT, RecordLimits::AMOUNT)
            .Field("GreenArrowNum", &WaitingFilmData::GreenArrowNum)
            .Field("RedArrowNumber", &WaitingFilmData::RedArrowNumber)
            .Field("SubTextColor", &WaitingFilmData::SubTextColor);
    return members;
}

}  // namespace Vexalo::Data
