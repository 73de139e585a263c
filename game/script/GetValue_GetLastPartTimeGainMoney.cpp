#include "game/script/GetValue_GetLastPartTimeGainMoney.h"

#include "engine/TypeBuilder.h"

namespace Vexalo::Mathematics {

VEXALO_DEFINE_COMPONENT(GetValue_GetLastPartTimeGainMoney)

int GetValue_GetLastPartTimeGainMoney::GetValue() {
    // The part-time manager's LastGainMoney is returned here once part-time jobs exist; until then no job has
    // paid anything.
    return 0;
}

}  // namespace Vexalo::Mathematics
