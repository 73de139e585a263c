#pragma once
// A line through points on a canvas: a chart's curve or a level mark, drawn as a band of even width.

#include <vector>

#include "engine/Graphic.h"
#include "engine/Math.h"

namespace Engine {

// A polyline widget. Its points are shares of its rectangle (0,0 its lower left corner, 1,1 its upper right),
// so the same line fits its box at any size; it takes no pointer unless told to.
class LineGraphic : public Graphic {
    VEXALO_COMPONENT(LineGraphic, Graphic)

public:
    LineGraphic();

    // The points in order; fewer than two draw nothing.
    const std::vector<Vector2>& GetPoints() const { return m_points; }
    void SetPoints(std::vector<Vector2> points) { m_points = std::move(points); }
    // The band's width in canvas units.
    float GetWidth() const { return m_width; }
    void SetWidth(float width) { m_width = width; }

private:
    std::vector<Vector2> m_points;
    float m_width = 6.0f;
};

}  // namespace Engine
