/*
 * Pairs each key of the breaking news table with the row member that holds its value, in one list
 * shared by all rows.
 */
#include "game/data/BreakingNewsData.h"

namespace Vexalo::Data {

const OstrelGameCore::Static::RecordMembers<BreakingNewsData>& BreakingNewsData::Members() {
    // Built on the first call and reused afterwards, so the returned reference stays valid. The
    // strings are the table's keys, so renaming a member must leave them unchanged.
    static const auto members = OstrelGameCore::Static::RecordMembers<BreakingNewsData>()
                                    .Field("ID", &BreakingNewsData::ID)
                                    .Field("Type", &BreakingNewsData::Type)
                                    .Field("Weight", &BreakingNewsData::Weight)
                                    .Field("Multiply_Min", &BreakingNewsData::Multiply_Min)
                                    .Field("Multiply_Max", &BreakingNewsData::Multiply_Max)
                                    .Field("NewsTitleIDs", &BreakingNewsData::NewsTitleIDs)
                                    .Field("GreenArrowNum", &BreakingNewsData::GreenArrowNum)
                                    .Field("RedArrowNumber", &BreakingNewsData::RedArrowNumber)
                                    .Field("Color", &BreakingNewsData::Color);
    return members;
}

}  // namespace Vexalo::Data
