#pragma once
// One possible piece of news about one film type, table "BreakingNewsData".

#include <string>

#include "core/IGameData.h"
#include "core/RecordMembers.h"

namespace Vexalo::Data {

// One possible piece of news about one film type; the members are the keys of the table file.
class BreakingNewsData : public OstrelGameCore::Interface::IGameData {
public:
    // Names the table file when it is read from the data folder.
    static constexpr const char* TYPE_NAME = "Vexalo.Data.BreakingNewsData";

    // Row identifier.
    int ID = 0;
    // The film type the news is about; rows are grouped by it.
    std::string Type;
    // Relative chance of this row among the rows of the same type.
    int Weight = 0;
    // Lowest multiplier of a film's base subscriber gain while this news is current.
    float Multiply_Min = 0.0f;
    // Highest such multiplier.
    float Multiply_Max = 0.0f;
    // '$'-separated ids of headline rows, one drawn each time; empty for no headline.
    std::string NewsTitleIDs;
    // Rising arrows shown on films of this type while the news is current.
    int GreenArrowNum = 0;
    // Falling arrows shown likewise.
    int RedArrowNumber = 0;
    // HTML colour of the headline's board and of the films' subscriber text.
    std::string Color;

    // The row's identifier, for look-ups by id.
    int GetID() const override { return ID; }
    // The members read from the table, in table order.
    static const OstrelGameCore::Static::RecordMembers<BreakingNewsData>& Members();
};

}  // namespace Vexalo::Data
