#include "game/script/GetValue_Status.h"

#include <cstdint>

#include "engine/TypeBuilder.h"
#include "game/script/ScriptContext.h"

namespace Vexalo::Mathematics {

VEXALO_DEFINE_COMPONENT(GetValue_Status, type.Field("m_statusType", &GetValue_Status::m_statusType);
                        type.Field("m_minus", &GetValue_Status::m_minus))

int GetValue_Status::GetValue() {
    const int value = ScriptContext::CurrentRun(*this).GetStatusValue(m_statusType);
    // The least int negates to itself, as 32-bit arithmetic wraps.
    return m_minus ? static_cast<int>(0u - static_cast<std::uint32_t>(value)) : value;
}

}  // namespace Vexalo::Mathematics
