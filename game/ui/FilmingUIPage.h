#pragma once
// The filming page: a film type chosen on a row of tabs, a support item, the total budget on a slider, the days
// and subscribers that budget buys, and the film button that makes the film.

#include <string>
#include <vector>

#include "core/UIView.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Ref.h"
#include "engine/Text.h"
#include "game/ui/FilmingSupportItemGroup.h"
#include "game/ui/NumberSlider.h"
#include "game/ui/SubPage.h"
#include "game/ui/state/PageOwnership.h"

namespace Vexalo::UI {

// The filming page, opened and closed by a FilmingState. It keeps the chosen film type for the process, so it
// opens again on the last one; each opening starts the budget again at the chosen support item's cost.
class FilmingUIPage : public OstrelGameCore::Interface::UIView {
    VEXALO_COMPONENT(FilmingUIPage, OstrelGameCore::Interface::UIView)

public:
    // A page that only a filming state may open and close.
    FilmingUIPage();

    // Whether the page is showing.
    bool IsEnabled() const override;
    // Opens the page for its state, filled from the run, with its entry motion, or closes it for its owner;
    // either way the budget starts again at the chosen support item's cost.
    void EnablePage(OstrelGameCore::Interface::Manager* manager, bool enable) override;

    // The type name of the chosen film type; empty when the tuning has no such type.
    std::string CurrentFilmType() const;
    // The budget slider.
    NumberSlider* GetNumberSlider() const { return m_numberSlider.Get(); }
    // The chosen tab, counted from 0 in the tuning's order of film types.
    int CurrentSubPage() const { return m_currentSubPage; }

    // A tab: a click, then its film type chosen.
    void SwitchSubPage(int subPageIndex);
    // Shows the days a film of the budget takes and the subscribers it starts with (the film manager calls
    // it whenever the budget changes).
    void SetFilmCostDays(int value);
    // Tints and chooses the support items again.
    void RefreshFilmingGroup();
    // The film button: a click, then the film made when the run has film quota and the money for the budget;
    // otherwise a message says which is missing.
    void Button_EnableConfirmUI();
    // Makes a film of the chosen type with the film manager.
    void Button_Film();

private:
    // Chooses a tab: the others let down, its film type's icon and description shown, and the subscribers the
    // budget buys.
    void ShowSubPage(int subPageIndex);

    // The whole page.
    Engine::Ref<Engine::GameObject> m_root;
    // One tab per film type, in the tuning's order.
    std::vector<SubPage> m_subPages;
    // The days a film of the budget takes.
    Engine::Ref<Engine::Text> m_costDaysText;
    // The subscribers a film of the budget starts with.
    Engine::Ref<Engine::Text> m_addSubCountText;
    // The support items.
    Engine::Ref<FilmingSupportItemGroup> m_filmingSupportItemGroup;
    // The total budget.
    Engine::Ref<NumberSlider> m_numberSlider;
    // The running character's portrait.
    Engine::Ref<Engine::Image> m_bannerCharacter;
    // The chosen film type's icon.
    Engine::Ref<Engine::Image> m_filmingTypeIcon;
    // The chosen film type's description.
    Engine::Ref<Engine::Text> m_filmDescriptionText;
    // The film button.
    Engine::Ref<Engine::Button> m_filmButton;
    // The hint shown while no film quota is left.
    Engine::Ref<Engine::GameObject> m_noMoneyTip;
    // Plays the page's entry motion.
    Engine::Ref<Engine::Animator> m_animator;
    // The animator state of the entry motion.
    std::string m_moveStateName = "eu_move";
    // The chosen tab, kept for the process.
    int m_currentSubPage = 0;
    // The filming state the page is open for.
    UIState::PageOwnership m_state;
};

}  // namespace Vexalo::UI
