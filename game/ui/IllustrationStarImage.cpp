/*
 * Runs one star place as a control with two states. EnableSatr sets it lit or dark, and the
 * pointer handlers and Update branch on that flag. A lit star hands its picture to the gallery
 * state on release; a dark one starts a countdown on press, which Update runs down to show the tip
 * and a release cancels.
 */
#include "game/ui/IllustrationStarImage.h"

#include "engine/Time.h"
#include "engine/TypeBuilder.h"
#include "game/ui/state/ShowIllustrationState.h"

namespace Vexalo::UI {

VEXALO_DEFINE_COMPONENT(IllustrationStarImage, type.Field("m_starSet", &IllustrationStarImage::m_starSet);
                        type.Field("m_starImage", &IllustrationStarImage::m_starImage).Required();
                        type.Field("m_enableColor", &IllustrationStarImage::m_enableColor);
                        type.Field("m_disableColor", &IllustrationStarImage::m_disableColor);
                        type.Field("m_unlockInfoObj", &IllustrationStarImage::m_unlockInfoObj).Required();
                        type.Field("m_unlockInfoText", &IllustrationStarImage::m_unlockInfoText).Required())

void IllustrationStarImage::Start() {
    if (m_unlockInfoObj) m_unlockInfoObj->SetActive(false);
}

void IllustrationStarImage::EnableSatr(const std::shared_ptr<UIState::ShowIllustrationState>& manager, bool enable) {
    if (m_starImage) m_starImage->SetColor(enable ? m_enableColor : m_disableColor);
    // Held weakly, so a star does not keep the gallery state alive; once the state is gone, a
    // release on a lit star does nothing.
    m_manager = enable ? manager : nullptr;
    m_isEnabled = enable;
    // A star filled afresh starts with no hold counted and its tip put away.
    m_showTipTimer = -1.0f;
    if (m_unlockInfoObj) m_unlockInfoObj->SetActive(false);
}

void IllustrationStarImage::SetUnlockInfo(const std::string& info) {
    if (m_unlockInfoText) m_unlockInfoText->SetText(info);
}

void IllustrationStarImage::SetFullScreenSprite(const std::shared_ptr<Engine::Sprite>& sprite) {
    m_fullScreenSprite = sprite;
}

void IllustrationStarImage::OnPointerDown() {
    if (!m_isEnabled) m_showTipTimer = TIP_DELAY;
}

void IllustrationStarImage::OnPointerUp() {
    if (m_isEnabled) {
        if (auto manager = m_manager.lock()) manager->ShowFullScreenSprite(m_fullScreenSprite);
        return;
    }
    m_showTipTimer = -1.0f;
    if (m_unlockInfoObj) m_unlockInfoObj->SetActive(false);
}

void IllustrationStarImage::Update() {
    // A timer at or below 0 is idle, whether no hold is counted or the tip is already up, so the
    // tip is switched on once per hold. With frames of 0.25 s the timer goes from 0.5 to 0.25 to
    // 0, and the tip shows on the second frame.
    if (m_isEnabled || m_showTipTimer <= 0.0f) return;
    m_showTipTimer -= Engine::Time::DeltaTime();
    if (m_showTipTimer <= 0.0f && m_unlockInfoObj) m_unlockInfoObj->SetActive(true);
}

}  // namespace Vexalo::UI
