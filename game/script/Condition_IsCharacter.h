#pragma once
// Whether the run is played with a particular character.

#include "core/ConditionBase.h"

namespace Vexalo::Condition {

// True when the current run's character id is m_sourceID. Needs a run in progress.
class Condition_IsCharacter : public OstrelGameCore::Common::ConditionBase {
    VEXALO_COMPONENT(Condition_IsCharacter, OstrelGameCore::Common::ConditionBase)

public:
    // Compares the run's character with the authored one.
    bool IsTrue() override;

private:
    // The character's SourceID.
    int m_sourceID = 0;
};

}  // namespace Vexalo::Condition
