/*
 * Ties each key of a character row to the member that holds it, in a list built on the first call
 * and shared by later ones.
 */
#include "game/data/OriginalCharacterData.h"

namespace Vexalo::Data {

const OstrelGameCore::Static::RecordMembers<OriginalCharacterData>& OriginalCharacterData::Members() {
    // Skill and Story are bound as whole strings: "a$b" stays one text here, and the '$' is not
    // split.
    static const auto members = OstrelGameCore::Static::RecordMembers<OriginalCharacterData>()
                                    .Field("ID", &OriginalCharacterData::ID)
                                    .Field("NickName", &OriginalCharacterData::NickName)
                                    .Field("Name", &OriginalCharacterData::Name)
                                    .Field("UnlockCost", &OriginalCharacterData::UnlockCost)
                                    .Field("Skill", &OriginalCharacterData::Skill)
                                    .Field("Story", &OriginalCharacterData::Story);
    return members;
}

}  // namespace Vexalo::Data
