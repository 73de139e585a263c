#pragma once
// A news headline, table "BreakingNewsTitleData".

#include <string>

#include "core/IGameData.h"
#include "core/RecordMembers.h"
#include "engine/Math.h"

namespace Vexalo::Data {

// A news headline; the members are the keys of the table file.
class BreakingNewsTitleData : public OstrelGameCore::Interface::IGameData {
public:
    // Names the table file when it is read from the data folder.
    static constexpr const char* TYPE_NAME = "Vexalo.Data.BreakingNewsTitleData";

    // Row identifier.
    int ID = 0;
    // Headline on the news page and in the next day's prediction.
    std::string TitleText;
    // Body text under the headline on the news page.
    std::string ContentText;
    // Board colour on the news page: not in the table, set from the news that last drew this headline.
    Engine::Color color;

    // The row's identifier, for look-ups by id.
    int GetID() const override { return ID; }
    // The members read from the table, in table order.
    static const OstrelGameCore::Static::RecordMembers<BreakingNewsTitleData>& Members();
};

}  // namespace Vexalo::Data
