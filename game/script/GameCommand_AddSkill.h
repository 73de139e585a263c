#pragma once
// The command that grants a skill for the rest of the run.

#include <functional>
#include <string>

#include "game/script/GameCommandBase.h"

namespace Vexalo::GameCommand {

// Grants its skill as a temporary skill of the run.
class GameCommand_AddSkill : public GameCommandBase {
    VEXALO_COMPONENT(GameCommand_AddSkill, GameCommandBase)

public:
    // Grants the skill and completes at once.
    void Process(std::function<void()> onCompleted) override;

private:
    // The skill table's name of the skill granted.
    std::string m_skillName;
};

}  // namespace Vexalo::GameCommand
