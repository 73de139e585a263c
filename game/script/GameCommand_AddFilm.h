#pragma once
// The command that puts an extra film into production: a film the player did not pay for.

#include <functional>
#include <string>

#include "engine/LoadContext.h"
#include "engine/Ref.h"
#include "game/script/GameCommandBase.h"
#include "game/script/GetValueBase.h"

namespace Vexalo::GameCommand {

// Adds a film of a tuning film type, with its days and its worth, to the run's films in production.
class GameCommand_AddFilm : public GameCommandBase {
    VEXALO_COMPONENT(GameCommand_AddFilm, GameCommandBase)

public:
    // Adds the film with a title of its type, then completes when the tip is closed, or at once without one.
    void Process(std::function<void()> onCompleted) override;
    // A film type index authored as a constant outside the tuning's film types is a fault.
    void CheckAuthored(Engine::LoadContext& ctx) const;

private:
    // Days until the film may be uploaded.
    Engine::Ref<Mathematics::GetValueBase> m_remainingDays;
    // The film's base subscriber worth.
    Engine::Ref<Mathematics::GetValueBase> m_gainSubs;
    // The film type's place, from 0, among the tuning's film types.
    Engine::Ref<Mathematics::GetValueBase> m_filmTypeIndex;
    // Shown as it is (no number is put in) once the film is added; none when empty.
    std::string m_addFilmTip;
};

}  // namespace Vexalo::GameCommand
