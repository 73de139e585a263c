#pragma once
// A scene object that hosts wait routines for code that is not itself a scene component.

#include "engine/Component.h"

namespace OstrelGameCore::Static {

// The host of shared wait routines, on a "[General Coroutine Runner]" object kept across scene loads.
class GeneralCoroutineRunner : public Engine::Component {
    VEXALO_COMPONENT(GeneralCoroutineRunner, Engine::Component)

public:
    // The runner, created on first use; start routines on it with StartCoroutine.
    static GeneralCoroutineRunner* Instance();

protected:
    // The first runner becomes the host and is kept across scene loads; any later one removes its own object.
    void Awake() override;
    // The host going away lets the next Instance make a new one.
    void OnDestroy() override;
};

}  // namespace OstrelGameCore::Static
