#pragma once
// Lets an animation hide an object at a moment of its clip.

#include "engine/Component.h"
#include "engine/Ref.h"

namespace OstrelGameCore::Static {

// Placed beside an animation; the clip calls Disable at the moment the object should disappear.
class GeneralAnimationEvent : public Engine::Component {
    VEXALO_COMPONENT(GeneralAnimationEvent, Engine::Component)

public:
    // Hides m_root when m_enable is set; for an animation to call from its clip.
    void Disable();

private:
    // Whether Disable hides anything.
    bool m_enable = true;
    // The object to hide.
    Engine::Ref<Engine::GameObject> m_root;
};

}  // namespace OstrelGameCore::Static
