#pragma once
// The event panel: an event's text and one button per option, shown over everything while the event waits for
// the player.

#include <functional>
#include <vector>

#include "core/UIView.h"
#include "engine/AuthoredStruct.h"
#include "engine/Button.h"
#include "engine/ParticleSystem.h"
#include "engine/Ref.h"
#include "engine/Text.h"
#include "game/script/GameEventOption.h"
#include "game/ui/state/PageOwnership.h"

namespace Vexalo::UI {

// The panel, owned by the event manager that shows it until that manager hides it.
class GameEventPanel : public OstrelGameCore::Interface::UIView {
    VEXALO_COMPONENT(GameEventPanel, OstrelGameCore::Interface::UIView)

public:
    // One option button. Authored as {"button": "path", "buttonText": "path"}; the option and what follows it
    // are given when an event is shown.
    struct OptionButtonUIData {
        // The button.
        Engine::Ref<Engine::Button> button;
        // Its caption.
        Engine::Ref<Engine::Text> buttonText;
        // The option it stands for now.
        Engine::Ref<GameEvent::GameEventOption> gameEventOption;
        // What follows once the option's outcome is over.
        std::function<void()> onCommandEnded;

        // The authored fields.
        static const Engine::StructInfo<OptionButtonUIData>& AuthoredFields();
    };

    // A panel that only an event manager may show and hide.
    GameEventPanel();

    // Whether the panel shows.
    bool IsEnabled() const override;
    // Shows the panel for an event manager (its effects play and its sound sounds) or hides it for its owner.
    void EnablePage(OstrelGameCore::Interface::Manager* manager, bool enable) override;
    // The event's text.
    void SetDescription(const std::string& description);
    // Shows the first `count` option buttons and hides the others, so a button left from an event with more
    // options never offers that event's option again.
    void SetOptionCount(int count);
    // Button `index` offers `option`; `onCommandEnded` follows its outcome.
    void SetButton(int index, GameEvent::GameEventOption* option, std::function<void()> onCommandEnded);
    // How many option buttons the panel has.
    int ButtonCount() const { return static_cast<int>(m_optionButtonUIDatas.size()); }

    // Option button `index`: closes the panel and runs one drawn outcome of its option, then what follows it.
    void Button_SelectOption(int index);

private:
    // The panel.
    Engine::Ref<Engine::GameObject> m_root;
    // The event's text.
    Engine::Ref<Engine::Text> m_descriptionText;
    // The effects played when the panel opens.
    std::vector<Engine::Ref<Engine::ParticleSystem>> m_particleSystems;
    // The option buttons, in order.
    std::vector<OptionButtonUIData> m_optionButtonUIDatas;
    // The event manager that shows the panel now.
    UIState::PageOwnership m_currentManager;
};

}  // namespace Vexalo::UI
