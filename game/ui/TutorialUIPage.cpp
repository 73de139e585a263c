/*
 * Shows one tutorial panel at a time and forwards the next button to TutorialManager. The manager
 * calls back with EnablePage, which clears all panels, and then Show, which opens the one for the
 * step.
 */
#include "game/ui/TutorialUIPage.h"

#include "engine/Log.h"
#include "engine/TypeBuilder.h"
#include "game/ui/TutorialManager.h"

namespace Vexalo::UI {

VEXALO_DEFINE_COMPONENT(TutorialUIPage, type.Field("m_root", &TutorialUIPage::m_root).Required();
                        type.Field("m_tutorialPanels", &TutorialUIPage::m_tutorialPanels);
                        type.Handler("Button_GoNext", &TutorialUIPage::Button_GoNext))

bool TutorialUIPage::IsEnabled() const { return m_root && m_root->ActiveInHierarchy(); }

void TutorialUIPage::EnablePage(OstrelGameCore::Interface::Manager* /*manager*/, bool enable) {
    for (const auto& panel : m_tutorialPanels) {
        if (panel) panel->SetActive(false);
    }
    // Showing the page leaves it without a panel until Show is called.
    if (m_root) m_root->SetActive(enable);
}

void TutorialUIPage::Show(int index) {
    for (const auto& panel : m_tutorialPanels) {
        if (panel) panel->SetActive(false);
    }
    // The old panel is already hidden here, so a bad index or an empty slot leaves no panel
    // showing, and m_curIndex keeps the last valid step.
    if (index < 0 || index >= static_cast<int>(m_tutorialPanels.size()) || !m_tutorialPanels[index]) {
        Engine::Log::Error("[TutorialUIPage] no panel for step " + std::to_string(index));
        return;
    }
    m_tutorialPanels[index]->SetActive(true);
    m_curIndex = index;
}

void TutorialUIPage::Button_GoNext() { TutorialManager::Instance().DoTutorial(); }

}  // namespace Vexalo::UI
