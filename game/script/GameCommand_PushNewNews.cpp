/*
 * Has the shared news manager push the next news, then completes in the same call without waiting
 * for the player.
 */
#include "game/script/GameCommand_PushNewNews.h"

#include "engine/TypeBuilder.h"
#include "game/film/BreakingNewsManager.h"

namespace Vexalo::GameCommand {

VEXALO_DEFINE_COMPONENT(GameCommand_PushNewNews)

void GameCommand_PushNewNews::Process(std::function<void()> onCompleted) {
    Manager::BreakingNewsManager::Instance().PushNewNews(true);
    if (onCompleted) onCompleted();
}

}  // namespace Vexalo::GameCommand
