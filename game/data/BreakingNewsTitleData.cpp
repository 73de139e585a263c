/*
 * Lists the values a headline row takes from its table, building the list once on the first call;
 * the board colour is left out because play sets it.
 */
#include "game/data/BreakingNewsTitleData.h"

namespace Vexalo::Data {

const OstrelGameCore::Static::RecordMembers<BreakingNewsTitleData>& BreakingNewsTitleData::Members() {
    static const auto members = OstrelGameCore::Static::RecordMembers<BreakingNewsTitleData>()
                                    .Field("ID", &BreakingNewsTitleData::ID)
                                    .Field("TitleText", &BreakingNewsTitleData::TitleText)
                                    .Field("ContentText", &BreakingNewsTitleData::ContentText);
    return members;
}

}  // namespace Vexalo::Data
