/*
 * Fetches an operand's value or the current run for a script component, and turns a missing one
 * into a std::logic_error that begins with the asking owner's description.
 */
#include "game/script/ScriptContext.h"

#include <stdexcept>
#include <string>

#include "game/run/GameManager.h"

namespace Vexalo {

int ScriptContext::Ask(const Engine::Ref<Mathematics::GetValueBase>& operand, const Engine::Component& owner,
                       std::string_view field) {
    Mathematics::GetValueBase* source = operand.Get();
    if (source == nullptr) throw std::logic_error(owner.Describe() + ": " + std::string(field) + " is not set");
    // Nothing is remembered here, so each call asks the source again.
    return source->GetValue();
}

Data::GameData& ScriptContext::CurrentRun(const Engine::Component& owner) {
    Data::GameData* game = Manager::GameManager::Instance().CurrentGame();
    if (game == nullptr) throw std::logic_error(owner.Describe() + " reads the run, and no run is in progress");
    return *game;
}

}  // namespace Vexalo
