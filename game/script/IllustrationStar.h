#pragma once
// A star of a character's gallery page: lit while its condition holds, with a full-screen picture and a tip
// telling how to light it.

#include <cstdint>
#include <memory>
#include <string>

#include "core/ConditionBase.h"
#include "core/View.h"
#include "engine/EnumNames.h"
#include "engine/LoadContext.h"
#include "engine/Ref.h"
#include "engine/ResourcePath.h"
#include "engine/Sprite.h"

namespace Vexalo::Game {

// A registered scene component, known by the name of its object (no two stars share one), on one of the three
// places of one character's gallery page.
class IllustrationStar : public OstrelGameCore::Interface::View {
    VEXALO_COMPONENT(IllustrationStar, OstrelGameCore::Interface::View)

public:
    // Where the star sits on the gallery page.
    enum class Star : std::int32_t { Star_left = 0, Star_right = 1, Satr_middle = 2 };

    // Where the star sits.
    Star StarSet() const { return m_starSet; }
    // The character whose gallery page shows the star.
    int CharacterID() const { return m_characterID; }
    // Whether the star is lit: its condition, asked afresh, or true when it has none. A condition that fails
    // (one that needs a run, asked from the title) leaves it dark.
    bool IsUnlocked() const;
    // How to light the star; a star authored without a tip says so, naming its object.
    std::string GetUnlockInfo() const;
    // The full-screen picture; null when none is authored.
    std::shared_ptr<Engine::Sprite> GetFullScreenSprite() const;

    // The checker's faults: a character that is not in the character table, a name or a place of the
    // character's page another star has.
    void CheckAuthored(Engine::LoadContext& ctx) const;

private:
    // Where the star sits.
    Star m_starSet = Star::Satr_middle;
    // When it is lit; none means always.
    Engine::Ref<OstrelGameCore::Common::ConditionBase> m_condition;
    // The character whose page shows it.
    int m_characterID = 0;
    // The full-screen picture.
    Engine::SpritePath m_fullScreenSprite;
    // How to light it.
    std::string m_unlockInfo;
};

VEXALO_ENUM_NAMES(IllustrationStar::Star, Star_left, Star_right, Satr_middle)

}  // namespace Vexalo::Game
