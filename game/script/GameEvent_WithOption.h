#pragma once
// An event that asks the player: a text on the event panel and a button per option.

#include <string>
#include <vector>

#include "engine/Ref.h"
#include "game/script/GameEventBase.h"
#include "game/script/GameEventOption.h"

namespace Vexalo::GameEvent {

// An event with options; each option has its own weighted outcomes.
class GameEvent_WithOption : public GameEventBase {
    VEXALO_COMPONENT(GameEvent_WithOption, GameEventBase)

public:
    // A new event starts with two empty option slots.
    GameEvent_WithOption();

    // The text the panel shows.
    const std::string& GetContent() const { return m_content; }
    // The options, one per panel button, in order.
    const std::vector<Engine::Ref<GameEventOption>>& GetOptions() const { return m_options; }
    // Every option slot filled, at least two options, and no more than the event panel of the same load has
    // buttons for.
    void CheckAuthored(Engine::LoadContext& ctx) const;

private:
    // The text the panel shows.
    std::string m_content;
    // The options.
    std::vector<Engine::Ref<GameEventOption>> m_options;
};

}  // namespace Vexalo::GameEvent
