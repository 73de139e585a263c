#pragma once
// Favorability a character needs per level, built-in text "FavorabilityModelData".

#include <string>

#include "core/RecordMembers.h"

namespace Vexalo::Data {

// Favorability a character needs per level; the members are the keys of the table file.
class FavorabilityModelData {
public:
    // Character identifier.
    int OriginalCharacterDataID = 0;
    // Level the character is at.
    int Lv = 0;
    // Favorability needed to rise from Lv to Lv + 1; 0 or less at the top level.
    int Require = 0;

    // The members read from the table, in table order.
    static const OstrelGameCore::Static::RecordMembers<FavorabilityModelData>& Members();
};

}  // namespace Vexalo::Data
