#pragma once
// An achievement of one character: tested whenever the run's subscribers change, recorded for the run and the
// player, announced in the milestone window and rewarded with commands.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/ConditionBase.h"
#include "core/IProcessable.h"
#include "core/View.h"
#include "engine/LoadContext.h"
#include "engine/Ref.h"
#include "engine/ResourcePath.h"
#include "engine/Sprite.h"
#include "game/script/GameCommandBase.h"

namespace Vexalo::Game {

// A registered scene component, known by the name of its object: runs and the profile store that name, so no
// two milestones may share one.
class Milestone : public OstrelGameCore::Interface::View, public IProcessable {
    VEXALO_COMPONENT(Milestone, OstrelGameCore::Interface::View)

public:
    // Tests the milestone now and, when it is reached, records it, shows its window and runs its commands;
    // `onDone` is called once all of that is over.
    void Process(std::function<void()> onDone) override;
    // Runs the milestone's commands, then the `onDone` of the test that reached it.
    void ProcessGameCommands();

    // The identity runs and the profile store: the name of its object.
    const std::string& GetUID() const;
    // The character (its table id) the milestone belongs to; -1 belongs to none.
    int BelongsToCharacterID() const { return m_characterID; }
    // Order of testing and of listing.
    int SortIndex() const { return m_sortIndex; }
    // Whether reaching it shows the milestone window; milestones without one are not listed in the gallery.
    bool IsVisable() const { return m_showPopup; }
    // The full title.
    const std::string& GetTitle() const { return m_title; }
    // The short title, for the gallery's buttons.
    const std::string& GetShortTitle() const { return m_shortTitle; }
    // The picture of the reached milestone; null when none is authored.
    std::shared_ptr<Engine::Sprite> GetUnlockSprite() const;
    // The text of its window.
    const std::string& GetUnlockDescription() const { return m_unlockDescription; }
    // The end page's line for it; {0} is the day it was reached.
    const std::string& GetEndingInfoString() const { return m_endingInfoString; }

    // The checker's faults: a character that is not in the character table, a name another milestone has.
    void CheckAuthored(Engine::LoadContext& ctx) const;

private:
    // The character the milestone belongs to.
    int m_characterID = -1;
    // Order of testing and of listing.
    int m_sortIndex = 0;
    // When it is reached; none means as soon as it is tested.
    Engine::Ref<OstrelGameCore::Common::ConditionBase> m_condition;
    // The picture of the reached milestone.
    Engine::SpritePath m_unlockSprite;
    // The full title.
    std::string m_title;
    // The short title.
    std::string m_shortTitle;
    // Whether reaching it shows its window.
    bool m_showPopup = true;
    // The text of its window.
    std::string m_unlockDescription;
    // The end page's line.
    std::string m_endingInfoString;
    // Run once it is reached, after its window is closed.
    std::vector<Engine::Ref<GameCommand::GameCommandBase>> m_onConfirmedCommands;

    // The completion of the test now reaching the milestone.
    std::function<void()> m_onDone;
};

}  // namespace Vexalo::Game
