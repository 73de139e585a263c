#pragma once
// One of the run's values (money, subscribers, days ...), as scripted content reads it.

#include "game/data/GameData.h"
#include "game/script/GetValueBase.h"

namespace Vexalo::Mathematics {

// The run's status value, negated when m_minus is set (so a command can take the money away again). Needs a
// run in progress.
class GetValue_Status : public GetValueBase {
    VEXALO_COMPONENT(GetValue_Status, GetValueBase)

public:
    // Reads the status now; a status with no name throws Engine::NotImplementedError naming it.
    int GetValue() override;
    // Chooses the status read (content names it; code that builds a source sets it here).
    void SetStatusType(Data::GameData::StatusType type) { m_statusType = type; }

private:
    // Which value is read.
    Data::GameData::StatusType m_statusType = Data::GameData::StatusType::Subs;
    // Whether the value is given negated.
    bool m_minus = false;
};

}  // namespace Vexalo::Mathematics
