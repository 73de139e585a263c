#include "game/script/GetValue_Add.h"

#include <cstdint>

#include "engine/TypeBuilder.h"
#include "game/script/ScriptContext.h"

namespace Vexalo::Mathematics {

VEXALO_DEFINE_COMPONENT(GetValue_Add, type.Field("m_valueA", &GetValue_Add::m_valueA).Required();
                        type.Field("m_valueB", &GetValue_Add::m_valueB).Required())

int GetValue_Add::GetValue() {
    const int a = ScriptContext::Ask(m_valueA, *this, "m_valueA");
    const int b = ScriptContext::Ask(m_valueB, *this, "m_valueB");
    // Whole numbers wrap at 32 bits, as the content's arithmetic always has.
    return static_cast<int>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

}  // namespace Vexalo::Mathematics
