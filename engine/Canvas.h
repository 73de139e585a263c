#pragma once
// The root of a drawn tree; canvases are drawn in order of their sorting order, then of the tree.

#include "engine/Component.h"

namespace Engine {

// A canvas: everything below it is drawn as one layer.
class Canvas : public Component {
    VEXALO_COMPONENT(Canvas, Component)

public:
    int GetSortingOrder() const { return m_sortingOrder; }
    void SetSortingOrder(int order) { m_sortingOrder = order; }

private:
    int m_sortingOrder = 0;
};

}  // namespace Engine
