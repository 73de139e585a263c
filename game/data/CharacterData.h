#pragma once
// One character's lasting progress, kept in the player profile across runs.

#include <string>
#include <vector>

#include "core/OrderedMap.h"
#include "core/RecordMembers.h"

namespace Vexalo::Data {

class OriginalCharacterData;

// A character as the profile holds it: level, skills, stories and whether it must still be bought.
class CharacterData {
public:
    // Favorability gathered towards the next level.
    int Favorability() const { return m_favorability; }
    // Sets the favorability gathered towards the next level, kept within the saved amounts' range.
    void SetFavorability(int value);

    // Character name; also the name of the character's picture and what "%char%" stands for in texts.
    std::string Name;
    // Character nickname.
    std::string NickName;
    // Favorability level, from 1.
    int Level = 1;
    // The character's skill for each level: entry Level - 1 is the one in force.
    std::vector<std::string> Skills;
    // Story ids in table order, each with whether it is open; the first is open from the start.
    OstrelGameCore::Static::OrderedMap<std::string, bool> StoryIDToOpenState;
    // True while the character must still be bought with talent points.
    bool Locked = false;
    // ID of the character's row in the character table.
    int SourceID = -1;

    // A fresh record for the character of a table row, at level 1 and unlocked; callers decide Locked.
    static CharacterData CreateFrom(const OriginalCharacterData& row);

    // The skill of the current level; levels past the list keep the last skill, and a level below 1 has none.
    std::string GetCurrentCharacterSkill() const;

    // The saved members, in saved order.
    static const OstrelGameCore::Static::RecordMembers<CharacterData>& Members();

private:
    // The favorability, behind its property.
    int m_favorability = 0;
};

}  // namespace Vexalo::Data
