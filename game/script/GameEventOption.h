#pragma once
// One option of an event's panel: its caption and its weighted outcomes.

#include <string>
#include <vector>

#include "engine/Component.h"
#include "game/script/GameEventBase.h"

namespace Vexalo::GameEvent {

// A plain scene component (not registered), named by the event that offers it.
class GameEventOption : public Engine::Component {
    VEXALO_COMPONENT(GameEventOption, Engine::Component)

public:
    // The caption of its button.
    const std::string& GetButtonString() const { return m_buttonString; }
    // Draws one outcome and gives its commands; null when it has no outcomes.
    const std::vector<Engine::Ref<GameCommand::GameCommandBase>>* RollResult() const;

private:
    // The caption of its button.
    std::string m_buttonString;
    // The weighted outcomes.
    std::vector<GameEventBase::ResultData> m_results;
};

}  // namespace Vexalo::GameEvent
