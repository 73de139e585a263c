/*
 * Puts a milestone's titles and picture into the window parts that the template has wired up. Each
 * setter writes to one part and skips it when it is missing, so they can be called in any order.
 */
#include "game/ui/MilestoneConfirmWindow.h"

#include "engine/TypeBuilder.h"

namespace Vexalo::UI {

VEXALO_DEFINE_COMPONENT(MilestoneConfirmWindow, type.Field("m_titleText", &MilestoneConfirmWindow::m_titleText);
                        type.Field("m_shortTitleText", &MilestoneConfirmWindow::m_shortTitleText);
                        type.Field("m_unlockImage", &MilestoneConfirmWindow::m_unlockImage))

void MilestoneConfirmWindow::SetTitle(const std::string& title) {
    if (m_titleText) m_titleText->SetText(title);
}

void MilestoneConfirmWindow::SetShortTitle(const std::string& title) {
    if (m_shortTitleText) m_shortTitleText->SetText(title);
}

void MilestoneConfirmWindow::SetUnLockImage(const std::shared_ptr<Engine::Sprite>& sprite) {
    if (m_unlockImage) m_unlockImage->SetSprite(sprite);
}

}  // namespace Vexalo::UI
