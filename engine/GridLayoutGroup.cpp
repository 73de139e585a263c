/*
 * Places active children in equal cells, overwriting their anchors, size and position on every
 * pass.
 */
#include "engine/GridLayoutGroup.h"

#include <algorithm>

#include "engine/RectTransform.h"
#include "engine/TypeBuilder.h"

namespace Engine {

VEXALO_DEFINE_COMPONENT(GridLayoutGroup, type.Field("cellSize", &GridLayoutGroup::m_cellSize);
                        type.Field("spacing", &GridLayoutGroup::m_spacing);
                        type.Field("padding", &GridLayoutGroup::m_padding);
                        type.Field("constraintCount", &GridLayoutGroup::m_constraintCount))

void GridLayoutGroup::Layout() {
    RectTransform& self = GetTransform();
    Rect area = self.GetRect();
    // A padding list shorter than expected counts its absent entries as 0.
    float left = m_padding.size() > 0 ? m_padding[0] : 0.0f;
    float right = m_padding.size() > 1 ? m_padding[1] : 0.0f;
    float top = m_padding.size() > 2 ? m_padding[2] : 0.0f;
    int columns = m_constraintCount;
    if (columns <= 0) {
        // One spacing is added because n columns have only n - 1 gaps: width 320, cells of 100 and
        // spacing 10 give 330 / 110 = 3 columns.
        float usable = area.width - left - right + m_spacing.x;
        columns = std::max(1, static_cast<int>(usable / (m_cellSize.x + m_spacing.x)));
    }
    int index = 0;
    for (RectTransform* child : self.GetChildren()) {
        // A skipped child does not advance index, so it leaves no empty cell.
        if (!child->GetGameObject().ActiveSelf()) continue;
        int column = index % columns;
        int row = index / columns;
        // Cells hang from the top-left corner of the grid.
        child->SetAnchorMin({0.0f, 1.0f});
        child->SetAnchorMax({0.0f, 1.0f});
        child->SetSizeDelta(m_cellSize);
        Vector2 pivot = child->GetPivot();
        // Positions the pivot, not the corner: with cells of 100, spacing 10, no padding and pivot
        // 0.5, column 1 gives 110 + 50 = 160.
        float x = left + static_cast<float>(column) * (m_cellSize.x + m_spacing.x) + pivot.x * m_cellSize.x;
        float y = -(top + static_cast<float>(row) * (m_cellSize.y + m_spacing.y)) - (1.0f - pivot.y) * m_cellSize.y;
        child->SetAnchoredPosition({x, y});
        ++index;
    }
}

}  // namespace Engine
