/*
 * Lists the values a favorability row takes from its table: the character, the level and the
 * amount needed to leave that level. The list is built once and shared.
 */
#include "game/data/FavorabilityModelData.h"

namespace Vexalo::Data {

const OstrelGameCore::Static::RecordMembers<FavorabilityModelData>& FavorabilityModelData::Members() {
    static const auto members = OstrelGameCore::Static::RecordMembers<FavorabilityModelData>()
                                    .Field("OriginalCharacterDataID", &FavorabilityModelData::OriginalCharacterDataID)
                                    .Field("Lv", &FavorabilityModelData::Lv)
                                    .Field("Require", &FavorabilityModelData::Require);
    return members;
}

}  // namespace Vexalo::Data
