#pragma once
// The loading overlay that covers the screen during start-up and while an advert loads.

#include <functional>

#include "engine/Button.h"
#include "engine/Component.h"
#include "engine/Image.h"
#include "engine/Ref.h"

namespace Vexalo::UI {

// The overlay: one per process, shown and hidden by activating and deactivating its object. While shown, its bar
// runs over and over so a long wait is seen to be alive; a wait that can be given up shows a cancel button.
class LoadingUIPage : public Engine::Component {
    VEXALO_COMPONENT(LoadingUIPage, Engine::Component)

public:
    // The overlay in the scene, or null before it has been created.
    static LoadingUIPage* Instance();

    // Covers the screen. With `onCancel` the cancel button shows, and a press on it hides the overlay and calls
    // `onCancel` once; without, the wait cannot be left. Showing again replaces the callback.
    void Show(std::function<void()> onCancel = nullptr);
    // Uncovers the screen; the callback is dropped uncalled.
    void Hide();
    // Whether the overlay is covering the screen.
    bool IsShown() const;

    // The cancel button: gives up the wait.
    void Button_Cancel();

protected:
    // A second overlay removes its own object, so there is only ever one.
    void Awake() override;
    void OnDestroy() override;
    // Runs the bar.
    void Update() override;

private:
    // The bar that fills over and over while the overlay shows (a filled image).
    Engine::Ref<Engine::Image> m_runningBar;
    // Seconds the bar takes to fill once.
    float m_runSeconds = 1.2f;
    // The button that gives up a wait that may be left.
    Engine::Ref<Engine::Button> m_cancelButton;

    // What giving up the wait does; empty when it cannot be left.
    std::function<void()> m_onCancel;
    // Seconds into the bar's current run.
    float m_runTime = 0.0f;
};

}  // namespace Vexalo::UI
