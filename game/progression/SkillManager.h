#pragma once
// Skills: named modifiers from the skill table that fold into the game's numbers and raise scripted events.
//
// A number a skill may change is computed by its owner as usual and then handed to Active with a skill type and
// a way of combining; every held skill of that type is folded in, one after the other. The skills held are
// read afresh on every call from three places: the run's temporary skills, the run character's skill for its
// level, and the talent skills of the profile, so a skill counts from the first computation after it is
// granted and stops once it is gone.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Manager.h"
#include "core/RecordMembers.h"
#include "engine/ProcessState.h"

namespace Vexalo::Manager {

class GameEventManager;

// The skill table and the folding of held skills; one per process, made on first use.
class SkillManager : public OstrelGameCore::Interface::Manager {
public:
    // One row of the skill table "SkillData".
    class SkillData {
    public:
        // Unique key of the skill, also its title on the character pages.
        std::string SkillName;
        // The skill type: which number or moment the skill acts on.
        std::string EffectTo;
        // The magnitude: an amount, a percentage, the top of a random draw, or the name of a game event.
        int Value = 0;
        // Short text of the effect's size, shown on the talent tree.
        std::string DisplayValue;
        // Text describing the skill, on the talent tree and the character pages.
        std::string Description;

        // The keys of the table's rows.
        static const OstrelGameCore::Static::RecordMembers<SkillData>& Members();
    };

    // How a skill's value combines with the number it changes; the numbers are stored in content.
    enum class CalculateType : std::int32_t {
        Add = 0,
        Decrease = 1,
        MutMultiply = 2,
        Division = 3,
    };

    // The name of the built-in text the skill table is read from.
    static constexpr const char* RESOURCE_NAME = "SkillData";

    // Starting money of a new run, Add.
    static constexpr const char* ADD_INIT_MONEY = "AddInitMoney";
    // The film quota of each day, Add.
    static constexpr const char* ADD_FILM_QUOTA = "AddFilmQuota";
    // The end day of the run's last stage, Add.
    static constexpr const char* ADD_END_DAY = "AddEndDay";
    // Days a film takes, Decrease.
    static constexpr const char* DECREASE_FILM_DAY = "DecreaseFilmDay";
    // Extra subscribers at the end of a day, Add with a random draw, from 0.
    static constexpr const char* GAIN_RANDOM_SUB_COUNT = "GainRandomSubCount";
    // Subscribers of a film just uploaded, MutMultiply, before ADD_SUB_COUNT_WHEN_UPLOAD.
    static constexpr const char* MULTIPLY_SUB_COUNT = "MultiplySubCount";
    // Subscribers of a film just uploaded, Add, after MULTIPLY_SUB_COUNT.
    static constexpr const char* ADD_SUB_COUNT_WHEN_UPLOAD = "AddSubCountWhenUpload";
    // Talent points awarded at the end of a run, Add, before the award is doubled.
    static constexpr const char* ADD_TALENT_POINT = "AddTalentPoint";
    // Favorability awarded at the end of a run, Add, after the award is doubled.
    static constexpr const char* ADD_FAVORABILITY = "AddFavorability";
    // Money a part-time job pays, whatever its outcome, Add.
    static constexpr const char* ADD_PART_TIME_MONEY = "AddPartTimeMoney";
    // Events raised at the start of every day, before the day's ordinary events.
    static constexpr const char* TRIGGER_ON_DAY_STARTED = "TriggerSkillOnDayStarted";
    // Events raised once a day has ended, before the run's end condition is tested.
    static constexpr const char* TRIGGER_ON_DAY_ENDED = "TriggerSkillOnDayEnded";
    // Events raised when a film has been made, before the ordinary film-made events.
    static constexpr const char* TRIGGER_ON_FILM_MADE = "TriggerSkillOnFilmMade";
    // Events raised when a film has been uploaded, before the ordinary film-uploaded events.
    static constexpr const char* TRIGGER_ON_FILM_UPLOADED = "TriggerSkillOnFilmUploaded";
    // Every skill type the game acts on; a skill of any other type does nothing, so the checker refuses it.
    static constexpr std::array<const char*, 14> SKILL_TYPES = {ADD_INIT_MONEY,
                                                                ADD_FILM_QUOTA,
                                                                ADD_END_DAY,
                                                                DECREASE_FILM_DAY,
                                                                GAIN_RANDOM_SUB_COUNT,
                                                                MULTIPLY_SUB_COUNT,
                                                                ADD_SUB_COUNT_WHEN_UPLOAD,
                                                                ADD_TALENT_POINT,
                                                                ADD_FAVORABILITY,
                                                                ADD_PART_TIME_MONEY,
                                                                TRIGGER_ON_DAY_STARTED,
                                                                TRIGGER_ON_DAY_ENDED,
                                                                TRIGGER_ON_FILM_MADE,
                                                                TRIGGER_ON_FILM_UPLOADED};

