#pragma once
// The command that tells the player something in the message window.

#include <functional>
#include <string>

#include "game/script/GameCommandBase.h"

namespace Vexalo::GameCommand {

// Shows its text as it is.
class GameCommand_Log : public GameCommandBase {
    VEXALO_COMPONENT(GameCommand_Log, GameCommandBase)

public:
    // Shows the text, even an empty one, and completes when the window is closed.
    void Process(std::function<void()> onCompleted) override;

private:
    // The text shown.
    std::string m_content;
};

}  // namespace Vexalo::GameCommand
