#include "engine/CanvasWalk.h"

#include <algorithm>
#include <vector>

#include "engine/Animation.h"
#include "engine/Animator.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/ScrollRect.h"
#include "engine/Tween.h"
#include "engine/World.h"

namespace Engine {

namespace {

Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x);
    float y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.width, b.x + b.width);
    float y1 = std::min(a.y + a.height, b.y + b.height);
    return Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace

Rect CanvasWalk::Pose::Apply(Rect r) const {
    return Rect{r.x * Scale + Translate.x, r.y * Scale + Translate.y, r.width * Scale, r.height * Scale};
}

Rect CanvasWalk::WholeCanvas() {
    const Vector2 canvas = RectTransform::GetRootSize();
    return Rect{-canvas.x * 0.5f, -canvas.y * 0.5f, canvas.x, canvas.y};
}

CanvasWalk::Clippers CanvasWalk::FindClippers() {
    // Asked for every placement the driver and the hit test look up, so the scroll views keep their own list.
    Clippers clippers;
    for (const ScrollRect* scroll : ScrollRect::Live()) clippers.insert(scroll->GetViewport());
    return clippers;
}

CanvasWalk::Placement CanvasWalk::Enter(GameObject& object, const Placement& parent, const Clippers& clippers) {
    const Rect canvasRect = object.GetTransform().GetCanvasRect();
    // An animator or a clip playing on this object moves, scales and fades it with everything below it.
    Tween::Pose motion;
    if (auto* animator = Find<Animator>(object); animator != nullptr && animator->IsActiveAndEnabled()) {
        motion = animator->CurrentPose();
    } else if (auto* animation = Find<Animation>(object); animation != nullptr && animation->IsActiveAndEnabled()) {
        motion = animation->CurrentPose();
    }
    // The motion scales about the object's centre as already placed, then moves it.
    Pose pose = parent.Motion;
    const Rect placed = pose.Apply(canvasRect);
    const Vector2 centre{placed.x + placed.width * 0.5f, placed.y + placed.height * 0.5f};
    pose.Scale *= motion.Scale;
    pose.Translate = pose.Translate * motion.Scale + centre * (1.0f - motion.Scale) + motion.Offset;
    pose.Alpha *= motion.Alpha;

    Placement here{pose, pose.Apply(canvasRect), parent.Clip};
    if (clippers.count(&object.GetTransform()) != 0) here.Clip = Intersect(here.Clip, here.Box);
    return here;
}

void CanvasWalk::VisitObject(GameObject& object, const Placement& parent, const Clippers& clippers,
                             const Visitor& visit) {
    if (!object.ActiveSelf() || object.IsBeingDestroyed()) return;
    const Placement here = Enter(object, parent, clippers);
    visit(object, here);
    for (RectTransform* child : object.GetTransform().GetChildren()) {
        VisitObject(child->GetGameObject(), here, clippers, visit);
    }
}

void CanvasWalk::Visit(const Visitor& visit) {
    std::vector<GameObject*> roots = World::Instance().Roots();
    auto order = [](GameObject* o) {
        auto* canvas = Find<Canvas>(*o);
        return canvas != nullptr ? canvas->GetSortingOrder() : 0;
    };
    std::stable_sort(roots.begin(), roots.end(), [&](GameObject* a, GameObject* b) { return order(a) < order(b); });
    const Clippers clippers = FindClippers();
    const Placement whole{Pose{}, WholeCanvas(), WholeCanvas()};
    for (GameObject* root : roots) VisitObject(*root, whole, clippers, visit);
}

CanvasWalk::Placement CanvasWalk::PlacementOf(GameObject& object) {
    std::vector<GameObject*> chain;
    for (GameObject* o = &object; o != nullptr; o = o->GetParent()) chain.push_back(o);
    const Clippers clippers = FindClippers();
    Placement here{Pose{}, WholeCanvas(), WholeCanvas()};
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        here = Enter(**it, here, clippers);
    }
    return here;
}

}  // namespace Engine
