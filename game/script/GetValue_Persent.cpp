#include "game/script/GetValue_Persent.h"

#include <cmath>
#include <limits>

#include "engine/TypeBuilder.h"
#include "game/script/ScriptContext.h"

namespace Vexalo::Mathematics {

VEXALO_DEFINE_COMPONENT(GetValue_Persent, type.Field("m_base", &GetValue_Persent::m_base).Required();
                        type.Field("m_persent", &GetValue_Persent::m_persent))

int GetValue_Persent::GetValue() {
    const int base = ScriptContext::Ask(m_base, *this, "m_base");
    // Each product is rounded to single precision on its own: the content's amounts were tuned with these
    // roundings (150 percent of 3 is 4.5, which goes to 4).
    const float share = static_cast<float>(m_persent) * 0.01f;
    const float amount = share * static_cast<float>(base);
    const float whole = std::nearbyint(amount);  // the default rounding mode: to nearest, halves to even
    // A share beyond the 32-bit range stops at its end rather than being undefined.
    constexpr auto LOWEST = static_cast<float>(std::numeric_limits<int>::min());
    if (whole >= -LOWEST) return std::numeric_limits<int>::max();
    if (whole <= LOWEST) return std::numeric_limits<int>::min();
    return static_cast<int>(whole);
}

}  // namespace Vexalo::Mathematics
