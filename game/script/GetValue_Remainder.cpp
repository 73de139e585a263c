#include "game/script/GetValue_Remainder.h"

#include "engine/Log.h"
#include "engine/TypeBuilder.h"
#include "game/script/GetValue_ConstValue.h"
#include "game/script/ScriptContext.h"

namespace Vexalo::Mathematics {

VEXALO_DEFINE_COMPONENT(GetValue_Remainder, type.Field("m_base", &GetValue_Remainder::m_base).Required();
                        type.Field("m_divideBy", &GetValue_Remainder::m_divideBy).Required();
                        type.Check(&GetValue_Remainder::CheckAuthored))

void GetValue_Remainder::CheckAuthored(Engine::LoadContext& ctx) const {
    const auto* constant = dynamic_cast<const GetValue_ConstValue*>(m_divideBy.Get());
    if (constant != nullptr && constant->Constant() == 0) ctx.Error("m_divideBy is the constant 0");
}

int GetValue_Remainder::GetValue() {
    const int base = ScriptContext::Ask(m_base, *this, "m_base");
    const int divisor = ScriptContext::Ask(m_divideBy, *this, "m_divideBy");
    if (divisor == 0) {
        // A divisor computed to 0 is an authoring fault; it must not stop the game, so the event goes on with 0.
        Engine::Log::Error(Describe() + ": the divisor came to 0; the remainder is 0");
        return 0;
    }
    // Every number divides by -1 without remainder; asking the machine would overflow on the least int.
    if (divisor == -1) return 0;
    return base % divisor;
}

}  // namespace Vexalo::Mathematics
