#pragma once
// The sum of two value sources.

#include "engine/Ref.h"
#include "game/script/GetValueBase.h"

namespace Vexalo::Mathematics {

// A + B, A asked first; a sum past the 32-bit range wraps around.
class GetValue_Add : public GetValueBase {
    VEXALO_COMPONENT(GetValue_Add, GetValueBase)

public:
    // Asks both operands afresh and adds them.
    int GetValue() override;

private:
    // The first operand.
    Engine::Ref<GetValueBase> m_valueA;
    // The second operand.
    Engine::Ref<GetValueBase> m_valueB;
};

}  // namespace Vexalo::Mathematics
