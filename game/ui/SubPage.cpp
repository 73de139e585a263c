/*
 * Registers a tab and its description under their authored field names.
 */
#include "game/ui/SubPage.h"

namespace Vexalo::UI {

VEXALO_DEFINE_STRUCT(SubPage, type.Field("bookmark", &SubPage::bookmark).Field("description", &SubPage::description))

}  // namespace Vexalo::UI
