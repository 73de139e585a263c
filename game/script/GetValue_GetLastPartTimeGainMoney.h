#pragma once
// The money the most recent part-time job paid, for the events that follow a job.

#include "game/script/GetValueBase.h"

namespace Vexalo::Mathematics {

// What the last part-time job paid.
class GetValue_GetLastPartTimeGainMoney : public GetValueBase {
    VEXALO_COMPONENT(GetValue_GetLastPartTimeGainMoney, GetValueBase)

public:
    // The last job's pay, part-time skills folded in; 0 before the first job.
    int GetValue() override;
};

}  // namespace Vexalo::Mathematics
