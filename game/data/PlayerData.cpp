/*
 * Looks up a character's record in the profile and lists the members that are saved, with the
 * range one of them must keep.
 */
#include "game/data/PlayerData.h"

#include "game/data/RecordLimits.h"

namespace Vexalo::Data {

// The result points into the vector itself, so appending a character or replacing the list leaves
// it dangling; use it at once and look it up again later.
CharacterData* PlayerData::FindCharacter(int sourceID) {
    if (!CharacterDatas.has_value()) {
        return nullptr;
    }
    for (CharacterData& character : *CharacterDatas) {
        if (character.SourceID == sourceID) {
            return &character;
        }
    }
    return nullptr;
}

const OstrelGameCore::Static::RecordMembers<PlayerData>& PlayerData::Members() {
    // TalentPoint alone is bounded, to 1000000000 either way: two such values add up to
    // 2000000000, still below the int limit of 2147483647.
    static const auto members =
        OstrelGameCore::Static::RecordMembers<PlayerData>()
            .Field("UID", &PlayerData::UID)
            .Field("CharacterDatas", &PlayerData::CharacterDatas)
            .Field("TalentSkills", &PlayerData::TalentSkills)
            .Field("LernedTalentSkills", &PlayerData::LernedTalentSkills)
            .Field("TalentPoint", &PlayerData::TalentPoint, -RecordLimits::AMOUNT, RecordLimits::AMOUNT)
            .Field("AchievedMilestoneUIDs", &PlayerData::AchievedMilestoneUIDs)
            .Field("ArrageA", &PlayerData::ArrageA)
            .Field("ArrageB", &PlayerData::ArrageB)
            .Field("WallArrage_Right", &PlayerData::WallArrage_Right)
            .Field("WallArrage_Main", &PlayerData::WallArrage_Main)
            .Field("WallArrage_Left", &PlayerData::WallArrage_Left)
            .Field("Wall", &PlayerData::Wall)
            .Field("IsPlaying", &PlayerData::IsPlaying)
            .Field("ShowTutorial", &PlayerData::ShowTutorial)
            .Field("ChannelName", &PlayerData::ChannelName);
    return members;
}

}  // namespace Vexalo::Data
