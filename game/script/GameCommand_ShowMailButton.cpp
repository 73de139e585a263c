#include "game/script/GameCommand_ShowMailButton.h"

#include "engine/TypeBuilder.h"
#include "game/run/GameUtility.h"
#include "game/script/GameEventManager.h"
#include "game/script/ScriptContext.h"

namespace Vexalo::GameCommand {

VEXALO_DEFINE_COMPONENT(GameCommand_ShowMailButton, type.Id("id", &GameCommand_ShowMailButton::m_id);
                        type.Field("m_gameCommands", &GameCommand_ShowMailButton::m_gameCommands))

void GameCommand_ShowMailButton::Process(std::function<void()> onCompleted) {
    ScriptContext::CurrentRun(*this).MailEventID = m_id;
    // Saved at once: a player who leaves before anything else saves the run finds the mail waiting still.
    GameUtility::SaveGame();
    Manager::GameEventManager::EnableMailButton(m_gameCommands);
    if (onCompleted) onCompleted();
}

}  // namespace Vexalo::GameCommand
