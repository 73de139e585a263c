/*
 * Ties the keys of a talent level row to its id, skill and cost, in a list that lasts until the
 * process ends.
 */
#include "game/data/TalentData.h"

namespace Vexalo::Data {

const OstrelGameCore::Static::RecordMembers<TalentData>& TalentData::Members() {
    static const auto members = OstrelGameCore::Static::RecordMembers<TalentData>()
                                    .Field("ID", &TalentData::ID)
                                    .Field("SkillName", &TalentData::SkillName)
                                    .Field("Cost", &TalentData::Cost);
    return members;
}

}  // namespace Vexalo::Data
