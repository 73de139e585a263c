#pragma once
// Every object's place in the tree and on the canvas: parent and children, anchors, pivot, offsets, size, scale.

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace Engine {

// A rectangle: its lower-left corner and its size.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    Vector2 Min() const { return {x, y}; }
    Vector2 Max() const { return {x + width, y + height}; }
    Vector2 Size() const { return {width, height}; }
    bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    bool operator==(const Rect&) const = default;
};

// The rectangle transform every object has. Positions are in the parent's space with y up; a root object's
// parent rectangle is the reference canvas, centred on the origin.
class RectTransform : public Component {
    VEXALO_COMPONENT(RectTransform, Component)

public:
    RectTransform* GetParent() const { return m_parent; }
    const std::vector<RectTransform*>& GetChildren() const { return m_children; }
    // Moves this object under `parent` (the root when null), keeping its local values.
    void SetParent(RectTransform* parent);
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    Vector2 GetAnchorMin() const { return m_anchorMin; }
    Vector2 GetAnchorMax() const { return m_anchorMax; }
    Vector2 GetPivot() const { return m_pivot; }
    Vector2 GetAnchoredPosition() const { return m_anchoredPosition; }
    Vector2 GetSizeDelta() const { return m_sizeDelta; }
    Vector3 GetLocalScale() const { return m_localScale; }
    void SetAnchorMin(Vector2 v) { m_anchorMin = v; }
    void SetAnchorMax(Vector2 v) { m_anchorMax = v; }
    void SetPivot(Vector2 v) { m_pivot = v; }
    void SetAnchoredPosition(Vector2 v) { m_anchoredPosition = v; }
    void SetSizeDelta(Vector2 v) { m_sizeDelta = v; }
    void SetLocalScale(Vector3 v) { m_localScale = v; }

    // Lower-left and upper-right corners relative to the anchors.
    Vector2 GetOffsetMin() const;
    Vector2 GetOffsetMax() const;
    // Moves one corner and keeps the other.
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);

    // The pivot's position in the parent's space (z kept separately).
    Vector3 GetLocalPosition() const;
    void SetLocalPosition(Vector3 v);

    // This object's rectangle in its own space, relative to its pivot.
    Rect GetRect() const;
    // The rectangle in which the anchors are measured: the parent's, or the reference canvas.
    Rect GetParentRect() const;
    // A point of this object's space in canvas space (the root's space).
    Vector2 LocalToCanvas(Vector2 point) const;
    // This object's rectangle in canvas space.
    Rect GetCanvasRect() const;
    // GetRect and GetLocalPosition given the parent's rectangle already worked out, for walks that place a
    // whole subtree (asking each object alone climbs its chain of parents again for every one).
    Rect RectWithin(const Rect& parentRect) const;
    Vector3 LocalPositionWithin(const Rect& parentRect) const;

    // The size of the reference canvas that root objects are laid out in (1080 x 1920 unless set).
    static Vector2 GetRootSize();
    static void SetRootSize(Vector2 size);

private:
    friend class GameObject;
    friend class World;
    // Leaves the tree entirely (the object is being destroyed).
    void Detach();
    RectTransform* m_parent = nullptr;
    std::vector<RectTransform*> m_children;
    Vector2 m_anchorMin{0.5f, 0.5f};
    Vector2 m_anchorMax{0.5f, 0.5f};
    Vector2 m_pivot{0.5f, 0.5f};
    Vector2 m_anchoredPosition{0.0f, 0.0f};
    Vector2 m_sizeDelta{100.0f, 100.0f};
    Vector3 m_localScale{1.0f, 1.0f, 1.0f};
    float m_localZ = 0.0f;
};

}  // namespace Engine
