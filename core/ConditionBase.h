#pragma once
// The base of the authored tests that decide whether an event may fire or a milestone is reached.

#include "engine/Component.h"

namespace OstrelGameCore::Common {

// A condition: a scene component (not registered) evaluated afresh on every call. Owners treat an unset
// condition as passing.
class ConditionBase : public Engine::Component {
    VEXALO_COMPONENT(ConditionBase, Engine::Component)

public:
    // Evaluates the condition now.
    virtual bool IsTrue() = 0;
};

}  // namespace OstrelGameCore::Common
