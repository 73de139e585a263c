#pragma once
// Runs a list of commands once, in order, on a step processer of its own that lives until the list is over.

#include <functional>
#include <vector>

#include "engine/Ref.h"
#include "game/script/GameCommandBase.h"

namespace Vexalo::GameCommand {

// Starts a fresh run of a command list: the outcome of an event or an option, the mail, an advert's follow-up.
class GameCommandRunner {
public:
    // Runs `commands` in order (an empty entry is logged and skipped), then `onCompleted`. With no commands,
    // `onCompleted` is called at once.
    static void Run(const std::vector<Engine::Ref<GameCommandBase>>& commands, std::function<void()> onCompleted);
};

}  // namespace Vexalo::GameCommand
