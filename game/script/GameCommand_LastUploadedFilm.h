#pragma once
// The command that changes the subscribers the newest upload brought.

#include <functional>

#include "engine/Ref.h"
#include "game/script/GameCommandBase.h"
#include "game/script/GetValueBase.h"

namespace Vexalo::GameCommand {

// Adds to the subscriber count of the most recent uploaded film.
class GameCommand_LastUploadedFilm : public GameCommandBase {
    VEXALO_COMPONENT(GameCommand_LastUploadedFilm, GameCommandBase)

public:
    // Changes the film, when there is one, and completes at once.
    void Process(std::function<void()> onCompleted) override;

private:
    // Added to the film's subscriber count.
    Engine::Ref<Mathematics::GetValueBase> m_addSubCount;
};

}  // namespace Vexalo::GameCommand
