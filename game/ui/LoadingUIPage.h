#pragma once
// The loading overlay that covers the screen during start-up and while an advert loads.

#include "engine/Component.h"

namespace Vexalo::UI {

// The overlay: one per process, shown and hidden by activating and deactivating its object.
class LoadingUIPage : public Engine::Component {
    VEXALO_COMPONENT(LoadingUIPage, Engine::Component)

public:
    // The overlay in the scene, or null before it has been created.
    static LoadingUIPage* Instance();

protected:
    // A second overlay removes its own object, so there is only ever one.
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace Vexalo::UI
