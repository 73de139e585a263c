/*
 * Lists the values a film title row takes from its table, with the film type stored as a name; the
 * list is built once and shared.
 */
#include "game/data/FilmTitleData.h"

namespace Vexalo::Data {

const OstrelGameCore::Static::RecordMembers<FilmTitleData>& FilmTitleData::Members() {
    static const auto members = OstrelGameCore::Static::RecordMembers<FilmTitleData>()
                                    .Field("ID", &FilmTitleData::ID)
                                    .Field("Type", &FilmTitleData::Type)
                                    .Field("Title", &FilmTitleData::Title);
    return members;
}

}  // namespace Vexalo::Data
