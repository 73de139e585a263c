#pragma once
// The order in which the canvases' objects are drawn and where each lands, shared by the renderer and the hit
// test so that what takes the pointer is what the player sees on top.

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
    // canvas units.
    struct Placement {
        Pose Motion;
        Rect Box;
        Rect Clip;
    };
    using Visitor = std::function<void(GameObject& object, const Placement& placement)>;

    // Visits every drawn object in drawing order (the last visited is on top).
    static void Visit(const Visitor& visit);
    // Visits the drawn objects that `wanted` picks, in drawing order or from the top down (drawing order
    // backwards), each with the placement Visit gives it, until `visit` returns true; returns whether it did.
    // What is not picked is passed over unplaced: the hit test wants only what takes the pointer, while most
    // shown objects are the scene's data (events, milestones), drawn after the pages and never on the screen.
    using Picker = std::function<bool(GameObject& object)>;
    using Finder = std::function<bool(GameObject& object, const Placement& placement)>;
    static bool VisitPicked(const Picker& wanted, const Finder& visit, bool topDown);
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
    struct Picking {
        const Picker& Wanted;
        const Finder& Visit;
        bool TopDown;
        Clippers Clip;
        Placement Whole;
    };
    static const Placement& Place(Level& level, const Picking& walk);
    static bool Pick(Level& level, const Picking& walk);
    // The roots in drawing order.
    static std::vector<GameObject*> SortedRoots();
};

template <class T>
T* CanvasWalk::Find(const GameObject& object) {
    const TypeInfo& wanted = T::StaticType();
    for (const auto& c : object.Components()) {
        if (c->GetType().IsA(wanted)) return static_cast<T*>(c.get());
    }
    return nullptr;
}

}  // namespace Engine
