/*
 * Keeps the object tree and works out rectangles from anchors on request. No computed rectangle is
 * stored: GetRect and GetLocalPosition climb to the root through GetParentRect, so a changed
 * anchor or root size shows in the next call. SetParent and Detach change the links on both sides,
 * and the canvas walk, the shown states and the world are told so that they can follow.
 * LocalToCanvas climbs the same parents, applying scale and position at each step.
 */
#include "engine/RectTransform.h"

#include <algorithm>

#include "engine/CanvasWalk.h"
#include "engine/ProcessState.h"
#include "engine/TypeBuilder.h"
#include "engine/World.h"

namespace Engine {

VEXALO_DEFINE_COMPONENT(RectTransform, type.Field("anchorMin", &RectTransform::m_anchorMin);
                        type.Field("anchorMax", &RectTransform::m_anchorMax);
                        type.Field("pivot", &RectTransform::m_pivot);
                        type.Field("anchoredPosition", &RectTransform::m_anchoredPosition);
                        type.Field("sizeDelta", &RectTransform::m_sizeDelta);
                        type.Field("localScale", &RectTransform::m_localScale))

namespace {

constexpr Vector2 REFERENCE_CANVAS{1080.0f, 1920.0f};
Vector2 g_rootSize = REFERENCE_CANVAS;
bool g_rootSizeRegistered = false;

Vector2 Lerp(Vector2 a, Vector2 b, Vector2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }

}  // namespace

Vector2 RectTransform::GetRootSize() { return g_rootSize; }

void RectTransform::SetRootSize(Vector2 size) {
    // Registers once until the next teardown, which clears the flag so that a later call registers
    // again.
    if (!g_rootSizeRegistered) {
        g_rootSizeRegistered = true;
        ProcessState::Register("Engine::RectTransform root size", [] {
            g_rootSize = REFERENCE_CANVAS;
            g_rootSizeRegistered = false;
        });
    }
    g_rootSize = size;
}

// The new parent must not be this object or lie below it, or the climbs to the root would never
// end.
void RectTransform::SetParent(RectTransform* parent) {
    GameObject& object = GetGameObject();
    // Taken before the links change, to be compared at the end with the state under the new
    // parent.
    bool wasActive = object.ActiveInHierarchy();
    bool wasRoot = m_parent == nullptr;
    if (m_parent != nullptr) {
        auto& siblings = m_parent->m_children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    m_parent = parent;
    if (parent != nullptr) parent->m_children.push_back(this);
    GameObject::ForgetShownStates();
    CanvasWalk::ShapeChanged(object);
    World& world = World::Instance();
    // Moving to the root is always reported, even from root to root; a move from one parent to
    // another is not.
    if (wasRoot != (parent == nullptr) || parent == nullptr) world.RootsChanged(*this, parent == nullptr);
    if (wasActive != object.ActiveInHierarchy()) world.RefreshSubtree(object);
}

void RectTransform::Detach() {
    CanvasWalk::ShapeGone(GetGameObject());
    if (m_parent != nullptr) {
        auto& siblings = m_parent->m_children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
        m_parent = nullptr;
        GameObject::ForgetShownStates();
    }
    World::Instance().RootsChanged(*this, false);
}

int RectTransform::GetSiblingIndex() const {
    if (m_parent == nullptr) {
        auto roots = World::Instance().Roots();
        auto it = std::find(roots.begin(), roots.end(), &GetGameObject());
        // A root missing from the list gives the number of roots, one past the last index.
        return static_cast<int>(it - roots.begin());
    }
    const auto& siblings = m_parent->m_children;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void RectTransform::SetSiblingIndex(int index) {
    if (m_parent == nullptr) return;  // roots keep their order of creation
    auto& siblings = m_parent->m_children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    // Clamped after the removal, so the size leaves this object out: among 3 siblings, index 5
    // becomes 2, the last place. SetAsLastSibling relies on this.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

void RectTransform::SetAsLastSibling() {
    if (m_parent != nullptr) SetSiblingIndex(static_cast<int>(m_parent->m_children.size()));
}

Vector2 RectTransform::GetOffsetMin() const { return m_anchoredPosition - m_sizeDelta.Scale(m_pivot); }

Vector2 RectTransform::GetOffsetMax() const {
    return m_anchoredPosition + m_sizeDelta.Scale(Vector2{1.0f - m_pivot.x, 1.0f - m_pivot.y});
}

void RectTransform::SetOffsetMin(Vector2 v) {
    // The opposite corner is read first, because both fields it comes from change below. With
    // position 0, size 100 and pivot 0.5, moving the minimum from -50 to -30 gives size 80 and
    // position 10, and the maximum stays at 50.
    Vector2 max = GetOffsetMax();
    m_sizeDelta = max - v;
    m_anchoredPosition = v + m_sizeDelta.Scale(m_pivot);
}

void RectTransform::SetOffsetMax(Vector2 v) {
    Vector2 min = GetOffsetMin();
    m_sizeDelta = v - min;
    m_anchoredPosition = min + m_sizeDelta.Scale(m_pivot);
}

Rect RectTransform::GetParentRect() const {
    if (m_parent != nullptr) return m_parent->GetRect();
    return Rect{-g_rootSize.x * 0.5f, -g_rootSize.y * 0.5f, g_rootSize.x, g_rootSize.y};
}

Rect RectTransform::GetRect() const { return RectWithin(GetParentRect()); }

Rect RectTransform::RectWithin(const Rect& parent) const {
    // The size delta is added to the span between the anchors: anchors 0 and 1 in a parent 1080
    // wide with a delta of -80 give 1000, and a pivot of 0.5 puts the left edge at -500.
    Vector2 size = (m_anchorMax - m_anchorMin).Scale(parent.Size()) + m_sizeDelta;
    return Rect{-m_pivot.x * size.x, -m_pivot.y * size.y, size.x, size.y};
}

Vector3 RectTransform::GetLocalPosition() const { return LocalPositionWithin(GetParentRect()); }

Vector3 RectTransform::LocalPositionWithin(const Rect& parent) const {
    // The reference point lies between the anchors at the pivot's fraction: with anchors 0 and 1,
    // pivot 0.25 and a parent from -540 to 540, it is -270.
    Vector2 reference = parent.Min() + parent.Size().Scale(Lerp(m_anchorMin, m_anchorMax, m_pivot));
    Vector2 p = reference + m_anchoredPosition;
    return {p.x, p.y, m_localZ};
}

void RectTransform::SetLocalPosition(Vector3 v) {
    Rect parent = GetParentRect();
    Vector2 reference = parent.Min() + parent.Size().Scale(Lerp(m_anchorMin, m_anchorMax, m_pivot));
    // Inverts LocalPositionWithin, so the anchors stay as they are and only the offset from them
    // changes.
    m_anchoredPosition = Vector2{v.x, v.y} - reference;
    m_localZ = v.z;
}

Vector2 RectTransform::LocalToCanvas(Vector2 point) const {
    Vector3 position = GetLocalPosition();
    // The point is measured from the pivot, so scaling happens around it; the parent's own scale
    // is applied in the next step up.
    Vector2 inParent = Vector2{position.x, position.y} + point.Scale(Vector2{m_localScale.x, m_localScale.y});
    return m_parent != nullptr ? m_parent->LocalToCanvas(inParent) : inParent;
}

Rect RectTransform::GetCanvasRect() const {
    Rect local = GetRect();
    Vector2 a = LocalToCanvas(local.Min());
    Vector2 b = LocalToCanvas(local.Max());
    // A negative scale swaps the corners, so the smaller coordinates and absolute differences keep
    // the size from going negative.
    return Rect{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

}  // namespace Engine
