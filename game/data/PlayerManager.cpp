/*
 * Loads, creates and refreshes the one profile that the rest of the game reads through Player(). A
 * loaded profile is first topped up with the characters the tuning asset lists, then checked for
 * talent skills without a table row, and at last shown in the room. A new profile goes through the
 * same top-up before its first save. While the saved file cannot be read, m_player stays null,
 * which both blocks saving and lets a later call try again.
 */
#include "game/data/PlayerManager.h"

#include <optional>
#include <set>
#include <string>

#include <fmt/format.h>

#include "core/GameResourcesManager.h"
#include "engine/Guid.h"
#include "engine/Log.h"
#include "engine/ProcessState.h"
#include "game/data/Const.h"
#include "game/data/GameProperties.h"
#include "game/progression/CharacterManager.h"
#include "game/progression/SkillManager.h"
#include "game/run/ConfirmWindowManager.h"
#include "game/run/GameUtility.h"
#include "game/ui/state/EditArrageState.h"

namespace Vexalo::Manager {

PlayerManager& PlayerManager::Instance() { return Engine::Singleton<PlayerManager>::Instance(); }

void PlayerManager::InitPlayerData() {
    // A held profile ends the call here, so repeated calls cannot overwrite progress with an older
    // save.
    if (m_player != nullptr) {
        return;
    }
    // Runs before the load, so that what interrupted saves left is dealt with before the profile
    // is read.
    GameUtility::PrepareSaveFolder();
    if (std::unique_ptr<Data::PlayerData> saved = GameUtility::LoadSavedPlayer()) {
        m_player = std::move(saved);
        const std::shared_ptr<Data::GameProperties> properties = Properties();
        // Without the tuning asset the profile is still used as loaded, with no characters added.
        // It is written back just when a record was appended.
        if (properties != nullptr && AddMissingCharacters(*m_player, *properties)) {
            GameUtility::SavePlayer();
        }
        WarnOfUnknownTalentSkills(*m_player);
    } else if (GameUtility::LastLoadProblem() == OstrelGameCore::Static::SaveReadProblem::CannotRead) {
        // The disk would not give the profile, which may hold all the player's progress: a new one saved now
        // would replace it. No profile is held, so nothing is saved, until a later try reads it.
        Engine::Log::Error("[PlayerManager] The saved profile cannot be read; no profile until it can be");
        const Data::Const& texts = Data::Const::Instance();
        // The callback captures nothing and finds m_player still null, so confirming runs the
        // whole load again, and shows this message again if the disk still refuses.
        ConfirmWindowManager::Instance().ShowCommonMessage(texts.GetConstString("PROFILE_UNREADABLE_MSG"),
                                                           texts.GetConstString("CONFIRM_TITLE_ERROR"),
                                                           [] { Instance().InitPlayerData(); });
        return;
    } else {
        // Reached when there is no saved profile or its content was not a profile. m_player is set
        // before SavePlayer, which takes no argument and saves the profile held.
        m_player = std::make_unique<Data::PlayerData>(CreateNewPlayerData());
        GameUtility::SavePlayer();
    }
    // The room shows the saved arrangement from the start; the state is never started, so no page opens.
    std::make_shared<UI::UIState::EditArrageState>()->Refresh();
}

void PlayerManager::ReloadPlayerData() {
    if (m_player == nullptr) {
        InitPlayerData();
        return;
    }
    std::unique_ptr<Data::PlayerData> saved = GameUtility::LoadSavedPlayer();
    // Any failure counts here, a missing file included: unlike InitPlayerData, no new profile
    // replaces the one held.
    if (saved == nullptr) {
        Engine::Log::Error("[PlayerManager] The saved profile could not be read again; the one held stays");
        return;
    }
    *m_player = std::move(*saved);
    const std::shared_ptr<Data::GameProperties> properties = Properties();
    // The imported profile may come from a tuning with fewer characters, so it gets the same
    // top-up as at start-up.
    if (properties != nullptr && AddMissingCharacters(*m_player, *properties)) GameUtility::SavePlayer();
    WarnOfUnknownTalentSkills(*m_player);
    std::make_shared<UI::UIState::EditArrageState>()->Refresh();
}

void PlayerManager::WarnOfUnknownTalentSkills(const Data::PlayerData& player) {
    // A missing list and an empty one count alike; with no name in either, the skill table is not
    // consulted.
    const bool named = (player.TalentSkills && !player.TalentSkills->empty()) ||
                       (player.LernedTalentSkills && !player.LernedTalentSkills->empty());
    if (!named) return;
    const SkillManager& skills = SkillManager::Instance();
    // Shared by both lists: a name found in both is reported once, under TalentSkills, since that
    // list is walked first.
    std::set<std::string> warned;
    // The pairs hold pointers to the optionals, so neither list is copied; hence the double
    // dereference to reach the names.
    for (const auto& [list, key] : {std::pair{&player.TalentSkills, "TalentSkills"},
                                    std::pair{&player.LernedTalentSkills, "LernedTalentSkills"}}) {
        if (!list->has_value()) continue;
        for (const std::string& name : **list) {
            // A skill with no row has no type, so it changes nothing; it stays saved for a content that has it.
            if (skills.GetEffectTo(name).empty() && warned.insert(name).second) {
                Engine::Log::Warning(fmt::format(
                    "[PlayerManager] The profile's {0} names the skill \"{1}\", which the skill table lacks; it is "
                    "kept and does nothing",
                    key, name));
            }
        }
    }
}

Data::PlayerData PlayerManager::CreateNewPlayerData() const {
    Data::PlayerData player;
    player.UID = Engine::Guid::NewGuid();
    // The three lists are made present but empty, as a list without a value would be saved as
    // null.
    player.CharacterDatas.emplace();
    player.TalentSkills.emplace();
    player.LernedTalentSkills.emplace();
    player.TalentPoint = 0;
    // If the tuning asset is absent the new profile has no characters; the top-up on a later load
    // adds them.
    if (const std::shared_ptr<Data::GameProperties> properties = Properties()) {
        AddMissingCharacters(player, *properties);
    }
    return player;
}

bool PlayerManager::AddMissingCharacters(Data::PlayerData& player, const Data::GameProperties& properties) {
    if (!player.CharacterDatas.has_value()) {
        // A profile saved with no character list at all still gets the listed characters.
        player.CharacterDatas.emplace();
    }
    bool added = false;
    // The unlocked list goes first, so an id in both lists ends up unlocked. With unlocked 1, 2
    // and locked 2, 3, a profile holding 1 gains 2 unlocked and 3 locked.
    for (const auto& [ids, locked] :
         {std::pair{&properties.unlockedCharacterIDs, false}, std::pair{&properties.lockedCharacterIDs, true}}) {
        for (const int id : *ids) {
            // An existing record is left untouched, its Locked flag included, so moving an id
            // between the lists does not change old profiles. This also drops ids repeated within
            // a list.
            if (player.FindCharacter(id) != nullptr) {
                continue;
            }
            // An id without a table row is skipped and does not count as added; it is tried again
            // on the next load.
            if (std::unique_ptr<Data::CharacterData> character = CreateNewCharacter(id, locked)) {
                player.CharacterDatas->push_back(std::move(*character));
                added = true;
            }
        }
    }
    return added;
}

std::unique_ptr<Data::CharacterData> PlayerManager::CreateNewCharacter(int id, bool locked) {
    std::optional<Data::CharacterData> character = CharacterManager::Instance().CreateNewCharacter(id);
    if (!character.has_value()) {
        Engine::Log::Error(fmt::format("[PlayerManager] The character table has no character {0}", id));
        return nullptr;
    }
    // Set after creation, because the character manager is given just the id and cannot know which
    // list it came from.
    character->Locked = locked;
    return std::make_unique<Data::CharacterData>(std::move(*character));
}

std::shared_ptr<Data::GameProperties> PlayerManager::Properties() {
    // The run manager's Properties is this same cached asset; it is read here until the run manager exists.
    std::shared_ptr<Data::GameProperties> properties =
        OstrelGameCore::Static::GameResourcesManager::LoadResource<Data::GameProperties>(
            Data::GameProperties::RESOURCE_NAME);
    // Logged here, so callers need just test for null and go on without the characters.
    if (properties == nullptr) {
        Engine::Log::Error("[PlayerManager] No tuning asset: the profile gets no characters");
    }
    return properties;
}

}  // namespace Vexalo::Manager
