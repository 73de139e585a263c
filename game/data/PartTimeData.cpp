/*
 * Ties the keys of a part-time job row to its weights and amounts of money, through one list made
 * on first use.
 */
#include "game/data/PartTimeData.h"

namespace Vexalo::Data {

const OstrelGameCore::Static::RecordMembers<PartTimeData>& PartTimeData::Members() {
    // No field passes a range, unlike the numbers of the saved profile, so this list sets no
    // bounds on a weight or an amount.
    static const auto members = OstrelGameCore::Static::RecordMembers<PartTimeData>()
                                    .Field("ID", &PartTimeData::ID)
                                    .Field("FailWeight", &PartTimeData::FailWeight)
                                    .Field("BigSuccessWeight", &PartTimeData::BigSuccessWeight)
                                    .Field("NormalWeight", &PartTimeData::NormalWeight)
                                    .Field("FailMoney", &PartTimeData::FailMoney)
                                    .Field("BigGainMoney", &PartTimeData::BigGainMoney)
                                    .Field("NormalGainMoney", &PartTimeData::NormalGainMoney);
    return members;
}

}  // namespace Vexalo::Data
