/*
 * Switches a tab between chosen and not chosen by moving its button, blocking presses on the
 * chosen one and recolouring its icon. Heights are worked out from the place recorded on the first
 * call, so repeated calls never add up.
 */
#include "game/ui/Bookmark.h"

#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/TypeBuilder.h"
#include "game/data/GameProperties.h"
#include "game/run/GameManager.h"
#include "game/run/GameUtility.h"

namespace Vexalo::UI {

VEXALO_DEFINE_COMPONENT(Bookmark, type.Field("m_icon", &Bookmark::m_icon); type.Field("m_button", &Bookmark::m_button);
                        type.Field("m_originHeight", &Bookmark::m_originHeight))

void Bookmark::EnableBookMark(bool enable) {
    // Recorded once, before the button is first moved; a later reading could take a raised tab for
    // its resting place.
    if (!m_originTaken) {
        m_originHeight = GetTransform().GetLocalPosition().y;
        m_originTaken = true;
    }
    const Data::GameProperties* properties = Manager::GameManager::Instance().Properties();
    const Data::GameProperties defaults{""};
    const Data::GameProperties& tuning = properties != nullptr ? *properties : defaults;

    if (Engine::Button* button = m_button.Get()) {
        button->SetInteractable(!enable);
        Engine::RectTransform& place = button->GetTransform();
        Engine::Vector3 at = place.GetLocalPosition();
        // With an origin of 40 and an added height of 12, a chosen tab sits at 52 and returns to
        // 40.
        at.y = m_originHeight + (enable ? tuning.bookmarkAddHeight : 0.0f);
        place.SetLocalPosition(at);
    } else {
        Engine::Log::Warning("[Bookmark] " + Describe() + " has no button to raise");
    }
    if (Engine::Image* icon = m_icon.Get()) {
        icon->SetColor(GameUtility::GetColor(enable ? tuning.bookmarkEnableColor : tuning.bookmarkDisableColor));
    }
}

}  // namespace Vexalo::UI
