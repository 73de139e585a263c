#pragma once
// The command that sets one of the run's values to an amount and says how far it moved.

#include <functional>
#include <string>

#include "engine/Ref.h"
#include "game/data/GameData.h"
#include "game/script/GameCommandBase.h"
#include "game/script/GetValueBase.h"

namespace Vexalo::GameCommand {

// Sets one run status to its value, then shows the tip for the change from the old value.
class GameCommand_Set : public GameCommandBase {
    VEXALO_COMPONENT(GameCommand_Set, GameCommandBase)

public:
    // Sets the status (one that cannot be set is logged and left as it is), then completes when the tip chosen
    // by comparing the value with the old one is closed, or at once when that tip is empty.
    void Process(std::function<void()> onCompleted) override;

private:
    // The status that is set.
    Data::GameData::StatusType m_setTo = Data::GameData::StatusType::Subs;
    // The new value, asked once per run of the command.
    Engine::Ref<Mathematics::GetValueBase> m_value;
    // Shown with the rise when the value is above the old one.
    std::string m_addValueTip;
    // Shown with 0 when the value equals the old one.
    std::string m_valueIsZeroTip;
    // Shown with the fall when the value is below the old one.
    std::string m_minusValueTip;
};

}  // namespace Vexalo::GameCommand
