#pragma once
// The command that adds an amount to one of the run's values (subscribers, money, quota ...) and says so.

#include <functional>
#include <string>

#include "engine/Ref.h"
#include "game/data/GameData.h"
#include "game/script/GameCommandBase.h"
#include "game/script/GetValueBase.h"

namespace Vexalo::GameCommand {

// Adds its value to one run status, then shows the tip for the amount's sign.
class GameCommand_Gain : public GameCommandBase {
    VEXALO_COMPONENT(GameCommand_Gain, GameCommandBase)

public:
    // Adds the amount (a status that cannot take it is logged and left as it is), then completes when the
    // chosen tip is closed, or at once when that tip is empty.
    void Process(std::function<void()> onCompleted) override;

private:
    // The status the amount goes to.
    Data::GameData::StatusType m_gainTo = Data::GameData::StatusType::Subs;
    // The amount, asked once per run of the command.
    Engine::Ref<Mathematics::GetValueBase> m_value;
    // Shown with the amount when it is positive.
    std::string m_addValueTip;
    // Shown with 0 when the amount is zero.
    std::string m_valueIsZeroTip;
    // Shown with the amount's size when it is negative.
    std::string m_minusValueTip;
};

}  // namespace Vexalo::GameCommand
