#pragma once
// The owner of the player profile for the whole process: loads it at start-up or makes a new one.

#include <memory>

#include "core/Manager.h"
#include "game/data/PlayerData.h"

namespace Vexalo::Data {
class GameProperties;
}

namespace Vexalo::Manager {

// Holds the profile and keeps a record in it for every character the tuning asset lists.
class PlayerManager : public OstrelGameCore::Interface::Manager {
public:
    // The one player manager, made on first use.
    static PlayerManager& Instance();

    // The profile; null until InitPlayerData has run.
    Data::PlayerData* Player() const { return m_player.get(); }

    // Loads the saved profile, or makes and saves a new one, once per process; later calls do nothing. A saved
    // profile gets records for listed characters it lacks (saved again if any were added); a saved profile
    // that is not a profile is kept aside and a new one made in its place. One the disk will not give is left
    // as it is: the player is told in a message window, no profile is held (so none is saved over it), and
    // confirming the message, or a later call, tries again. Removes what interrupted saves left first.
    void InitPlayerData();
    // Reads the saved profile again into the profile held (the same object, so whoever holds it sees the new
    // one), as InitPlayerData reads it; after saves were replaced by an import. A profile that cannot be read
    // leaves the one held, after an error; none held yet, InitPlayerData runs.
    void ReloadPlayerData();

    // A new profile: a fresh GUID, empty talent lists, and one record per listed character, the unlocked ones
    // first, then the locked ones, each in the tuning asset's order. Not saved.
    Data::PlayerData CreateNewPlayerData() const;

private:
    // Appends a record for each listed character the profile lacks, unlocked or locked as its list says;
    // whether any was appended.
    static bool AddMissingCharacters(Data::PlayerData& player, const Data::GameProperties& properties);
    // A new record for the character with table id `id`, with Locked as given; null after an error when the
    // character table has no such row.
    static std::unique_ptr<Data::CharacterData> CreateNewCharacter(int id, bool locked);
    // Warns once of each talent skill the loaded profile names and the skill table lacks.
    static void WarnOfUnknownTalentSkills(const Data::PlayerData& player);
    // The tuning asset; null after an error when it cannot be loaded.
    static std::shared_ptr<Data::GameProperties> Properties();

    // The profile, held from InitPlayerData until the process state goes.
    std::unique_ptr<Data::PlayerData> m_player;
};

}  // namespace Vexalo::Manager
