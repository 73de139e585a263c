#pragma once
// The profile page of the running character: the channel's name (renamed here), loyalty, portrait and skill.

#include <string>

#include "core/UIView.h"
#include "engine/Animator.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/Ref.h"
#include "engine/Text.h"
#include "game/ui/state/PageOwnership.h"

namespace Vexalo::UI {

// The profile page, opened by a ShowCharacterInfoState; its close button stops that state.
class PersonalUIPage : public OstrelGameCore::Interface::UIView {
    VEXALO_COMPONENT(PersonalUIPage, OstrelGameCore::Interface::UIView)

public:
    // A page that only a profile state may open.
    PersonalUIPage();

    // Whether the page is showing.
    bool IsEnabled() const override;
    // Opens the page for its state, filled from the profile and the run, with its entry motion; closes it for
    // whoever may (the owner test only).
    void EnablePage(OstrelGameCore::Interface::Manager* manager, bool enable) override;

    // The rename box's end of editing: the channel takes the typed name, which may be a secret word, and the
    // profile is saved. An empty name is not taken.
    void OnEndEdit();
    // Closes the page by stopping its state.
    void Button_Close();

private:
    // The whole page.
    Engine::Ref<Engine::GameObject> m_root;
    // The channel's name.
    Engine::Ref<Engine::Text> m_channelNameText;
    // The audience's loyalty.
    Engine::Ref<Engine::Text> m_loyaltyText;
    // The rename box.
    Engine::Ref<Engine::InputField> m_inputField;
    // The character's portrait.
    Engine::Ref<Engine::Image> m_characterImage;
    // The current skill's name.
    Engine::Ref<Engine::Text> m_skillTitleText;
    // The current skill's description.
    Engine::Ref<Engine::Text> m_skillDescriptionText;
    // Plays the page's entry motion.
    Engine::Ref<Engine::Animator> m_animator;
    // The animator state of the entry motion.
    std::string m_moveStateName = "eu_move";
    // The profile state the page is open for.
    UIState::PageOwnership m_manager;
};

}  // namespace Vexalo::UI
