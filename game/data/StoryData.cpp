/*
 * Ties the three keys of a story row to their members, in a list built once and returned by
 * reference to each caller.
 */
#include "game/data/StoryData.h"

namespace Vexalo::Data {

const OstrelGameCore::Static::RecordMembers<StoryData>& StoryData::Members() {
    static const auto members = OstrelGameCore::Static::RecordMembers<StoryData>()
                                    .Field("ID", &StoryData::ID)
                                    .Field("ButtonText", &StoryData::ButtonText)
                                    .Field("Content", &StoryData::Content);
    return members;
}

}  // namespace Vexalo::Data
