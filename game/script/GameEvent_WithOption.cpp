/*
 * Registers the text and options of an event that asks the player, and checks them as the content
 * loads, against the event panel too when the loaded components are at hand.
 */
#include "game/script/GameEvent_WithOption.h"

#include <string>

#include "engine/TypeBuilder.h"
#include "game/ui/GameEventPanel.h"

namespace Vexalo::GameEvent {

VEXALO_DEFINE_COMPONENT(GameEvent_WithOption, type.Field("m_content", &GameEvent_WithOption::m_content);
                        type.Field("m_options", &GameEvent_WithOption::m_options);
                        type.Check(&GameEvent_WithOption::CheckAuthored))

GameEvent_WithOption::GameEvent_WithOption() : m_options(2) {}

void GameEvent_WithOption::CheckAuthored(Engine::LoadContext& ctx) const {
    for (std::size_t i = 0; i < m_options.size(); ++i) {
        if (!m_options[i]) ctx.Error("option slot " + std::to_string(i) + " of the event is empty");
    }
    // Counts slots, filled or not: a new event's two empty slots give two slot errors but not this
    // one.
    if (m_options.size() < 2) ctx.Error("an event with options needs at least two");
    if (ctx.Loaded == nullptr) return;
    for (const Engine::Component* component : *ctx.Loaded) {
        const auto* panel = dynamic_cast<const UI::GameEventPanel*>(component);
        // As many options as buttons is accepted; four options on a panel with three buttons are
        // reported.
        if (panel != nullptr && static_cast<int>(m_options.size()) > panel->ButtonCount()) {
            ctx.Error("the event has " + std::to_string(m_options.size()) +
                      " options; the event panel has buttons for " + std::to_string(panel->ButtonCount()));
        }
    }
}

}  // namespace Vexalo::GameEvent
