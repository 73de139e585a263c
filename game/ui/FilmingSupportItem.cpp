/*
 * Decides whether one budget tier may be chosen and tints its button to match. TrySelect and
 * TryShow walk the same authored conditions in order and stop at the first that fails; TrySelect
 * answers that failure with a message window, while TryShow only changes the tint through
 * EnableButton.
 */
#include "game/ui/FilmingSupportItem.h"

#include "engine/Graphic.h"
#include "engine/TypeBuilder.h"
#include "game/data/Const.h"
#include "game/run/ConfirmWindowManager.h"

namespace Vexalo::UI {

VEXALO_DEFINE_STRUCT(FilmingSupportItem::ConditionInfo,
                     type.Field("condition", &FilmingSupportItem::ConditionInfo::condition);
                     type.Field("infoString", &FilmingSupportItem::ConditionInfo::infoString))

VEXALO_DEFINE_COMPONENT(FilmingSupportItem, type.Field("m_button", &FilmingSupportItem::m_button);
                        type.Field("m_conditionInfos", &FilmingSupportItem::m_conditionInfos);
                        type.Field("m_addFilmLimit", &FilmingSupportItem::m_addFilmLimit);
                        type.Field("m_cost", &FilmingSupportItem::m_cost);
                        type.Field("m_minPay", &FilmingSupportItem::m_minPay))

bool FilmingSupportItem::TrySelect() {
    for (const ConditionInfo& info : m_conditionInfos) {
        if (info.condition && !info.condition->IsTrue()) {
            // Returning at the first failure means the player sees one message even when several
            // conditions fail, so the authored order decides which text is shown.
            Manager::ConfirmWindowManager::Instance().ShowCommonMessage(
                info.infoString, Data::Const::Instance().GetConstString("CONFIRM_TITLE_EVENT"), nullptr);
            return false;
        }
    }
    return true;
}

bool FilmingSupportItem::TryShow() {
    // An item without conditions is open and keeps the tint it already has.
    if (m_conditionInfos.empty()) return true;
    for (const ConditionInfo& info : m_conditionInfos) {
        if (info.condition && !info.condition->IsTrue()) {
            EnableButton(false);
            return false;
        }
    }
    EnableButton(true);
    return true;
}

void FilmingSupportItem::EnableButton(bool enable) {
    Engine::Button* button = m_button.Get();
    if (button == nullptr) return;
    if (Engine::Graphic* image = button->GetTargetGraphic()) {
        image->SetColor(enable ? Engine::Color::White() : button->GetDisabledColor());
    }
}

}  // namespace Vexalo::UI
