/*
 * Hands the text and the completion callback to ShowMessage, so the script goes on when that
 * message is done.
 */
#include "game/script/GameCommand_Log.h"

#include <utility>

#include "engine/TypeBuilder.h"

namespace Vexalo::GameCommand {

VEXALO_DEFINE_COMPONENT(GameCommand_Log, type.Field("m_content", &GameCommand_Log::m_content))

void GameCommand_Log::Process(std::function<void()> onCompleted) { ShowMessage(m_content, std::move(onCompleted)); }

}  // namespace Vexalo::GameCommand
