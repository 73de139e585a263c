#pragma once
// The order in which the canvases' objects are drawn and where each lands, shared by the renderer and the hit
// test so that what takes the pointer is what the player sees on top.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/RectTransform.h"
#include "engine/TypeInfo.h"

namespace Engine {

// Walks the drawn tree: canvases by sorting order (roots of equal order keep the scene's order), each object
// before its children, inactive and destroyed objects with everything below them left out.
class CanvasWalk {
public:
    // How the motions above an object move it: canvas point p is drawn at p * Scale + Translate.
    struct Pose {
        float Scale = 1.0f;
        Vector2 Translate{0.0f, 0.0f};
        float Alpha = 1.0f;
        // A canvas rectangle as drawn under this pose.
        Rect Apply(Rect r) const;
    };
    // One object as drawn: its pose (its own motion included), its rectangle and the area it is clipped to, in
    // canvas units, and its rectangle where it is laid out, before any motion moves it.
    struct Placement {
        Pose Motion;
        Rect Box;
        Rect Clip;
        Rect Laid;
    };
    using Visitor = std::function<void(GameObject& object, const Placement& placement)>;

    // Visits every drawn object in drawing order (the last visited is on top).
    static void Visit(const Visitor& visit);
    // Visits the drawn objects that `wanted` picks, in drawing order or from the top down (drawing order
    // backwards), each with the placement Visit gives it, until `visit` returns true; returns whether it did.
    // What is not picked is passed over unplaced: the hit test wants only what takes the pointer, while most
    // shown objects are the scene's data (events, milestones), drawn after the pages and never on the screen.
    // `wanted(object)` says whether to visit an object, `visit(object, placement)` whether to stop; both are
    // called for every shown object of a walk, so they are inlined rather than called through a function.
    // Roots for which `barren(root)` holds are passed over whole.
    template <class Barren, class Wanted, class Found>
    static bool VisitPicked(const Barren& barren, const Wanted& wanted, const Found& visit, bool topDown);
    // A count of the changes under one root that can bring a component into its subtree: a component
    // attached there, an object moved there. What is learned of a root's subtree from its shape alone (which
    // kinds of component it holds) holds while the root's count stays.
    static std::uint64_t ShapeRevision(const GameObject& root);
    // Told by the tree after a component is attached to `where` or `where` is given a new parent, and when an
    // object leaves the tree for good.
    static void ShapeChanged(const GameObject& where);
    static void ShapeGone(const GameObject& object);
    // Where one object is drawn now, worked out from its ancestors alone.
    static Placement PlacementOf(GameObject& object);
    // The whole reference canvas, the area the roots are clipped to.
    static Rect WholeCanvas();
    // The first component of the object that is a T (an engine widget type with its own type table), found by
    // the type table: a dynamic_cast for each component of each object would cost more than the rest of a walk.
    template <class T>
    static T* Find(const GameObject& object);

private:
    // A handful of scroll views at most, so a list is searched faster than a hashed set.
    using Clippers = std::vector<const RectTransform*>;
    // One object's own space as the walk found it: its rectangle, where its pivot sits in its parent, its
    // scale, and the same of its parent. Canvas points come out as RectTransform::LocalToCanvas gives them,
    // without climbing the tree again for every object below.
    struct Frame {
        Rect Local;
        Vector2 Position;
        Vector2 Scale;
        const Frame* Up = nullptr;
    };
    // The viewports of the scroll views, which clip what lies below them.
    static Clippers FindClippers();
    static Frame FrameOf(const RectTransform& transform, const Frame* parent);
    static Placement Enter(GameObject& object, const Frame& frame, const Placement& parent, const Clippers& clippers);
    static void VisitObject(GameObject& object, const Frame* parentFrame, const Placement& parent,
                            const Clippers& clippers, const Visitor& visit);
    // One object on the way down a picking walk, placed only once it or an object below it is picked.
    struct Level {
        GameObject* Object = nullptr;
        Level* Up = nullptr;
        bool Placed = false;
        Frame Space;
        Placement Here;
    };
    // What every placement of one picking walk shares: the scroll views' viewports and the whole canvas.
    struct Picking {
        Clippers Clip;
        Placement Whole;
    };
    static Picking BeginPicking();
    static const Placement& Place(Level& level, const Picking& walk);
    template <class Wanted, class Found>
    static bool Pick(Level& level, const Picking& walk, const Wanted& wanted, const Found& visit, bool topDown);
    // The roots in drawing order.
    static std::vector<GameObject*> SortedRoots();
};

template <class Wanted, class Found>
bool CanvasWalk::Pick(Level& level, const Picking& walk, const Wanted& wanted, const Found& visit, bool topDown) {
    GameObject& object = *level.Object;
    if (!topDown && wanted(object) && visit(object, Place(level, walk))) return true;
    const std::vector<RectTransform*>& children = object.GetTransform().GetChildren();
    const std::size_t count = children.size();
    for (std::size_t k = 0; k < count; ++k) {
        GameObject& child = children[topDown ? count - 1 - k : k]->GetGameObject();
        if (!child.ActiveSelf() || child.IsBeingDestroyed()) continue;
        Level below;
        below.Object = &child;
        below.Up = &level;
        if (Pick(below, walk, wanted, visit, topDown)) return true;
    }
    return topDown && wanted(object) && visit(object, Place(level, walk));
}

template <class Barren, class Wanted, class Found>
bool CanvasWalk::VisitPicked(const Barren& barren, const Wanted& wanted, const Found& visit, bool topDown) {
    const std::vector<GameObject*> roots = SortedRoots();
    const Picking walk = BeginPicking();
    const std::size_t count = roots.size();
    for (std::size_t k = 0; k < count; ++k) {
        GameObject& root = *roots[topDown ? count - 1 - k : k];
        if (!root.ActiveSelf() || root.IsBeingDestroyed() || barren(root)) continue;
        Level level;
        level.Object = &root;
        if (Pick(level, walk, wanted, visit, topDown)) return true;
    }
    return false;
}

template <class T>
T* CanvasWalk::Find(const GameObject& object) {
    const TypeInfo& wanted = T::StaticType();
    for (const auto& c : object.Components()) {
        if (c->GetType().IsA(wanted)) return static_cast<T*>(c.get());
    }
    return nullptr;
}

}  // namespace Engine
