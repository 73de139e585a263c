#include "game/script/GameCommand_Tags.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/TypeBuilder.h"
#include "game/script/ScriptContext.h"

namespace Vexalo::GameCommand {

VEXALO_DEFINE_COMPONENT(GameCommand_Tags, type.Field("m_isAdd", &GameCommand_Tags::m_isAdd);
                        type.Field("m_tag", &GameCommand_Tags::m_tag))

void GameCommand_Tags::Process(std::function<void()> onCompleted) {
    std::vector<std::string>& tags = ScriptContext::CurrentRun(*this).Tags;
    const auto held = std::find(tags.begin(), tags.end(), m_tag);
    if (m_isAdd) {
        // Events may well mark a run twice (the same event on two days); the list stays a set.
        if (held != tags.end()) {
            Engine::Log::Warning("[GameCommand_Tags] Duplicate Tag");
        } else {
            tags.push_back(m_tag);
        }
    } else if (held != tags.end()) {
        tags.erase(held);
    }
    if (onCompleted) onCompleted();
}

}  // namespace Vexalo::GameCommand
