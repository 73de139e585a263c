#pragma once
// The command that prepares tomorrow's news ahead of time and shows it: the news page's prediction.

#include <functional>

#include "game/script/GameCommandBase.h"

namespace Vexalo::GameCommand {

// Queues the next day's news with the prediction message; that news is what the next day shows.
class GameCommand_PushNewNews : public GameCommandBase {
    VEXALO_COMPONENT(GameCommand_PushNewNews, GameCommandBase)

public:
    // Prepares and shows the news, then completes at once: the message does not hold up the commands after it.
    void Process(std::function<void()> onCompleted) override;
};

}  // namespace Vexalo::GameCommand
