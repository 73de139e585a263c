#pragma once
// A playable character's fixed data, table "OriginalCharacterData".

#include <string>

#include "core/IGameData.h"
#include "core/RecordMembers.h"

namespace Vexalo::Data {

// A playable character's fixed data; the members are the keys of the table file.
class OriginalCharacterData : public OstrelGameCore::Interface::IGameData {
public:
    // Names the table file when it is read from the data folder.
    static constexpr const char* TYPE_NAME = "Vexalo.Data.OriginalCharacterData";

    // Character identifier; keys the profile's character record and the character's other rows.
    int ID = 0;
    // The character's nickname.
    std::string NickName;
    // The character's name, also the name of its picture.
    std::string Name;
    // Talent points needed to unlock the character.
    int UnlockCost = 0;
    // '$'-separated skill names, one per favorability level from level 1.
    std::string Skill;
    // '$'-separated story ids in order; the first is open from the start.
    std::string Story;

    // The row's identifier, for look-ups by id.
    int GetID() const override { return ID; }
    // The members read from the table, in table order.
    static const OstrelGameCore::Static::RecordMembers<OriginalCharacterData>& Members();
};

}  // namespace Vexalo::Data
