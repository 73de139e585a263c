#pragma once
// A number written into the content.

#include "game/script/GetValueBase.h"

namespace Vexalo::Mathematics {

// Gives its authored number.
class GetValue_ConstValue : public GetValueBase {
    VEXALO_COMPONENT(GetValue_ConstValue, GetValueBase)

public:
    // The authored number.
    int GetValue() override { return m_value; }
    // The authored number, for checks of the content that uses it.
    int Constant() const { return m_value; }

private:
    // The number.
    int m_value = 0;
};

}  // namespace Vexalo::Mathematics
