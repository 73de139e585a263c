/*
 * Lists the values an end text takes from its table: the subscriber bound, the character and the
 * text. The list is built once and then shared.
 */
#include "game/data/EndInfoData.h"

namespace Vexalo::Data {

const OstrelGameCore::Static::RecordMembers<EndInfoData>& EndInfoData::Members() {
    static const auto members = OstrelGameCore::Static::RecordMembers<EndInfoData>()
                                    .Field("RequireSubs", &EndInfoData::RequireSubs)
                                    .Field("Character", &EndInfoData::Character)
                                    .Field("Content", &EndInfoData::Content);
    return members;
}

}  // namespace Vexalo::Data
