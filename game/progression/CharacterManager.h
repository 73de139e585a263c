#pragma once
// Characters and favorability: records made from the character table, the favorability each level needs, and
// the levels and stories favorability opens.

#include <memory>
#include <optional>
#include <vector>

#include "core/Manager.h"
#include "engine/ProcessState.h"
#include "game/data/CharacterData.h"
#include "game/data/FavorabilityModelData.h"
#include "game/data/OriginalCharacterData.h"

namespace Engine {
class Sprite;
}

namespace Vexalo::Game {
class Milestone;
}

namespace Vexalo::Manager {

// The character table and the favorability model; one per process, made on first use.
class CharacterManager : public OstrelGameCore::Interface::Manager {
public:
    // The name of the character table.
    static constexpr const char* CHARACTER_TABLE = "OriginalCharacterData";
    // The name of the built-in text the favorability model is read from.
    static constexpr const char* FAVORABILITY_MODEL = "FavorabilityModelData";

    // The manager, made on first use; making it loads the character table and reads the favorability model.
    static CharacterManager& Instance();

    // A new record for character `id`: level 1, no favorability, unlocked, skills and stories from its row;
    // nothing when the character table has no such row (the caller says what it was making).
    std::optional<Data::CharacterData> CreateNewCharacter(int id) const;
    // Talent points the character costs to unlock; 0, after an error in the log, for a character not in the
    // table.
    int GetUnlockCost(int characterID) const;
    // Favorability the character needs to rise from `level` to the next; 0 or less at the highest level, and
    // -1, after an error in the log, when the model has no row for that level.
    int GetRequireFavorability(int characterID, int level) const;
    // The rows of the characters the tuning asset lists: the locked ones first, then the unlocked ones, each
    // list in its order. Ids the table lacks are left out.
    std::vector<std::shared_ptr<Data::OriginalCharacterData>> GetAllCharacterData() const;
    // Every registered milestone that belongs to the character, in registry order.
    static std::vector<Game::Milestone*> GetAllMilestone(int characterID);
    // Whether the character table has a row for the id; asked by the content checker, so it logs nothing.
    static bool IsInCharacterTable(int characterID);

    // Adds favorability to the character and raises its level as far as it reaches, each level opening the
    // next story; one message tells the player when the level rose. At the highest level favorability goes on
    // gathering without a cap.
    void AddFavorability(Data::CharacterData& character, int value) const;
    // The character's portrait: the picture named by its Name; null after a warning when there is none.
    static std::shared_ptr<Engine::Sprite> GetCharacterSprite(const Data::CharacterData& character);

    // The favorability model, in table order.
    const std::vector<Data::FavorabilityModelData>& FavorabilityModel() const { return m_favorabilityModel; }

private:
    friend class Engine::Singleton<CharacterManager>;
    // Loads the character table and reads the favorability model; either missing is logged and left empty.
    CharacterManager();

    // The character's table row; null when the table has none.
    static std::shared_ptr<Data::OriginalCharacterData> FindRow(int characterID);

    // The favorability needed per character and level, in table order.
    std::vector<Data::FavorabilityModelData> m_favorabilityModel;
};

}  // namespace Vexalo::Manager
