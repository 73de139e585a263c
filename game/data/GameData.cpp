/*
 * Keeps the run's values behind setters that clamp, store and then pass the change on. Day, money
 * and subscribers first report to the journal; after that the top bar is redrawn or, for
 * subscribers, the milestones are checked. The redraw and the checks happen only when this record
 * is the one the run manager holds as current, so another record can be filled without touching
 * the screen. GetStatusValue is the reading side for scripted content and also draws on the
 * profile and the manager's stage.
 */
#include "game/data/GameData.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/Barrier.h"
#include "engine/Log.h"
#include "game/data/PlayerManager.h"
#include "game/data/RecordLimits.h"
#include "game/run/GameManager.h"
#include "game/run/RunJournal.h"

namespace Vexalo::Data {

namespace {

constexpr int DAYS = RecordLimits::DAYS;
constexpr int AMOUNT = RecordLimits::AMOUNT;

}  // namespace

void GameData::SetDays(int value) {
    // The old day is kept for the journal, which is told only once the new day and the first
    // subscriber are in place.
    const int before = std::exchange(m_days, std::clamp(value, -DAYS, DAYS));
    if (m_subs <= 0) {
        // Straight into the field: a run being set up has no milestones to check yet.
        m_subs = 1;
    }
    RunJournal::DayChanged(*this, before);
    Refresh();
}

void GameData::SetTempAddCurrentStageEndDay(int value) {
    m_tempAddCurrentStageEndDay = std::clamp(value, 0, DAYS);
    // Dropping to 0 forgets the stage, so the next extra days are tied to the stage current at
    // that time. Raising 3 days to 5 keeps the stage the 3 were given in.
    if (m_tempAddCurrentStageEndDay == 0) {
        TempAddStageIndex = -1;
    } else if (TempAddStageIndex < 0) {
        // The days belong to the stage they were given in, even once the day has passed that stage's own day;
        // a record being loaded is not current and reads its stage from the file.
        const Manager::GameManager* manager = Manager::GameManager::Existing();
        if (manager != nullptr && manager->CurrentGame() == this) {
            TempAddStageIndex = manager->GetCurrentGameStageIndex();
        }
    }
    Refresh();
}

void GameData::SetMoney(int value) {
    // The exchange is done before the journal is called, so the journal receives the old amount
    // while the record already holds the new one.
    RunJournal::Changed(*this, "money", std::exchange(m_money, std::clamp(value, -AMOUNT, AMOUNT)));
    Refresh();
}

void GameData::SetSubs(int value) {
    // Losing more than there is stops at 0: 50 subscribers changed by -70 are asked to become -20
    // and are stored as 0.
    RunJournal::Changed(*this, "subs", std::exchange(m_subs, std::clamp(value, 0, AMOUNT)));
    // No Refresh here: the redraw is handed to the milestone check and follows from there.
    CheckMilestone();
}

void GameData::SetFilmQuota(int value) {
    m_filmQuota = std::clamp(value, 0, AMOUNT);
    Refresh();
}

int GameData::GetStatusValue(StatusType type) const {
    switch (type) {
        case StatusType::Subs: return m_subs;
        case StatusType::FilmQuota: return m_filmQuota;
        case StatusType::Loyalty: return Loyalty;
        case StatusType::Money: return m_money;
        case StatusType::Days: return m_days;
        case StatusType::UploadDaysAgo: return UploadDaysAgo;
        case StatusType::ContinuousUploadDays: return ContinuousUploadDays;
        case StatusType::CharacterLevel: {
            Data::PlayerData* player = Manager::PlayerManager::Instance().Player();
            // The run stores only the character's SourceID; the level lives in the profile, so it
            // can be missing although the run itself is intact.
            const CharacterData* character = player == nullptr ? nullptr : player->FindCharacter(Character);
            if (character == nullptr) {
                // Scripted content asks only during a run; a run whose character is not in the profile has no
                // level to give.
                Engine::Log::Error("[GameData] GetStatusValue: the profile has no character " +
                                   std::to_string(Character));
                return 0;
            }
            return character->Level;
        }
        case StatusType::EndDays: {
            // The stage's own day, without the skills that lengthen the last stage.
            const Manager::GameManager* manager = Manager::GameManager::Existing();
            const auto* stage =
                manager != nullptr && manager->CurrentGame() == this ? manager->GetCurrentGameStage() : nullptr;
            // Without a stage there is no day to add to, so only the extra days are returned,
            // after an error in the log.
            if (stage == nullptr) {
                Engine::Log::Error("[GameData] GetStatusValue(EndDays): the run is not current or has no stage");
                return m_tempAddCurrentStageEndDay;
            }
            // A stage ending on day 30 with 5 extra days gives 35.
            return stage->day + m_tempAddCurrentStageEndDay;
        }
    }
    // The switch has no default, so a number outside the named statuses ends up here instead of
    // passing as some value.
    throw Engine::NotImplementedError("GetStatusValue has no status " + std::to_string(static_cast<int>(type)));
}

void GameData::Refresh() const {
    Manager::GameManager* manager = Manager::GameManager::Existing();
    // Compares addresses, not contents: a copy of the current run does not count as the current
    // run.
    if (manager != nullptr && manager->CurrentGame() == this) manager->UpdateAllGameRelatedUI();
}

void GameData::CheckMilestone() const {
    Manager::GameManager* manager = Manager::GameManager::Existing();
    if (manager != nullptr && manager->CurrentGame() == this) {
        // The callback holds a plain pointer to the manager, so the manager has to outlive any
        // call of it.
        manager->CheckMilestone([manager] { manager->UpdateAllGameRelatedUI(); });
    }
}

const OstrelGameCore::Static::RecordMembers<GameData::MilestoneRecordData>& GameData::MilestoneRecordData::Members() {
    // The quoted names are the keys in the saved record, so their spelling has to stay as it is
    // for existing saves to be read.
    static const auto members =
        OstrelGameCore::Static::RecordMembers<MilestoneRecordData>()
            .Field("milestoneUID", &MilestoneRecordData::milestoneUID)
            .Field("achivedDay", &MilestoneRecordData::achivedDay, -RecordLimits::DAYS, RecordLimits::DAYS)
            .Field("visable", &MilestoneRecordData::visable);
    return members;
}

const OstrelGameCore::Static::RecordMembers<GameData>& GameData::Members() {
    // The properties are read through their setters, so a loaded value is clamped just as in play.
    // Plain fields have no setter, which is why loyalty and the upload day counts carry their
    // ranges here.
    static const auto members =
        OstrelGameCore::Static::RecordMembers<GameData>()
            .Property("Days", &GameData::Days, &GameData::SetDays)
            .Property("TempAddCurrentStageEndDay", &GameData::TempAddCurrentStageEndDay,
                      &GameData::SetTempAddCurrentStageEndDay)
            .Property("Money", &GameData::Money, &GameData::SetMoney)
            .Property("Subs", &GameData::Subs, &GameData::SetSubs)
            .Property("FilmQuota", &GameData::FilmQuota, &GameData::SetFilmQuota)
            .Field("Character", &GameData::Character)
            .Field("Loyalty", &GameData::Loyalty, -AMOUNT, AMOUNT)
            .Field("Milestone", &GameData::Milestone)
            .Field("TempSkills", &GameData::TempSkills)
            .Field("Tags", &GameData::Tags)
            .Field("UploadDaysAgo", &GameData::UploadDaysAgo, -DAYS, DAYS)
            .Field("ContinuousUploadDays", &GameData::ContinuousUploadDays, -DAYS, DAYS)
            .Field("SelectedFilmBudgetLimitItemIndex", &GameData::SelectedFilmBudgetLimitItemIndex)
            .Field("MailEventID", &GameData::MailEventID)
            .Field("WaitingFilmDatas", &GameData::WaitingFilmDatas)
            .Field("UploadedFilmDatas", &GameData::UploadedFilmDatas)
            .Field("TempAddStageIndex", &GameData::TempAddStageIndex);
    return members;
}

}  // namespace Vexalo::Data
