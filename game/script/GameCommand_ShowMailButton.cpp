#include "game/script/GameCommand_ShowMailButton.h"

#include "engine/TypeBuilder.h"
#include "game/script/GameEventManager.h"
#include "game/script/ScriptContext.h"

namespace Vexalo::GameCommand {

VEXALO_DEFINE_COMPONENT(GameCommand_ShowMailButton, type.Id("id", &GameCommand_ShowMailButton::m_id);
                        type.Field("m_gameCommands", &GameCommand_ShowMailButton::m_gameCommands))

void GameCommand_ShowMailButton::Process(std::function<void()> onCompleted) {
    ScriptContext::CurrentRun(*this).MailEventID = m_id;
    Manager::GameEventManager::EnableMailButton(m_gameCommands);
    if (onCompleted) onCompleted();
}

}  // namespace Vexalo::GameCommand
