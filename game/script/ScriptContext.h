#pragma once
// What value sources and conditions need from the game when they are asked: their operands and the run.

#include <string_view>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "game/data/GameData.h"
#include "game/script/GetValueBase.h"

namespace Vexalo {

// Authoring faults that would otherwise crash (an operand left unset, a source asked outside a run) are thrown
// as errors naming the asking object: the exception barrier stops that chain only and the game goes on.
class ScriptContext {
public:
    // The operand's value now; throws std::logic_error naming `owner` and `field` when the operand is unset.
    static int Ask(const Engine::Ref<Mathematics::GetValueBase>& operand, const Engine::Component& owner,
                   std::string_view field);
    // The run in progress; throws std::logic_error naming `owner` when there is none.
    static Data::GameData& CurrentRun(const Engine::Component& owner);
};

}  // namespace Vexalo
