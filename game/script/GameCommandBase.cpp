#include "game/script/GameCommandBase.h"

#include "core/Manager.h"
#include "engine/TypeBuilder.h"

namespace Vexalo::GameCommand {

VEXALO_DEFINE_COMPONENT(GameCommandBase, type.Id("id", &GameCommandBase::m_id))

GameCommandBase* GameCommandBase::Find(int id) {
    for (GameCommandBase* command : OstrelGameCore::Interface::Manager::GetViews<GameCommandBase>()) {
        if (command->GetID() == id) return command;
    }
    return nullptr;
}

}  // namespace Vexalo::GameCommand
