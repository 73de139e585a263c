/*
 * Turns a character's table row into a lasting profile record and lists what is saved of it.
 * CreateFrom unpacks the row's packed skill and story lists; from then on Level alone decides
 * which skill is in force, and favorability passes through its clamping setter whether play or the
 * reader sets it.
 */
#include "game/data/CharacterData.h"

#include <algorithm>

#include "engine/Log.h"
#include "game/data/Extensions.h"
#include "game/data/OriginalCharacterData.h"
#include "game/data/RecordLimits.h"

namespace Vexalo::Data {

void CharacterData::SetFavorability(int value) {
    m_favorability = std::clamp(value, -RecordLimits::AMOUNT, RecordLimits::AMOUNT);
}

CharacterData CharacterData::CreateFrom(const OriginalCharacterData& row) {
    CharacterData character;
    character.SourceID = row.ID;
    character.Name = row.Name;
    character.NickName = row.NickName;
    for (std::string& skill : Extensions::SplitList(row.Skill)) {
        // Empty pieces are dropped and the later skills move down a level: "a$$b" makes "b" the
        // skill of level 2, not of level 3.
        if (!skill.empty()) {
            character.Skills.push_back(std::move(skill));
        }
    }
    // The first story is open from the start, even when the table leaves its id empty; the rest open with
    // the levels.
    const std::vector<std::string> stories = Extensions::SplitList(row.Story);
    for (std::size_t index = 0; index < stories.size(); ++index) {
        if (index == 0) {
            character.StoryIDToOpenState.insert({stories[index], true});
        } else if (!stories[index].empty()) {
            character.StoryIDToOpenState.insert({stories[index], false});
        }
    }
    return character;
}

std::string CharacterData::GetCurrentCharacterSkill() const {
    // Must come before the cast below: level 0 would give -1, which as std::size_t is a huge index
    // and would pick the last skill.
    if (Level - 1 < 0) {
        Engine::Log::Error("[CharacterData] GetCurrentCharacterSkill: Level - 1 < 0");
        return "";
    }
    if (Skills.empty()) {
        // The tables give every character a skill; one without has none to apply at any level.
        return "";
    }
    const std::size_t index = static_cast<std::size_t>(Level - 1);
    // With three skills, level 2 gives index 1 and so the second skill, while level 5 gives index
    // 4, past the end, and keeps the third.
    return index < Skills.size() ? Skills[index] : Skills.back();
}

const OstrelGameCore::Static::RecordMembers<CharacterData>& CharacterData::Members() {
    static const auto members =
        OstrelGameCore::Static::RecordMembers<CharacterData>()
            .Property("Favorability", &CharacterData::Favorability, &CharacterData::SetFavorability)
            .Field("Name", &CharacterData::Name)
            .Field("NickName", &CharacterData::NickName)
            .Field("Level", &CharacterData::Level, -RecordLimits::AMOUNT, RecordLimits::AMOUNT)
            .Field("Skills", &CharacterData::Skills)
            .Field("StoryIDToOpenState", &CharacterData::StoryIDToOpenState)
            .Field("Locked", &CharacterData::Locked)
            .Field("SourceID", &CharacterData::SourceID);
    return members;
}

}  // namespace Vexalo::Data
