#pragma once
// The part-time job of one character, table "PartTimeData".

#include <string>

#include "core/IGameData.h"
#include "core/RecordMembers.h"

namespace Vexalo::Data {

// The part-time job of one character; the members are the keys of the table file.
class PartTimeData : public OstrelGameCore::Interface::IGameData {
public:
    // Names the table file when it is read from the data folder.
    static constexpr const char* TYPE_NAME = "Vexalo.Data.PartTimeData";

    // Character identifier: the row of the character being played is used.
    int ID = 0;
    // Relative chance of failure.
    int FailWeight = 0;
    // Relative chance of a big success.
    int BigSuccessWeight = 0;
    // Relative chance of a normal result.
    int NormalWeight = 0;
    // Money added on failure.
    int FailMoney = 0;
    // Money added on a big success.
    int BigGainMoney = 0;
    // Money added on a normal result; also the pay shown before working.
    int NormalGainMoney = 0;

    // The row's identifier, for look-ups by id.
    int GetID() const override { return ID; }
    // The members read from the table, in table order.
    static const OstrelGameCore::Static::RecordMembers<PartTimeData>& Members();
};

}  // namespace Vexalo::Data
