/*
 * Looks up characters in the character table and works out what gathered favorability brings them.
 * The constructor loads both sources: the table, which later calls reach row by row through
 * FindRow, and the favorability model, which is kept in a member and scanned by
 * GetRequireFavorability. AddFavorability builds on that scan, spending favorability on levels and
 * opening stories in the record it is given; it doesn't save, so that is left to the caller. The
 * remaining methods turn an id into a record, a cost, a list of rows or the matching milestones.
 */
#include "game/progression/CharacterManager.h"

#include <iterator>

#include <fmt/format.h>

#include "core/GameDataManager.h"
#include "core/GameResourcesManager.h"
#include "core/JsonSerializer.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/TextAsset.h"
#include "game/data/Const.h"
#include "game/data/GameProperties.h"
#include "game/run/ConfirmWindowManager.h"
#include "game/script/Milestone.h"

namespace Vexalo::Manager {

using OstrelGameCore::Static::GameDataManager;
using OstrelGameCore::Static::GameResourcesManager;

CharacterManager& CharacterManager::Instance() { return Engine::Singleton<CharacterManager>::Instance(); }

CharacterManager::CharacterManager() {
    GameDataManager::LoadGameData<Data::OriginalCharacterData>(CHARACTER_TABLE, false);
    const std::shared_ptr<Engine::TextAsset> text =
        GameResourcesManager::LoadResource<Engine::TextAsset>(FAVORABILITY_MODEL);
    // The manager stays usable with an empty model: GetRequireFavorability then finds no row and
    // gives -1, which AddFavorability takes as the end of the levels.
    if (text == nullptr) {
        Engine::Log::Error("[CharacterManager] The favorability model is missing; every level is the highest");
        return;
    }
    std::string error;
    if (!OstrelGameCore::Static::JsonSerializer::LoadContent(text->GetText(), m_favorabilityModel, FAVORABILITY_MODEL,
                                                             &error)) {
        Engine::Log::Error(fmt::format("[CharacterManager] Can't read the favorability model: {0}", error));
        // Drops any rows read before the failure, so levels are not judged by half a model.
        m_favorabilityModel.clear();
    }
}

std::shared_ptr<Data::OriginalCharacterData> CharacterManager::FindRow(int characterID) {
    return GameDataManager::LoadGameData<Data::OriginalCharacterData>(CHARACTER_TABLE, characterID, false);
}

std::optional<Data::CharacterData> CharacterManager::CreateNewCharacter(int id) const {
    const std::shared_ptr<Data::OriginalCharacterData> row = FindRow(id);
    if (row == nullptr) {
        return std::nullopt;
    }
    return Data::CharacterData::CreateFrom(*row);
}

int CharacterManager::GetUnlockCost(int characterID) const {
    const std::shared_ptr<Data::OriginalCharacterData> row = FindRow(characterID);
    if (row == nullptr) {
        Engine::Log::Error(fmt::format("[CharacterManager] The character table has no character {0}", characterID));
        return 0;
    }
    return row->UnlockCost;
}

// `level` is the level being left, not the one reached: a row with Lv 2 and Require 50 means 50
// points lead from level 2 to level 3. The scan stops at the first match, so of two rows for the
// same character and level the earlier one counts.
int CharacterManager::GetRequireFavorability(int characterID, int level) const {
    for (const Data::FavorabilityModelData& model : m_favorabilityModel) {
        if (model.OriginalCharacterDataID == characterID && model.Lv == level) {
            return model.Require;
        }
    }
    Engine::Log::Error(
        fmt::format("Can't find RequireFavorability in character id={0}, level={1}", characterID, level));
    return -1;
}

std::vector<std::shared_ptr<Data::OriginalCharacterData>> CharacterManager::GetAllCharacterData() const {
    std::vector<std::shared_ptr<Data::OriginalCharacterData>> rows;
    const std::shared_ptr<Data::GameProperties> properties =
        GameResourcesManager::LoadResource<Data::GameProperties>(Data::GameProperties::RESOURCE_NAME);
    if (properties == nullptr) {
        return rows;
    }
    // Looping over pointers keeps the locked-then-unlocked order without copying either list. An
    // id found in both lists gives its row twice.
    for (const std::vector<int>* ids : {&properties->lockedCharacterIDs, &properties->unlockedCharacterIDs}) {
        for (const int id : *ids) {
            if (std::shared_ptr<Data::OriginalCharacterData> row = FindRow(id)) {
                rows.push_back(std::move(row));
            }
        }
    }
    return rows;
}

std::vector<Game::Milestone*> CharacterManager::GetAllMilestone(int characterID) {
    std::vector<Game::Milestone*> milestones;
    for (Game::Milestone* milestone : GetViews<Game::Milestone>()) {
        if (milestone->BelongsToCharacterID() == characterID) milestones.push_back(milestone);
    }
    return milestones;
}

bool CharacterManager::IsInCharacterTable(int characterID) {
    // A missing or broken table is reported where the tables are checked, not again for every milestone.
    Engine::LogCapture quiet;
    // The capture above is a named local, so it lasts until the return and covers this lookup.
    return FindRow(characterID) != nullptr;
}

// Favorability is spent on each level, and the rest counts towards the next. With 30 gathered at
// level 1, 100 added, and needs of 50 and then 70, the total of 130 falls to 80 at level 2 and to
// 10 at level 3, where it stays if level 3 needs more. A negative value lowers the favorability
// but takes no level back.
void CharacterManager::AddFavorability(Data::CharacterData& character, int value) const {
    character.SetFavorability(character.Favorability() + value);
    bool leveledUp = false;
    for (;;) {
        const int require = GetRequireFavorability(character.SourceID, character.Level);
        // A need of 0 or less has to end the loop: subtracting it would never use the favorability
        // up, and the level would climb without end.
        if (require <= 0 || character.Favorability() < require) {
            break;
        }
        character.SetFavorability(character.Favorability() - require);
        character.Level += 1;
        leveledUp = true;
        // Each level reached opens the story at the same place in the list: level 2 the second, and so on.
        const std::size_t storyIndex = static_cast<std::size_t>(character.Level - 1);
        // A character can have more levels than stories; levels past the last story still count
        // but open nothing. The first story is never opened here, since the index is at least 1
        // after a rise.
        if (storyIndex < character.StoryIDToOpenState.size()) {
            std::next(character.StoryIDToOpenState.begin(), static_cast<std::ptrdiff_t>(storyIndex))->second = true;
        }
    }
    if (leveledUp) {
        const Data::Const& texts = Data::Const::Instance();
        ConfirmWindowManager::Instance().ShowCommonMessage(texts.GetConstString("LEVEL_UP_TIP"),
                                                           texts.GetConstString("CONFIRM_TITLE_EVENT"), nullptr);
    }
}

std::shared_ptr<Engine::Sprite> CharacterManager::GetCharacterSprite(const Data::CharacterData& character) {
    return GameResourcesManager::LoadResource<Engine::Sprite>(character.Name);
}

}  // namespace Vexalo::Manager
