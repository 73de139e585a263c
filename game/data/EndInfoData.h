#pragma once
// A text describing how a run ended, built-in text "EndInfoData".

#include <string>

#include "core/RecordMembers.h"

namespace Vexalo::Data {

// A text describing how a run ended; the members are the keys of the table file.
class EndInfoData {
public:
    // The text can apply when the final subscriber count is above this.
    int RequireSubs = 0;
    // Character identifier the text belongs to.
    int Character = 0;
    // The end text.
    std::string Content;

    // The members read from the table, in table order.
    static const OstrelGameCore::Static::RecordMembers<EndInfoData>& Members();
};

}  // namespace Vexalo::Data
