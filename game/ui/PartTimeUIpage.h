#pragma once
// The part-time page: the run character's chance of success and expected pay, the work button, and the work
// effect that plays before the outcome.

#include <functional>
#include <vector>

#include "core/UIView.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Ref.h"
#include "engine/Text.h"

namespace Vexalo::UI {

// The part-time page, opened from the bottom bar; it has no owner, so any caller shows or hides it.
class PartTimeUIpage : public OstrelGameCore::Interface::UIView {
    VEXALO_COMPONENT(PartTimeUIpage, OstrelGameCore::Interface::UIView)

public:
    // Whether the page is showing.
    bool IsEnabled() const override;
    // Showing first fills the page from the run (chance, pay, the no-quota tip, the work button usable only with
    // quota left), then shows it; hiding hides it. Any caller.
    void EnablePage(OstrelGameCore::Interface::Manager* manager, bool enable) override;

    // Plays the work effect (its sound, the particles and their background) and calls `onPlayed` a second
    // later, once the effect is switched off again. The work button stays unusable until the page is shown
    // again.
    void PlayVFX(std::function<void()> onPlayed);

    // The work button: starts a job.
    void Button_DoPartTime();
    // The close button: hides the page.
    void Button_Close();

private:
    // Switches the effect and its background on or off.
    void ShowVFX(bool shown);

    // The whole page.
    Engine::Ref<Engine::GameObject> m_root;
    // The chance of success, in percent.
    Engine::Ref<Engine::Text> m_chanceText;
    // The expected pay.
    Engine::Ref<Engine::Text> m_moneyText;
    // Shown when the day's quota is used up.
    Engine::Ref<Engine::GameObject> m_noFilmQuataTip;
    // The work button.
    Engine::Ref<Engine::Button> m_partTimeButton;
    // The background of the work effect; it covers the page and takes the pointer while the effect plays.
    Engine::Ref<Engine::GameObject> m_partTimeVFX_bg;
    // The particle bursts of the work effect.
    std::vector<Engine::Ref<Engine::ParticleSystem>> m_partTimeVFXs;
};

}  // namespace Vexalo::UI
