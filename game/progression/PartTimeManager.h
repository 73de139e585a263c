#pragma once
// Part-time jobs: a unit of the day's film quota traded for money, with one of three outcomes drawn from the run
// character's weights, and the scripted events that follow every job and each outcome.

#include <memory>

#include "core/Manager.h"
#include "engine/ProcessState.h"
#include "game/data/PartTimeData.h"
#include "game/script/GameEventManager.h"

namespace Vexalo::UI {
class PartTimeUIpage;
}

namespace Vexalo::Manager {

// The part-time table and the job under way; one per process, made on first use.
class PartTimeManager : public OstrelGameCore::Interface::Manager {
public:
    // The name of the part-time table.
    static constexpr const char* TABLE_NAME = "PartTimeData";
    // The event group of part-time events that follow every character's jobs; a character's own events use its
    // id as their group.
    static constexpr int ALL_CHARACTERS_GROUP = 999;
    // Seconds the work effect plays before the outcome is drawn.
    static constexpr float VFX_SECONDS = 1.0f;

    // The manager, made on first use; making it loads the part-time table and makes its event manager.
    static PartTimeManager& Instance();

    // The chance of success shown on the page, in percent: the big and normal weights over all three, rounded
    // half to even in single precision; 0 with no run or no character.
    int GetSuccessChance() const;
    // The pay shown on the page: the normal outcome's amount with the part-time pay skills folded in; 0 with no
    // run or no character.
    int GetPredictMoney() const;

    // Shows the part-time page (the bottom bar's button).
    void StartPartTime();
    // Starts a job (the page's work button): nothing when the day's quota is used up; otherwise the work effect,
    // then the outcome.
    void DoPartTime();
    // Hides the part-time page.
    void CloseUI();

    // The work effect is over: draws the outcome from the job's weights and pays it.
    void OnVFXPlayed();
    // A big success: pays the big amount, then its events.
    void DoBigSuccess();
    // A normal result: pays the normal amount, then its events.
    void DoNormal();
    // A failure: pays the failure amount (a negative one takes money), then its events.
    void DoFail();
    // The job's events are over: the page closes when no quota is left, otherwise shows again refreshed.
    void OnEventDone();

    // What the most recent job paid, skills folded in; 0 before the first job of the process.
    int LastGainMoney() const { return m_lastGainMoney; }

private:
    friend class Engine::Singleton<PartTimeManager>;
    // Loads the part-time table and makes the manager's own event manager.
    PartTimeManager();

    // The run character's part-time row; null with no run, no character, or (logged) no row for it.
    std::shared_ptr<Data::PartTimeData> CurrentCharacterData() const;
    // The page, when the scene has one.
    static UI::PartTimeUIpage* Page();
    // Spends a unit of quota, pays `amount` folded with the pay skills, then raises the job's events and the
    // outcome's.
    void Pay(int amount, GameEventManager::TriggerType outcome);

    // The row of the job under way, kept until the next job.
    std::shared_ptr<Data::PartTimeData> m_currentData;
    // The manager's own event manager, for the events of a job.
    std::shared_ptr<GameEventManager> m_eventManager;
    // What the most recent job paid.
    int m_lastGainMoney = 0;
};

}  // namespace Vexalo::Manager
