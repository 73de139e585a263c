#pragma once
// The base of everything drawn on a canvas: a colour and whether it takes the pointer.

#include "engine/Component.h"
#include "engine/Math.h"

namespace Engine {

// A drawn widget.
class Graphic : public Component {
    VEXALO_COMPONENT(Graphic, Component)

public:
    Color GetColor() const { return m_color; }
    void SetColor(Color color) { m_color = color; }
    // Whether the pointer stops at this widget.
    bool GetRaycastTarget() const { return m_raycastTarget; }
    void SetRaycastTarget(bool value) { m_raycastTarget = value; }

private:
    Color m_color = Color::White();
    bool m_raycastTarget = true;
};

}  // namespace Engine
