#pragma once
// Makes a canvas match whichever screen side limits it, so the whole reference layout stays on screen.

#include "engine/Component.h"

namespace Pomerith {

// Placed beside a canvas scaler; sets the scaler's match once, when created.
class AutoScreenSize : public Engine::Component {
    VEXALO_COMPONENT(AutoScreenSize, Engine::Component)

protected:
    // Matches the height on screens relatively wider than the reference resolution, else the width.
    void Awake() override;
};

}  // namespace Pomerith
