#pragma once
// A percentage of a value source: a share of the money, a bonus on the subscribers.

#include "engine/Ref.h"
#include "game/script/GetValueBase.h"

namespace Vexalo::Mathematics {

// m_persent percent of the base, worked in single precision and rounded to the nearest whole number, halves
// to the even neighbour (50 percent of 5 is 2, of 7 is 4).
class GetValue_Persent : public GetValueBase {
    VEXALO_COMPONENT(GetValue_Persent, GetValueBase)

public:
    // Asks the base afresh and takes the percentage of it.
    int GetValue() override;

private:
    // The amount the percentage is taken of.
    Engine::Ref<GetValueBase> m_base;
    // The percentage; may be negative or above 100.
    int m_persent = 0;
};

}  // namespace Vexalo::Mathematics
