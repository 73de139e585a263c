#pragma once
// The tutorial's panels: one per step, each covering what the player must not press and pointing at what the
// step works on, with its next button.

#include <vector>

#include "core/UIView.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace Vexalo::UI {

// The tutorial page, opened and closed by the tutorial manager; no owner: any caller opens or closes it.
class TutorialUIPage : public OstrelGameCore::Interface::UIView {
    VEXALO_COMPONENT(TutorialUIPage, OstrelGameCore::Interface::UIView)

public:
    // Whether the page is showing.
    bool IsEnabled() const override;
    // Hides every panel, then shows or hides the page.
    void EnablePage(OstrelGameCore::Interface::Manager* manager, bool enable) override;
    // Shows the panel of step `index` alone.
    void Show(int index);
    // A panel's next button: the tutorial's step is done.
    void Button_GoNext();

    // The panel shown last.
    int CurrentIndex() const { return m_curIndex; }

private:
    // The page's visible part.
    Engine::Ref<Engine::GameObject> m_root;
    // One panel per step, step 0 first.
    std::vector<Engine::Ref<Engine::GameObject>> m_tutorialPanels;
    // The panel shown last.
    int m_curIndex = 0;
};

}  // namespace Vexalo::UI
