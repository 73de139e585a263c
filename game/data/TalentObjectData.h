#pragma once
// One node of the talent tree, table "TalentObjectData".

#include <string>

#include "core/IGameData.h"
#include "core/RecordMembers.h"

namespace Vexalo::Data {

// One node of the talent tree; the members are the keys of the table file.
class TalentObjectData : public OstrelGameCore::Interface::IGameData {
public:
    // Names the table file when it is read from the data folder.
    static constexpr const char* TYPE_NAME = "Vexalo.Data.TalentObjectData";

    // Row identifier.
    int ID = 0;
    // Skill that unlocks the node once bought; empty for a node never locked.
    std::string ParentSkillName;
    // Skill whose name and description the node shows before its first level.
    std::string DefaultSkillName;
    // '$'-separated talent level ids, level 1 first.
    std::string TalentDatas;
    // Name of the node's picture.
    std::string IconName;
    // Text shown while the node is locked.
    std::string LockConditionString;
    // Nodes are laid out in ascending sort index.
    int SortIndex = 0;

    // The row's identifier, for look-ups by id.
    int GetID() const override { return ID; }
    // The members read from the table, in table order.
    static const OstrelGameCore::Static::RecordMembers<TalentObjectData>& Members();
};

}  // namespace Vexalo::Data
