#pragma once
// Raises the scripted events of a moment of play (a day's start or end, a film made or uploaded, a skill, a
// command, a part-time job), plays them one after the other and reports back; and offers mail on the room page.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Manager.h"
#include "engine/EnumNames.h"
#include "engine/Ref.h"
#include "game/script/GameCommandBase.h"

namespace Vexalo::GameEvent {
class GameEventBase;
}

namespace Vexalo::UI {
class GameEventPanel;
}

namespace Vexalo::Manager {

// One queue of events. Not a single instance: each owner (the run manager, the day's summary, the skill
// manager, the part-time manager, each film made or uploaded, each command) makes its own, with
// std::make_shared: a queue being played keeps its manager alive until it is over, so a manager made for one
// use may be dropped at once. The list of events is taken when the manager is made; events registered later
// are not seen by it.
class GameEventManager : public OstrelGameCore::Interface::Manager,
                         public std::enable_shared_from_this<GameEventManager> {
public:
    // The moment an event belongs to.
    enum class TriggerType : std::int32_t {
        OnDayEnded = 0,
        OnDayStarted = 1,
        OnFilmMaked = 2,
        OnFilmUploaded = 3,
        TriggeredByEvent = 4,
        TriggeredBySkill = 5,
        OnPartTimeDone = 6,
        OnPattTimeFail = 7,
        OnPartTimeNormal = 8,
        OnPartTimeBigSuccess = 9,
    };

    // Takes every registered event, in registry order, and the event panel.
    GameEventManager();

    // Queues the forced events of `triggerType` in `groups` (group by group) that may fire now, then one of the
    // competing ones drawn at random, and plays them; `onEventEnded` follows the last. While the tutorial holds
    // events back nothing fires. With nothing to play the run and profile are saved and `onEventEnded` is
    // called at once. Refused (logged; `onEventEnded` never called) while this manager still plays a queue.
    void RiseGameEvent(TriggerType triggerType, const std::vector<int>& groups, std::function<void()> onEventEnded);
    // The same for the skill events named (scene object names): not held back by the tutorial, and nothing is
    // saved when none fires.
    void RiseGameEventBySkill(const std::vector<std::string>& eventObjectNames, std::function<void()> onEventEnded);
    // Plays the next queued event, or reports the queue over.
    void GoNextGameEvnet();
    // Hides the event panel on this manager's behalf.
    void ClosePanel();
    // Offers mail: the room page's mail button runs `gameCommands` when pressed, then marks the mail read.
    // Offering another replaces it.
    static void EnableMailButton(std::vector<Engine::Ref<GameCommand::GameCommandBase>> gameCommands);
    // The mail has been read: no mail waits in the run any more, and the run is saved.
    static void OnMailShown();

    // Whether a queue is being played.
    bool IsRunning() const { return m_isRunning; }

private:
    // An event of the moment that may fire now: queued at once when forced, else added to `candidates`.
    void Consider(GameEvent::GameEventBase& event, std::vector<GameEvent::GameEventBase*>& candidates);
    // Queues one of the competing events, drawn at random, after the forced ones.
    void QueueOneOf(const std::vector<GameEvent::GameEventBase*>& candidates);
    // Plays the queue if it holds anything, else saves (when `save`) and reports at once.
    void Play(std::function<void()> onEventEnded, bool save);

    // Every event registered when the manager was made, in registry order.
    std::vector<Engine::Ref<GameEvent::GameEventBase>> m_allGameEvents;
    // The panel of the events with options.
    Engine::Ref<UI::GameEventPanel> m_gameEventPanel;
    // The events still to play.
    std::deque<Engine::Ref<GameEvent::GameEventBase>> m_gameEventsQueue;
    // Whether a queue is being played.
    bool m_isRunning = false;
    // Called when the queue is over.
    std::function<void()> m_onEventEnded;
};

VEXALO_ENUM_NAMES(GameEventManager::TriggerType, OnDayEnded, OnDayStarted, OnFilmMaked, OnFilmUploaded,
                  TriggeredByEvent, TriggeredBySkill, OnPartTimeDone, OnPattTimeFail, OnPartTimeNormal,
                  OnPartTimeBigSuccess)

}  // namespace Vexalo::Manager
