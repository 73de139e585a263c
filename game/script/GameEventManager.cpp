/*
 * Collects the events that may fire for a moment or a skill, queues them and plays them one at a
 * time. Forced events all enter the queue; of the rest, one is drawn at random and goes last. Each
 * event gets a callback that starts the next, and the caller's callback runs when the queue is
 * empty. m_isRunning guards the queue and that stored callback against a second request. The mail
 * functions stand apart from the queue and use only the room page and the current run.
 */
#include "game/script/GameEventManager.h"

#include <algorithm>
#include <utility>

#include "engine/Barrier.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "game/run/GameManager.h"
#include "game/run/GameUtility.h"
#include "game/script/GameCommandRunner.h"
#include "game/script/GameEventBase.h"
#include "game/script/GameEvent_DoGameCommand.h"
#include "game/script/GameEvent_WithOption.h"
#include "game/ui/ArrangeUIPage.h"
#include "game/ui/GameEventPanel.h"

namespace Vexalo::Manager {

// The panel and the events are looked up once, here. The references may lose their targets later,
// which is why each use tests for null.
GameEventManager::GameEventManager() : m_gameEventPanel(GetPage<UI::GameEventPanel>()) {
    for (GameEvent::GameEventBase* event : GetViews<GameEvent::GameEventBase>()) m_allGameEvents.emplace_back(event);
}

void GameEventManager::RiseGameEvent(TriggerType triggerType, const std::vector<int>& groups,
                                     std::function<void()> onEventEnded) {
    const GameManager* game = GameManager::Existing();
    // Tested before the running check, so a paused game completes the request at once, even while
    // a queue is playing.
    if (game != nullptr && game->pauseEvent) {
        if (onEventEnded) onEventEnded();
        return;
    }
    // Refusing keeps the running queue and its stored callback from being overwritten; the refused
    // request's own callback is not called.
    if (m_isRunning) {
        Engine::Log::Error("Previous Event Queue is not over yet");
        return;
    }
    std::vector<GameEvent::GameEventBase*> candidates;
    // With groups {0, 3}, the forced events of group 0 are queued before those of group 3, but the
    // candidates of both share a single draw.
    for (const int group : groups) {
        for (const auto& ref : m_allGameEvents) {
            GameEvent::GameEventBase* event = ref.Get();
            if (event == nullptr || event->TriggerType() != triggerType || event->Group() != group) continue;
            Consider(*event, candidates);
        }
    }
    QueueOneOf(candidates);
    Play(std::move(onEventEnded), true);
}

// Selects by object name instead of group, in the manager's own event order, not the order of the
// names given. Unlike RiseGameEvent it does not look at pauseEvent, and it does not save when
// nothing fires.
void GameEventManager::RiseGameEventBySkill(const std::vector<std::string>& eventObjectNames,
                                            std::function<void()> onEventEnded) {
    if (m_isRunning) {
        Engine::Log::Error("Previous Event Queue is not over yet");
        return;
    }
    std::vector<GameEvent::GameEventBase*> candidates;
    for (const auto& ref : m_allGameEvents) {
        GameEvent::GameEventBase* event = ref.Get();
        if (event == nullptr || event->TriggerType() != TriggerType::TriggeredBySkill) continue;
        const std::string& name = event->GetGameObject().GetName();
        if (std::find(eventObjectNames.begin(), eventObjectNames.end(), name) == eventObjectNames.end()) continue;
        Consider(*event, candidates);
    }
    QueueOneOf(candidates);
    Play(std::move(onEventEnded), false);
}

// The condition is asked while the queue is being built and not again at the event's turn, so what
// an earlier event changes does not withdraw a later one.
void GameEventManager::Consider(GameEvent::GameEventBase& event, std::vector<GameEvent::GameEventBase*>& candidates) {
    if (!event.IsCanBeTriggered()) return;
    if (event.IsForceTrigger()) {
        m_gameEventsQueue.emplace_back(&event);
    } else {
        candidates.push_back(&event);
    }
}

void GameEventManager::QueueOneOf(const std::vector<GameEvent::GameEventBase*>& candidates) {
    if (candidates.empty()) return;
    // The upper bound has to be exclusive for the index to stay inside the list: three candidates
    // give 0, 1 or 2.
    m_gameEventsQueue.emplace_back(
        candidates[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(candidates.size())))]);
}