    // The manager, made on first use; making it reads the skill table.
    static SkillManager& Instance();

    // Whether the player holds the skill: among the run's temporary skills, anywhere in the run character's
    // skill list (levels not reached included), or among the talent skills. Usable outside a run, where only
    // the talent skills count.
    bool Has(const std::string& skillName) const;
    // Grants a skill for the rest of the current run; the same name twice counts twice. Needs a run.
    void AddTempSkill(const std::string& skillName);

    // The row's skill type; "" when no row has the name.
    std::string GetEffectTo(const std::string& skillName) const;
    // The row's description; "" when no row has the name.
    std::string GetDescrition(const std::string& skillName) const;
    // The row's text of the effect's size; "" when no row has the name.
    std::string GetDisplayValue(const std::string& skillName) const;
    // The row's value; 0 when no row has the name.
    int GetValue(const std::string& skillName) const;

    // The held skills of a type: matching temporary skills in the order granted, then the character's current
    // skill, then matching talent skills in list order. Sources that are not there (no run, no character, no
    // profile) hold nothing.
    std::vector<std::string> GetSkillsByType(const std::string& skillType) const;
    // Appends each name of `skillSource`, in order, whose skill type is `matchSkillType`.
    void SearchSkill(const std::vector<std::string>& skillSource, const std::string& matchSkillType,
                     std::vector<std::string>& result) const;

    // Folds every held skill of the type into `activeOn`, rounding after each one, so percentages compound and
    // the order of the sources matters. With `random`, each skill adds a draw from 1 to its value instead.
    void Active(const std::string& skillType, CalculateType calculateType, int& activeOn, bool random = false) const;
    // Folds one skill into `activeOn`.
    void ApplyValue(const std::string& skillName, CalculateType calculateType, int& activeOn, bool random) const;
    // The fold itself: n combined with v. The percentage ways work in single precision and round the result
    // half to even; any other way leaves n as it is. Whole-number sums wrap as 32-bit integers do.
    static int Calculate(CalculateType calculateType, int n, int v);

    // Raises the events of the held "TriggerSkillOnDayStarted" skills; `onEventEnded` once they are over.
    void ActiveOnDayStartedEventSkill(std::function<void()> onEventEnded);
    // Raises the events of the held "TriggerSkillOnDayEnded" skills; `onEventEnded` once they are over.
    void ActiveOnDayEndedEventSkill(std::function<void()> onEventEnded);
    // Raises the events of the held "TriggerSkillOnFilmMade" skills; `onEventEnded` once they are over.
    void ActiveOnFilmMadeEventSkill(std::function<void()> onEventEnded);
    // Raises the events of the held "TriggerSkillOnFilmUploaded" skills; `onEventEnded` once they are over.
    void ActiveOnFilmUploadedEventSkill(std::function<void()> onEventEnded);
    // Raises the game events named by the skills' values, written as decimal numbers, and calls
    // `onEventEnded` when they are over (at once when there are none).
    void RiseGameEvent(const std::vector<std::string>& skillNames, std::function<void()> onEventEnded);
    // The event names the skills raise: each skill's value as a decimal number, in order.
    std::vector<std::string> GetEventNames(const std::vector<std::string>& skillNames) const;

    // Every row of the table, in table order.
    const std::vector<SkillData>& Datas() const { return m_datas; }

private:
    friend class Engine::Singleton<SkillManager>;
    // Reads the skill table; a missing or unreadable table is logged and left empty.
    SkillManager();

    // The first row with the name, or null.
    const SkillData* Find(const std::string& skillName) const;

    // The skill table, in table order.
    std::vector<SkillData> m_datas;
    // The manager's own event manager, for the events skills raise.
    std::shared_ptr<GameEventManager> m_gameEventManager;
};

}  // namespace Vexalo::Manager
