/*
 * Registers the comic's three authored fields under the keys name, root and crs, so content can
 * fill them.
 */
#include "game/ui/OpeningComicObject.h"

namespace Vexalo::UI {

VEXALO_DEFINE_STRUCT(OpeningComicObject, type.Field("name", &OpeningComicObject::name)
                                             .Field("root", &OpeningComicObject::root)
                                             .Field("crs", &OpeningComicObject::crs))

}  // namespace Vexalo::UI
