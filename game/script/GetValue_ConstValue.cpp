/*
 * Registers the constant source's one authored field, the number it gives.
 */
#include "game/script/GetValue_ConstValue.h"

#include "engine/TypeBuilder.h"

namespace Vexalo::Mathematics {

VEXALO_DEFINE_COMPONENT(GetValue_ConstValue, type.Field("m_value", &GetValue_ConstValue::m_value))

}  // namespace Vexalo::Mathematics
