#pragma once
// The talent tree page: every talent's card, the player's talent points and the panel that confirms buying a
// level.

#include <vector>

#include "core/UIView.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Ref.h"
#include "engine/Text.h"
#include "game/ui/state/PageOwnership.h"

namespace Vexalo::UI {

class TalentObject;

// The talent page, opened from the title page by a ShowTalentUIState; its close button stops that state.
class TalentUIPage : public OstrelGameCore::Interface::UIView {
    VEXALO_COMPONENT(TalentUIPage, OstrelGameCore::Interface::UIView)

public:
    // A page that only a talent state may open and close.
    TalentUIPage();

    // Whether the page is showing.
    bool IsEnabled() const override;
    // Opens the page for its state (the points and every card redrawn), or closes it for its owner.
    void EnablePage(OstrelGameCore::Interface::Manager* manager, bool enable) override;
    // Fills the confirmation panel with the talent's next level and shows it; nothing for a talent at its top.
    void SelectTalentObject(TalentObject* talent);
    // The panel's confirm button: buys the chosen level, then redraws every card (a level may unlock others).
    void Button_LevelUp();
    // The panel's cancel button: the cancel sound, and the panel closes with nothing bought.
    void Button_CloseConfirmPanel();
    // The close button: the cancel sound, and the talent state stops.
    void Button_Close();

    // The cards, in page order.
    std::vector<TalentObject*> TalentObjects() const;
    // The talent the confirmation panel is open for; null when none was chosen.
    TalentObject* Selected() const { return m_selected.Get(); }

protected:
    // Builds one card per talent, in sort order, and closes the page and its panel until a state opens them.
    void Start() override;

private:
    // Redraws every card for the owning state.
    void RefreshAll();

    // The page's visible part.
    Engine::Ref<Engine::GameObject> m_root;
    // The player's talent points.
    Engine::Ref<Engine::Text> m_talentPointText;
    // Parent of the cards.
    Engine::Ref<Engine::GameObject> m_talentObjectRoot;
    // The panel that confirms a purchase.
    Engine::Ref<Engine::GameObject> m_confirmPanel;
    // The level held, on the panel.
    Engine::Ref<Engine::Text> m_confirmPanelLevelText;
    // The skill held, on the panel.
    Engine::Ref<Engine::Text> m_confirmPanelNameText;
    // What the next level does.
    Engine::Ref<Engine::Text> m_confirmPanelContentText;
    // The points now.
    Engine::Ref<Engine::Text> m_confirmPanelTalentPointText_now;
    // The points after buying; below zero when the player cannot afford it.
    Engine::Ref<Engine::Text> m_confirmPanelTalentPointText_next;
    // The effect now.
    Engine::Ref<Engine::Text> m_confirmPanelSkillEffectText_now;
    // The effect after buying.
    Engine::Ref<Engine::Text> m_confirmPanelSkillEffectText_next;
    // The talent's picture.
    Engine::Ref<Engine::Image> m_confrimPanelSkillImage;

    // The talent state the page is open for.
    UIState::PageOwnership m_state;
    // The talent chosen for buying.
    Engine::Ref<TalentObject> m_selected;
    // The cards, in page order.
    std::vector<Engine::Ref<TalentObject>> m_talentObjects;
};

}  // namespace Vexalo::UI
