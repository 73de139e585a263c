#pragma once
// A scene component that enters the view registry while it exists, so managers can find it.

#include "engine/Component.h"

namespace OstrelGameCore::Interface {

// A registered scene component: in the registry from its creation hook until its destruction hook.
class View : public Engine::Component {
    VEXALO_COMPONENT(View, Engine::Component)

protected:
    // Registers the view. Final: a view that skipped registration would be invisible to every manager.
    void Awake() final;
    // Unregisters the view. Final for the same reason: a destroyed view left in the registry would dangle.
    void OnDestroy() final;

    // Creation work of a derived view; runs right after the view has entered the registry.
    virtual void OnViewAwake() {}
    // Destruction work of a derived view; runs right before the view leaves the registry.
    virtual void OnViewDestroy() {}
};

}  // namespace OstrelGameCore::Interface
