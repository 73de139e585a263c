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

    // What an owner reads of its condition: true when it has none; a condition that fails (throws) is logged
    // by the barrier and counts as not holding, so the owner's moment goes on.
    static bool Holds(ConditionBase* condition);
};

}  // namespace OstrelGameCore::Common
