#pragma once
// One level of a talent node, table "TalentData".

#include <string>

#include "core/IGameData.h"
#include "core/RecordMembers.h"

namespace Vexalo::Data {

// One level of a talent node; the members are the keys of the table file.
class TalentData : public OstrelGameCore::Interface::IGameData {
public:
    // Names the table file when it is read from the data folder.
    static constexpr const char* TYPE_NAME = "Vexalo.Data.TalentData";

    // Identifier named in a talent node's level list.
    int ID = 0;
    // Skill granted at this level.
    std::string SkillName;
    // Talent points needed to buy this level.
    int Cost = 0;

    // The row's identifier, for look-ups by id.
    int GetID() const override { return ID; }
    // The members read from the table, in table order.
    static const OstrelGameCore::Static::RecordMembers<TalentData>& Members();
};

}  // namespace Vexalo::Data
