#pragma once
// What takes the pointer at a point of the canvas: the topmost drawn widget there that stops the pointer, and
// the first object from it upwards with a pointer handler. The window and the driver ask the same question.

#include <unordered_map>
#include <vector>

#include "engine/Math.h"
#include "engine/RectTransform.h"

namespace Engine {

class GameObject;
class PointerHandler;

// Pointer hit testing on the drawn canvases (canvas units, origin in the middle, y up).
class HitTest {
public:
    // A shown widget that stops the pointer: where it is drawn and the area its scroll views leave visible.
    struct Region {
        Rect Area;
        Rect Clip;
        GameObject* Widget = nullptr;
    };

    // The canvas as one walk found it, for asking many questions of a tree nothing changes in between: the
    // regions, and where each shown object with a pointer handler lies.
    struct Snapshot {
        std::vector<Region> Regions;
        std::unordered_map<const GameObject*, Rect> Boxes;
        // The same objects in scene order (the roots as the scene lists them, each before its children).
        std::vector<GameObject*> Takers;
    };

    // Every shown widget that stops the pointer (an enabled graphic with its raycast flag set), in drawing
    // order: the last is on top.
    static std::vector<Region> Regions();
    // The regions and the boxes of the objects that take the pointer, from one walk.
    static Snapshot Take();
    // The topmost widget that stops the pointer at a point; null where nothing does.
    static GameObject* WidgetAt(Vector2 point);
    static GameObject* WidgetAt(const std::vector<Region>& regions, Vector2 point);
    // The object that takes the pointer at a point: the first from the topmost widget there upwards with an
    // enabled pointer handler; null where nothing does (a widget with no handler above it still blocks).
    static GameObject* TargetAt(Vector2 point);
    // The first object from `widget` upwards with an enabled pointer handler; null if none.
    static GameObject* HandlerAbove(GameObject* widget);
    // The enabled pointer handlers of an object, which a press on it reaches.
    static std::vector<PointerHandler*> HandlersOf(GameObject& object);
    // The middle of an object as drawn now, where a finger pressing it goes.
    static Vector2 MiddleOf(GameObject& object);
    static Vector2 MiddleOf(GameObject& object, const Snapshot& snapshot);
    // Whether a finger on the middle of `object` reaches it: the object takes the pointer there itself, or the
    // widget hit is below it with no handler between. When it does not, `covering` is what takes the press
    // instead (the object that takes the pointer there, else the widget that stops it), or null when nothing
    // there stops the pointer (the middle is clipped away by a scroll view, off the canvas, or nothing drawn).
    static bool Reaches(GameObject& object, const std::vector<Region>& regions, GameObject*& covering);
    static bool Reaches(GameObject& object, const Snapshot& snapshot, GameObject*& covering);
    // The same, asked of the canvas as it is now, for one object.
    static bool Reaches(GameObject& object, GameObject*& covering);
    // Whether a root holds nothing, shown or hidden, that draws or takes the pointer (the scene's events and
    // milestones): nothing under it can be hit or pressed. Kept until a component or an object comes under it.
    static bool Barren(const GameObject& root);
};

}  // namespace Engine
