#pragma once
// The command that puts a piece of mail on the room page: its commands run when the player opens it.

#include <functional>
#include <vector>

#include "engine/Ref.h"
#include "game/script/GameCommandBase.h"

namespace Vexalo::GameCommand {

// Offers mail. Its authored id is what the run saves for the mail waiting, so a continued run offers the
// same mail again.
class GameCommand_ShowMailButton : public GameCommandBase {
    VEXALO_COMPONENT(GameCommand_ShowMailButton, GameCommandBase)

public:
    // Stores this mail as the run's waiting mail, shows the room page's mail button (replacing any mail
    // offered before) and completes at once: the mail waits for the player.
    void Process(std::function<void()> onCompleted) override;

    // The authored id, unique among mail commands across the content.
    int GetID() const override { return m_id; }

private:
    // The authored id.
    int m_id = 0;
    // Run in order when the player opens the mail.
    std::vector<Engine::Ref<GameCommandBase>> m_gameCommands;
};

}  // namespace Vexalo::GameCommand
