#pragma once
// A comparison of two value sources: the run's money is at least 1000, the newest film is of type 3.

#include <cstdint>

#include "core/ConditionBase.h"
#include "engine/EnumNames.h"
#include "engine/Ref.h"
#include "game/script/GetValueBase.h"

namespace Vexalo::Condition {

// Compares base with compareTo, base asked first; both ends are inclusive, so equal operands pass More and
// Less alike.
class Condition_Compare : public OstrelGameCore::Common::ConditionBase {
    VEXALO_COMPONENT(Condition_Compare, OstrelGameCore::Common::ConditionBase)

public:
    // How the two are compared.
    enum class CompareType : std::int32_t {
        More = 0,  // base >= compareTo
        Less = 1,  // base <= compareTo
        Is = 2,    // base == compareTo
    };

    // Asks both operands afresh and compares; a type outside CompareType throws Engine::NotImplementedError
    // naming it.
    bool IsTrue() override;
    // Chooses the comparison (content names it; code that builds a condition sets it here).
    void SetCompareType(CompareType type) { m_compareType = type; }

private:
    // The value tested.
    Engine::Ref<Mathematics::GetValueBase> m_base;
    // How it is compared.
    CompareType m_compareType = CompareType::Less;
    // The value it is compared with.
    Engine::Ref<Mathematics::GetValueBase> m_compareTo;
};

VEXALO_ENUM_NAMES(Condition_Compare::CompareType, More, Less, Is)

}  // namespace Vexalo::Condition
