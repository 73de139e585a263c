#pragma once
// The player profile: what outlives runs (characters, talents, milestones, the room, the channel's name).

#include <optional>
#include <string>
#include <vector>

#include "core/RecordMembers.h"
#include "game/data/CharacterData.h"

namespace Vexalo::Data {

// The profile, saved as "PlayerData.txt". Lists left empty (std::nullopt) are saved as null; a new profile
// gets them from the player manager.
class PlayerData {
public:
    // Names the file the profile is saved in.
    static constexpr const char* TYPE_NAME = "Vexalo.Data.PlayerData";

    // Profile identifier, a GUID given to a new profile; stored only.
    std::string UID;
    // Every character's lasting progress.
    std::optional<std::vector<CharacterData>> CharacterDatas;
    // The talent skills in force: for each talent tree node, the skill of its current level.
    std::optional<std::vector<std::string>> TalentSkills;
    // Every talent skill level ever bought; a node whose parent skill is here is unlocked.
    std::optional<std::vector<std::string>> LernedTalentSkills;
    // Talent points available to spend.
    int TalentPoint = 0;
    // Every milestone ever reached, in any run, without duplicates.
    std::vector<std::string> AchievedMilestoneUIDs;
    // The arrangement object in slot A of the room, empty for none.
    std::string ArrageA;
    // The arrangement object in slot B of the room, empty for none.
    std::string ArrageB;
    // The wall object hung on the right; at most one of the three wall places is filled.
    std::string WallArrage_Right;
    // The wall object hung in the main place.
    std::string WallArrage_Main;
    // The wall object hung on the left.
    std::string WallArrage_Left;
    // The wall covering chosen.
    std::string Wall;
    // True while a run is in progress and saved, so "start" continues it.
    bool IsPlaying = false;
    // True until the tutorial has been started once.
    bool ShowTutorial = true;
    // The player's channel name; what "%channel%" stands for in texts.
    std::string ChannelName = "第一個頻道";

    // The character record whose SourceID is `sourceID`, the first in list order; null if none.
    CharacterData* FindCharacter(int sourceID);

    // The saved members, in saved order.
    static const OstrelGameCore::Static::RecordMembers<PlayerData>& Members();
};

}  // namespace Vexalo::Data
