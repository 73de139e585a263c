/*
 * Loads the tuning asset that sets a run's starting values, its stages, film types and some
 * display settings. Load takes the text from the resources and fills a new object through the
 * member list; callers get either a completely read object or null, so the result has to be
 * checked before use. FilmTypeNumber then translates a type name into the number scripted content
 * uses.
 */
#include "game/data/GameProperties.h"

#include <optional>

#include <fmt/format.h>

#include "core/JsonSerializer.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace Vexalo::Data {

int GameProperties::FilmTypeNumber(const std::string& type) const {
    // The number is the place in the list counted from 1, so the third type gives 3. Moving a type
    // in the asset therefore changes what numbers in existing content refer to. The name must
    // match exactly; an unknown one gives -1, which is not a valid number.
    for (std::size_t i = 0; i < filmTypeDatas.size(); ++i) {
        if (filmTypeDatas[i].Type() == type) return static_cast<int>(i) + 1;
    }
    return -1;
}

std::shared_ptr<GameProperties> GameProperties::Load(const std::string& path) {
    const std::optional<std::string> text = Engine::Resources::LoadText(path);
    // Returns null without logging here, unlike a text that is present but can't be read.
    if (!text.has_value()) {
        return nullptr;
    }
    auto properties = std::make_shared<GameProperties>(path);
    std::string error;
    if (!OstrelGameCore::Static::JsonSerializer::LoadContent(*text, *properties, path, &error)) {
        Engine::Log::Error(fmt::format("[GameProperties] Can't read {0}: {1}", path, error));
        // The partly filled object is released on return, so no caller sees a mix of read values
        // and defaults.
        return nullptr;
    }
    return properties;
}

const OstrelGameCore::Static::RecordMembers<GameProperties::CheckGameStage>& GameProperties::CheckGameStage::Members() {
    // These are the keys of each entry in the asset's "gameStages" list.
    static const auto members = OstrelGameCore::Static::RecordMembers<CheckGameStage>()
                                    .Field("day", &CheckGameStage::day)
                                    .Field("needSubs", &CheckGameStage::needSubs)
                                    .Field("titleString", &CheckGameStage::titleString)
                                    .Field("mainText", &CheckGameStage::mainText);
    return members;
}

const OstrelGameCore::Static::RecordMembers<GameProperties>& GameProperties::Members() {
    // No ranges are given, so numbers are taken as the asset states them. The quoted names must
    // match the asset's keys letter for letter, including unusual spellings such as
    // "checkLoyaltyPerDyas"; renaming a C++ member is possible as long as its quoted name stays.
    static const auto members =
        OstrelGameCore::Static::RecordMembers<GameProperties>()
            .Field("unlockedCharacterIDs", &GameProperties::unlockedCharacterIDs)
            .Field("lockedCharacterIDs", &GameProperties::lockedCharacterIDs)
            .Field("initSubCount", &GameProperties::initSubCount)
            .Field("initMoney", &GameProperties::initMoney)
            .Field("initFilmQuota", &GameProperties::initFilmQuota)
            .Field("minFilmingCostDays", &GameProperties::minFilmingCostDays)
            .Field("getSubscribePerMoney", &GameProperties::getSubscribePerMoney)
            .Field("gameStages", &GameProperties::gameStages)
            .Field("skipFilmDays", &GameProperties::skipFilmDays)
            .Field("skipFilmDaysRequireFilmQuota", &GameProperties::skipFilmDaysRequireFilmQuota)
            .Field("checkLoyaltyPerDyas", &GameProperties::checkLoyaltyPerDyas)
            .Field("loyaltyBaseValue", &GameProperties::loyaltyBaseValue)
            .Field("filmTypeDatas", &GameProperties::filmTypeDatas)
            .Field("talentNunberRunningTime", &GameProperties::talentNunberRunningTime)
            .Field("favorabilityNunberRunningTime", &GameProperties::favorabilityNunberRunningTime)
            .Field("bookmarkAddHeight", &GameProperties::bookmarkAddHeight)
            .Field("bookmarkEnableColor", &GameProperties::bookmarkEnableColor)
            .Field("bookmarkDisableColor", &GameProperties::bookmarkDisableColor);
    return members;
}

}  // namespace Vexalo::Data
