#pragma once
// A random whole number between two value sources.

#include "engine/Ref.h"
#include "game/script/GetValueBase.h"

namespace Vexalo::Mathematics {

// A uniform draw from min to max, both inclusive, new on every call; min when max is below it.
class GetValue_Random : public GetValueBase {
    VEXALO_COMPONENT(GetValue_Random, GetValueBase)

public:
    // Asks min, then max, and draws.
    int GetValue() override;

private:
    // The least number drawn.
    Engine::Ref<GetValueBase> m_min;
    // The greatest number drawn.
    Engine::Ref<GetValueBase> m_max;
};

}  // namespace Vexalo::Mathematics
