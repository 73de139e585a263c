#pragma once
// The help book: a page for each screen of the game, paged through with previous and next buttons under a row
// of page dots, opened from the top bar at any time.

#include <vector>

#include "core/UIView.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "game/ui/TeachGroup.h"

namespace Vexalo::UI {

// The help book. It has no owner: any caller opens or closes it (the run manager opens it for the top bar).
class TeachUIPage : public OstrelGameCore::Interface::UIView {
    VEXALO_COMPONENT(TeachUIPage, OstrelGameCore::Interface::UIView)

public:
    // Whether the book is showing.
    bool IsEnabled() const override;
    // Shows or hides the book for any caller; it always opens on its first page.
    void EnablePage(OstrelGameCore::Interface::Manager* manager, bool enable) override;

    // Shows help page `index` alone and tints its dot, the other dots dimmed.
    void SwitchTo(int index);
    // The next button: the following page; nothing past the last.
    void Button_GoNext();
    // The previous button: the page before; nothing before the first.
    void Button_GoPrevious();
    // The close button: the cancel sound, and the book closes.
    void Button_Close();

    // The help page shown now.
    int CurrentIndex() const { return m_currentIndex; }
    // How many pages the book has.
    int PageCount() const { return static_cast<int>(m_teachGroups.size()); }
    // The help pages, in reading order.
    const std::vector<TeachGroup>& TeachGroups() const { return m_teachGroups; }

protected:
    // The book is closed until it is opened.
    void Start() override;

private:
    // The page's visible part.
    Engine::Ref<Engine::GameObject> m_root;
    // The help pages, in reading order.
    std::vector<TeachGroup> m_teachGroups;
    // The dot of the page shown.
    Engine::Color m_enableGroupColor = Engine::Color::White();
    // The dots of the other pages.
    Engine::Color m_disableGroupColor = Engine::Color::White();
    // The help page shown now.
    int m_currentIndex = 0;
};

}  // namespace Vexalo::UI
