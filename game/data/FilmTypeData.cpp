#include "game/data/FilmTypeData.h"

#include "core/GameResourcesManager.h"

namespace Vexalo::Data {

std::shared_ptr<Engine::Sprite> FilmTypeData::Icon() const {
    return OstrelGameCore::Static::GameResourcesManager::LoadResource<Engine::Sprite>(m_icon);
}

const OstrelGameCore::Static::RecordMembers<FilmTypeData>& FilmTypeData::Members() {
    // Only the reader sets the two values; the game reads them through the getters.
    static const auto members =
        OstrelGameCore::Static::RecordMembers<FilmTypeData>()
            .Property("Type", &FilmTypeData::Type,
                      [](FilmTypeData& data, std::string value) { data.m_type = std::move(value); })
            .Property("Icon", &FilmTypeData::IconName,
                      [](FilmTypeData& data, std::string value) { data.m_icon = std::move(value); });
    return members;
}

}  // namespace Vexalo::Data
