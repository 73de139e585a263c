/*
 * Asks the part-time manager for the last job's pay on each call and keeps no copy here.
 */
#include "game/script/GetValue_GetLastPartTimeGainMoney.h"

#include "engine/TypeBuilder.h"
#include "game/progression/PartTimeManager.h"

namespace Vexalo::Mathematics {

VEXALO_DEFINE_COMPONENT(GetValue_GetLastPartTimeGainMoney)

int GetValue_GetLastPartTimeGainMoney::GetValue() { return Manager::PartTimeManager::Instance().LastGainMoney(); }

}  // namespace Vexalo::Mathematics