void GameEventManager::Play(std::function<void()> onEventEnded, bool save) {
    if (!m_gameEventsQueue.empty()) {
        // The callback and the flag are set before the first step, because an event that completes
        // at once can run the whole queue to its end inside that call.
        m_onEventEnded = std::move(onEventEnded);
        m_isRunning = true;
        GoNextGameEvnet();
        return;
    }
    // Reached only when nothing was queued; the save comes before the callback, so it holds the
    // run as it stood before the caller goes on.
    if (save) GameUtility::SaveAll();
    if (onEventEnded) onEventEnded();
}

void GameEventManager::GoNextGameEvnet() {
    if (m_gameEventsQueue.empty()) {
        // The flag is cleared and the callback moved out before the call, so the callback may
        // raise a new queue on this manager without being refused or having its own callback
        // wiped.
        m_isRunning = false;
        std::function<void()> done = std::move(m_onEventEnded);
        m_onEventEnded = nullptr;
        if (done) done();
        return;
    }
    GameEvent::GameEventBase* event = m_gameEventsQueue.front().Get();
    // Removed before it plays, so a `next` called at once finds the following event at the front.
    m_gameEventsQueue.pop_front();
    if (event != nullptr) {
        // Which event played, and for which moment, is what a report of a strange day needs first.
        const std::string* moment = EnumNamesOf(event->TriggerType()).NameOf(event->TriggerType());
        Engine::Log::Info("[GameEventManager] " + (moment != nullptr ? *moment : std::string("?")) + " event " +
                          event->GetGameObject().GetName());
    }
    // The owner may drop the manager while an event waits for the player: the report keeps it alive.
    auto next = [self = weak_from_this().lock(), this] { GoNextGameEvnet(); };
    // A reference that has lost its event is null here; both casts then fail and the code reaches
    // the throw at the end.
    if (auto* withOption = dynamic_cast<GameEvent::GameEvent_WithOption*>(event)) {
        UI::GameEventPanel* panel = m_gameEventPanel.Get();
        if (panel == nullptr) {
            Engine::Log::Error("[GameEventManager] no GameEventPanel to ask " + withOption->Describe());
            // Without a panel nobody could answer, so the event is skipped to keep the queue
            // moving.
            next();
            return;
        }
        panel->SetDescription(withOption->GetContent());
        const auto& options = withOption->GetOptions();
        panel->SetOptionCount(static_cast<int>(options.size()));
        // Nothing here calls `next`; it is handed over with each button, and the queue waits until
        // one of them reports back.
        for (std::size_t i = 0; i < options.size(); ++i) panel->SetButton(static_cast<int>(i), options[i].Get(), next);
        // A panel still open from the event before is only refilled, not enabled a second time.
        if (!panel->IsEnabled()) panel->EnablePage(this, true);
        return;
    }
    if (auto* doCommand = dynamic_cast<GameEvent::GameEvent_DoGameCommand*>(event)) {
        doCommand->Do(next);
        return;
    }
    // Cleared before the throw, so later requests are not refused as if this queue were still
    // playing.
    m_isRunning = false;
    throw Engine::NotImplementedError("[GameEventManager] an event of a kind that cannot be played: " +
                                      (event != nullptr ? event->Describe() : std::string("(gone)")));
}

void GameEventManager::ClosePanel() {
    if (UI::GameEventPanel* panel = m_gameEventPanel.Get()) panel->EnablePage(this, false);
}

void GameEventManager::EnableMailButton(std::vector<Engine::Ref<GameCommand::GameCommandBase>> gameCommands) {
    UI::ArrangeUIPage* room = GetPage<UI::ArrangeUIPage>();
    if (room == nullptr) {
        Engine::Log::Error("[GameEventManager] no room page to offer the mail on");
        return;
    }
    // The closure owns the commands, so the mail can wait after the caller's list is gone.
    room->ShowMailButton(
        [commands = std::move(gameCommands)] { GameCommand::GameCommandRunner::Run(commands, OnMailShown); });
}

// Runs when the mail's commands are over, so until then MailEventID is not cleared from here and a
// save made meanwhile can still name the mail. Without a manager or a current run there is nothing
// to clear.
void GameEventManager::OnMailShown() {
    if (GameManager* game = GameManager::Existing()) {
        if (Data::GameData* run = game->CurrentGame()) {
            run->MailEventID = -1;
            GameUtility::SaveGame();
        }
    }
}

}  // namespace Vexalo::Manager
