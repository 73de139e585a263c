/*
 * Ties the keys of a talent tree node's row to its members, through one list built on the first
 * call.
 */
#include "game/data/TalentObjectData.h"

namespace Vexalo::Data {

const OstrelGameCore::Static::RecordMembers<TalentObjectData>& TalentObjectData::Members() {
    // TalentDatas is bound as one string: "3$4$5" arrives unsplit, with 3 as the id of level 1.
    static const auto members = OstrelGameCore::Static::RecordMembers<TalentObjectData>()
                                    .Field("ID", &TalentObjectData::ID)
                                    .Field("ParentSkillName", &TalentObjectData::ParentSkillName)
                                    .Field("DefaultSkillName", &TalentObjectData::DefaultSkillName)
                                    .Field("TalentDatas", &TalentObjectData::TalentDatas)
                                    .Field("IconName", &TalentObjectData::IconName)
                                    .Field("LockConditionString", &TalentObjectData::LockConditionString)
                                    .Field("SortIndex", &TalentObjectData::SortIndex);
    return members;
}

}  // namespace Vexalo::Data
