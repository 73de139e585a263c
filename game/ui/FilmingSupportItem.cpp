#include "game/ui/FilmingSupportItem.h"

#include "engine/Graphic.h"
#include "engine/TypeBuilder.h"

namespace Vexalo::UI {

VEXALO_DEFINE_COMPONENT(FilmingSupportItem, type.Field("m_button", &FilmingSupportItem::m_button);
                        type.Field("m_addFilmLimit", &FilmingSupportItem::m_addFilmLimit);
                        type.Field("m_cost", &FilmingSupportItem::m_cost);
                        type.Field("m_minPay", &FilmingSupportItem::m_minPay))

bool FilmingSupportItem::TrySelect() {
    // Each condition info in order, whose condition is set and not met, shows its infoString in a message
    // window titled CONFIRM_TITLE_EVENT and the item is refused, here once scripted conditions exist.
    return true;
}

bool FilmingSupportItem::TryShow() {
    // An item whose first unmet condition is set is tinted disabled and refused here once scripted conditions
    // exist; until then every item is open.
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
