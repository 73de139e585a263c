#pragma once
// A support item of the filming page: a budget tier with its own cost, the least total budget it takes and the
// most it allows.

#include <string>
#include <vector>

#include "core/ConditionBase.h"
#include "engine/AuthoredStruct.h"
#include "engine/Button.h"
#include "engine/Component.h"
#include "engine/Ref.h"

namespace Vexalo::UI {

// One tier, pressed to be chosen (its button is bound to FilmingSupportItemGroup.Select). Its numbers are
// content.
class FilmingSupportItem : public Engine::Component {
    VEXALO_COMPONENT(FilmingSupportItem, Engine::Component)

public:
    // A condition that keeps the item closed, and what the player is told while it does. Authored as
    // {"condition": "path#Condition_Compare", "infoString": "..."}.
    struct ConditionInfo {
        // The test; none never keeps the item closed.
        Engine::Ref<OstrelGameCore::Common::ConditionBase> condition;
        // What a message window says when the test fails.
        std::string infoString;

        // The authored fields.
        static const Engine::StructInfo<ConditionInfo>& AuthoredFields();
    };

    // The most total budget the item allows.
    int GetFilmLimit() const { return m_addFilmLimit; }
    // The item's own cost, taken out of the budget before it buys subscribers; also where the budget starts.
    int GetCost() const { return m_cost; }
    // The least total budget the item takes.
    int GetMinPay() const { return m_minPay; }

    // Whether the item may be chosen now; an item that may not says why in a message window.
    bool TrySelect();
    // Whether the item is open to choose, tinting it accordingly.
    bool TryShow();
    // Tints the item's button white (true) or with the button's own disabled colour (false, the look of the
    // chosen item); whether it can be pressed is left as it is.
    void EnableButton(bool enable);

private:
    // The item's button.
    Engine::Ref<Engine::Button> m_button;
    // The conditions that keep the item closed, in order.
    std::vector<ConditionInfo> m_conditionInfos;
    // The most total budget the item allows.
    int m_addFilmLimit = 0;
    // The item's own cost.
    int m_cost = 0;
    // The least total budget the item takes.
    int m_minPay = 0;
};

}  // namespace Vexalo::UI
