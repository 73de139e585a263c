#pragma once
// Lays its active children out in a grid of equal cells, row by row from the top left.

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace Engine {

// A grid layout: a fixed number of columns (or as many as fit when the count is 0).
class GridLayoutGroup : public Component {
    VEXALO_COMPONENT(GridLayoutGroup, Component)

public:
    Vector2 GetCellSize() const { return m_cellSize; }
    void SetCellSize(Vector2 size) { m_cellSize = size; }
    Vector2 GetSpacing() const { return m_spacing; }
    int GetConstraintCount() const { return m_constraintCount; }
    // Places every active child now.
    void Layout();

protected:
    void Update() override { Layout(); }

private:
    Vector2 m_cellSize{100.0f, 100.0f};
    Vector2 m_spacing{0.0f, 0.0f};
    // Left, right, top, bottom padding.
    std::vector<float> m_padding{0.0f, 0.0f, 0.0f, 0.0f};
    int m_constraintCount = 0;
};

}  // namespace Engine
