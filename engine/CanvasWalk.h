#pragma once
// The order in which the canvases' objects are drawn and where each lands, shared by the renderer and the hit
// test so that what takes the pointer is what the player sees on top.

#include <functional>
#include <unordered_set>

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
    // Where one object is drawn now, worked out from its ancestors alone.
    static Placement PlacementOf(GameObject& object);
    // The whole reference canvas, the area the roots are clipped to.
    static Rect WholeCanvas();
    // The first component of the object that is a T (an engine widget type with its own type table), found by
    // the type table: a dynamic_cast for each component of each object would cost more than the rest of a walk.
    template <class T>
    static T* Find(const GameObject& object);

private:
    using Clippers = std::unordered_set<const RectTransform*>;
    // The viewports of the scroll views, which clip what lies below them.
    static Clippers FindClippers();
    static Placement Enter(GameObject& object, const Placement& parent, const Clippers& clippers);
    static void VisitObject(GameObject& object, const Placement& parent, const Clippers& clippers,
                            const Visitor& visit);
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
