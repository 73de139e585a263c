#pragma once
// The remainder of one value source divided by another.

#include "engine/LoadContext.h"
#include "engine/Ref.h"
#include "game/script/GetValueBase.h"

namespace Vexalo::Mathematics {

// base - divisor * trunc(base / divisor): the sign of the base (-7 by 3 is -1, 7 by -3 is 1). A divisor that
// comes to 0 logs an error naming this source and gives 0.
class GetValue_Remainder : public GetValueBase {
    VEXALO_COMPONENT(GetValue_Remainder, GetValueBase)

public:
    // Asks the base, then the divisor, and divides.
    int GetValue() override;
    // A divisor authored as the constant 0 is a fault.
    void CheckAuthored(Engine::LoadContext& ctx) const;

private:
    // The number divided.
    Engine::Ref<GetValueBase> m_base;
    // The divisor.
    Engine::Ref<GetValueBase> m_divideBy;
};

}  // namespace Vexalo::Mathematics
