#pragma once
// The base of the authored number sources that scripted content asks when it runs.

#include "engine/Component.h"

namespace Vexalo::Mathematics {

// A value source: a scene component (not registered) that computes a whole number afresh on every call, so a
// random source gives a new number each time.
class GetValueBase : public Engine::Component {
    VEXALO_COMPONENT(GetValueBase, Engine::Component)

public:
    // Computes the value now.
    virtual int GetValue() = 0;
};

}  // namespace Vexalo::Mathematics
