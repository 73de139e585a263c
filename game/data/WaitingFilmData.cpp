#include "game/data/WaitingFilmData.h"

namespace Vexalo::Data {

void WaitingFilmData::Process(std::function<void()> onCompleted) {
    // The upload itself goes here: FilmManager uploads this film and calls onCompleted when it is over.
    (void)onCompleted;
}

const OstrelGameCore::Static::RecordMembers<WaitingFilmData>& WaitingFilmData::Members() {
    static const auto members = OstrelGameCore::Static::RecordMembers<WaitingFilmData>()
                                    .Field("Title", &WaitingFilmData::Title)
                                    .Field("Type", &WaitingFilmData::Type)
                                    .Field("RemainingDays", &WaitingFilmData::RemainingDays)
                                    .Field("OriginalSubCount", &WaitingFilmData::OriginalSubCount)
                                    .Field("CurrentSubCount", &WaitingFilmData::CurrentSubCount)
                                    .Field("GreenArrowNum", &WaitingFilmData::GreenArrowNum)
                                    .Field("RedArrowNumber", &WaitingFilmData::RedArrowNumber)
                                    .Field("SubTextColor", &WaitingFilmData::SubTextColor);
    return members;
}

}  // namespace Vexalo::Data
