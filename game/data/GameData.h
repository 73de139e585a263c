#pragma once
// The record of the run in progress, saved as "GameData.txt".

#include <optional>
#include <string>
#include <vector>

#include "core/RecordMembers.h"
#include "engine/EnumNames.h"
#include "game/data/UploadedFilmData.h"
#include "game/data/WaitingFilmData.h"

namespace Vexalo::Data {

// The run: day, money, subscribers, quota, the character played, its films and milestones. Five values sit
// behind setters that clamp them and tell the run manager (the day, money and subscribers the run's journal
// too); the rest are plain fields. Lists that a new run
// is given when it starts (std::nullopt until then) are saved as null.
class GameData {
public:
    // Names the file the run is saved in.
    static constexpr const char* TYPE_NAME = "Vexalo.Data.GameData";

    // A milestone reached in the run.
    class MilestoneRecordData {
    public:
        // Identifier of the milestone.
        std::string milestoneUID;
        // Day of the run when it was reached.
        int achivedDay = -1;
        // Whether it showed a pop-up; only those are listed in the run's history on the end page.
        bool visable = true;

        // The saved members, in saved order.
        static const OstrelGameCore::Static::RecordMembers<MilestoneRecordData>& Members();
    };

    // The run values scripted content reads and changes; the numbers are stored in authored content.
    enum class StatusType {
        Subs = 0,
        FilmQuota = 1,
        Loyalty = 2,
        Money = 3,
        Days = 4,
        UploadDaysAgo = 5,
        ContinuousUploadDays = 6,
        CharacterLevel = 7,
        EndDays = 8,
    };

    // The values of a waiting film that scripted content changes on every waiting film at once.
    enum class FilmStatusType {
        RemainingFilmDay = 0,
        SubCount = 1,
    };

    // Current day of the run, from 1.
    int Days() const { return m_days; }
    // Sets the day; a run with no subscribers yet gets its first one, so a new run never shows 0.
    void SetDays(int value);
    // Days scripted content added to the current stage's end day; never below 0.
    int TempAddCurrentStageEndDay() const { return m_tempAddCurrentStageEndDay; }
    // Sets the days added to the current stage's end day, 0 for a negative value; the first extra days of a
    // current run are tied to the stage being played.
    void SetTempAddCurrentStageEndDay(int value);
    // Money; may be negative.
    int Money() const { return m_money; }
    // Sets the money as given.
    void SetMoney(int value);
    // Total subscribers; never below 0.
    int Subs() const { return m_subs; }
    // Sets the subscribers, 0 for a negative value; every change is checked against the milestones.
    void SetSubs(int value);
    // Films that may still be made today; never below 0.
    int FilmQuota() const { return m_filmQuota; }
    // Sets the day's film quota, 0 for a negative value.
    void SetFilmQuota(int value);

    // SourceID of the character played in this run.
    int Character = -1;
    // Audience loyalty in percent.
    int Loyalty = 100;
    // Milestones reached in this run, in the order reached.
    std::optional<std::vector<MilestoneRecordData>> Milestone;
    // Skill names granted for this run only.
    std::vector<std::string> TempSkills;
    // Named flags of the run, without duplicates.
    std::vector<std::string> Tags;
    // Days since the last upload.
    int UploadDaysAgo = 0;
    // Upload streak in days.
    int ContinuousUploadDays = 0;
    // Index of the support item last chosen on the filming page.
    int SelectedFilmBudgetLimitItemIndex = 0;
    // Identifier of the mail waiting to be opened, -1 for none.
    int MailEventID = -1;
    // Films made and not yet uploaded, in the order made.
    std::optional<std::vector<WaitingFilmData>> WaitingFilmDatas;
    // Films uploaded, in upload order; the last is the most recent.
    std::optional<std::vector<UploadedFilmData>> UploadedFilmDatas;
    // The stage (its place in the tuning's stage list) the extra end days were given in, -1 while there are
    // none: that stage stays current past its own day until it is judged. Set by the extra days' setter.
    int TempAddStageIndex = -1;

    // The run value scripted content asks for; throws Engine::NotImplementedError for a value with no name.
    int GetStatusValue(StatusType type) const;

    // The saved members, in saved order.
    static const OstrelGameCore::Static::RecordMembers<GameData>& Members();

private:
    // Redraws the run's values on the top bar, when this is the current run.
    void Refresh() const;
    // Runs the milestone checks, then the refresh, when this is the current run.
    void CheckMilestone() const;

    // The day, behind SetDays.
    int m_days = 0;
    // Days added to the current stage's end day, behind its setter.
    int m_tempAddCurrentStageEndDay = 0;
    // The money, behind SetMoney.
    int m_money = 0;
    // The subscribers, behind SetSubs.
    int m_subs = 0;
    // The day's film quota, behind SetFilmQuota.
    int m_filmQuota = 0;
};

// Scripted content names the statuses and film values by member name.
VEXALO_ENUM_NAMES(GameData::StatusType, Subs, FilmQuota, Loyalty, Money, Days, UploadDaysAgo, ContinuousUploadDays,
                  CharacterLevel, EndDays)
VEXALO_ENUM_NAMES(GameData::FilmStatusType, RemainingFilmDay, SubCount)

}  // namespace Vexalo::Data
