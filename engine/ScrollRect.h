#pragma once
// A scroll view: a content rectangle moved inside a clipping viewport.

#include <unordered_set>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/RectTransform.h"

namespace Engine {

// A scroll view. Normalized positions run from 0 (bottom, left) to 1 (top, right).
class ScrollRect : public Component {
    VEXALO_COMPONENT(ScrollRect, Component)

public:
    ScrollRect();
    ~ScrollRect() override;
    ScrollRect(const ScrollRect&) = delete;
    ScrollRect& operator=(const ScrollRect&) = delete;

    // Every scroll view that exists now: what clips the canvas, found without looking through every component.
    static const std::unordered_set<const ScrollRect*>& Live();

    RectTransform* GetContent() const { return m_content.Get(); }
    // The viewport, or this object when none is set.
    RectTransform* GetViewport() const;
    bool GetVertical() const { return m_vertical; }
    bool GetHorizontal() const { return m_horizontal; }

    Vector2 GetNormalizedPosition() const;
    void SetNormalizedPosition(Vector2 position);
    float GetVerticalNormalizedPosition() const { return GetNormalizedPosition().y; }
    void SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({GetNormalizedPosition().x, y}); }
    // Moves the content by a drag of `delta` canvas units, kept inside its bounds.
    void Scroll(Vector2 delta);

private:
    Ref<RectTransform> m_content;
    Ref<RectTransform> m_viewport;
    bool m_vertical = true;
    bool m_horizontal = false;
};

}  // namespace Engine
