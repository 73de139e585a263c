/*
 * Lists what is saved of an uploaded film and bounds its subscriber count, which may be negative,
 * to the shared amount range on either side of zero.
 */
#include "game/data/UploadedFilmData.h"

#include "game/data/RecordLimits.h"

namespace Vexalo::Data {

const OstrelGameCore::Static::RecordMembers<UploadedFilmData>& UploadedFilmData::Members() {
    static const auto members =
        OstrelGameCore::Static::RecordMembers<UploadedFilmData>()
            .Field("Title", &UploadedFilmData::Title)
            .Field("Type", &UploadedFilmData::Type)
            .Field("SubCount", &UploadedFilmData::SubCount, -RecordLimits::AMOUNT, RecordLimits::AMOUNT);
    return members;
}

}  // namespace Vexalo::Data
