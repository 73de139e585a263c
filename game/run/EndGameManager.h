#pragma once
// The end of a run: the talent points and favorability the run earned, played out on the end page with the
// optional advert doubling, and granted when the player closes the page.

#include <memory>
#include <string>

#include "core/Manager.h"
#include "engine/Ref.h"

namespace Vexalo::UI {
class EndUIPage;
}

namespace Vexalo::Manager {

// One per end of a run, made by the run manager. The awards are only held here until EndEndGame grants them, so
// a process ended before that grants nothing and the saved run is continued at the next start.
class EndGameManager : public OstrelGameCore::Interface::Manager, public std::enable_shared_from_this<EndGameManager> {
public:
    // The awards a run's days and subscribers earn, before skills and before the doubling.
    struct Awards {
        // Talent points for the player.
        int TalentPoint = 0;
        // Favorability for the character played.
        int Favorability = 0;
    };

    // The awards of the days and subscriber bands: 16 and 31 days, and the subscriber bands from 1,001 on.
    static Awards CalculateAwards(int days, int subs);

    // Works out the awards of the current run and opens the end page with the run's history.
    void BeginEndGame();
    // The history has played: the closing text half a second later.
    void OnHistoriesRanEnded();
    // Shows the closing text, and a second later counts the talent points up.
    void ShowEndInfo();
    // The talent count has ended: the buttons that lead on.
    void OnTalentPointRanEnded();
    // A rewarded advert doubles the talent award once more.
    void DoubleTalentPoint();
    // Opens the favorability panel and counts the favorability up; the end button comes three seconds later.
    void BeginAddFavorability();
    // The favorability count has ended: the double-favorability button.
    void OnFavAddEnded();
    // A rewarded advert doubles the favorability award once more.
    void DoubleFavorability();
    // Grants both awards, closes the page and has the run manager close the run.
    void EndEndGame();
    // The ending text of the milestone with the identifier, for its history entry.
    std::string GetEndInfoString(const std::string& uid) const;

    // The talent award as it stands.
    int CurrentAddTalentPoint() const { return m_currentAddTalentPoint; }
    // The favorability award as it stands.
    int CurrentAddFavorability() const { return m_currentAddFavorability; }

private:
    // Folds the "AddFavorability" skills into the favorability award; after the doubling, so not doubled.
    void AddFavorabilitySkills();
    // Runs `action` on this manager `seconds` from now, unless the manager is gone by then.
    void Schedule(float seconds, void (EndGameManager::*action)());
    // A callback that runs `action` on this manager if it is still there.
    std::function<void()> Later(void (EndGameManager::*action)());

    // The end page, looked up when the end begins.
    Engine::Ref<UI::EndUIPage> m_endUI;
    // The talent-point award.
    int m_currentAddTalentPoint = 0;
    // The favorability award.
    int m_currentAddFavorability = 0;
    // Whether the favorability skills have been folded in, so a second press of the panel's button adds none.
    bool m_favorabilitySkillsAdded = false;
    // Whether EndEndGame has granted the awards; they are granted once.
    bool m_granted = false;
};

}  // namespace Vexalo::Manager
