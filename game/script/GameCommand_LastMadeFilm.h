#pragma once
// The command that changes the film made last: its worth, its days, or both.

#include <functional>

#include "engine/Ref.h"
#include "game/script/GameCommandBase.h"
#include "game/script/GetValueBase.h"

namespace Vexalo::GameCommand {

// Adds to the newest film in production; each amount may be left unset.
class GameCommand_LastMadeFilm : public GameCommandBase {
    VEXALO_COMPONENT(GameCommand_LastMadeFilm, GameCommandBase)

public:
    // Changes the film, when there is one, and completes at once.
    void Process(std::function<void()> onCompleted) override;

private:
    // Added to the film's base worth; unset leaves it.
    Engine::Ref<Mathematics::GetValueBase> m_addSubCount;
    // Added to the film's days left; unset leaves them.
    Engine::Ref<Mathematics::GetValueBase> m_addDays;
};

}  // namespace Vexalo::GameCommand
