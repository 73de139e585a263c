#pragma once
// The base of the steps that end a day, all reading the one set of day totals the run manager fills.

#include "core/GameStep.h"
#include "game/run/GameManager.h"

namespace Vexalo {

// A step of the end of a day. The run manager gives every step the same totals object when it builds them, so
// what it fills before a run of the steps is what each of them reads.
class EndDayStep : public GameStep {
public:
    // Shares the run manager's totals of the day being ended; the object outlives the steps.
    void Init(Manager::GameManager::DayResultData* dayResultData) { m_dayResult = dayResultData; }

protected:
    // The totals of the day being ended; set by Init before the first run.
    Manager::GameManager::DayResultData* m_dayResult = nullptr;
};

}  // namespace Vexalo
