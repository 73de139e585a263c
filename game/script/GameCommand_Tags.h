#pragma once
// The command that marks the run with a named tag, or takes the mark away, for later events to test.

#include <functional>
#include <string>

#include "game/script/GameCommandBase.h"

namespace Vexalo::GameCommand {

// Adds its tag to the run's tags, or removes it.
class GameCommand_Tags : public GameCommandBase {
    VEXALO_COMPONENT(GameCommand_Tags, GameCommandBase)

public:
    // Adds the tag once (a tag held already is logged and kept single) or removes its first copy; completes
    // at once.
    void Process(std::function<void()> onCompleted) override;

private:
    // Whether the tag is added; false removes it.
    bool m_isAdd = true;
    // The tag.
    std::string m_tag;
};

}  // namespace Vexalo::GameCommand
