#include "engine/CanvasWalk.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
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

// Each root's last change to its shape, by address, as a stamp no other change has had: a new root at a dead
// one's address is given a new stamp when it is placed in the tree, so nothing learned of the dead one holds.
// Wiring of the tree, not game state.
std::uint64_t g_lastShapeStamp = 0;

std::unordered_map<const GameObject*, std::uint64_t>& ShapeRevisions() {
    static std::unordered_map<const GameObject*, std::uint64_t> revisions;
    return revisions;
}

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

std::uint64_t CanvasWalk::ShapeRevision(const GameObject& root) {
    const auto it = ShapeRevisions().find(&root);
    return it != ShapeRevisions().end() ? it->second : 0;
}

void CanvasWalk::ShapeChanged(const GameObject& where) {
    const GameObject* root = &where;
    while (const GameObject* parent = root->GetParent()) root = parent;
    ShapeRevisions()[root] = ++g_lastShapeStamp;
}

void CanvasWalk::ShapeGone(const GameObject& object) { ShapeRevisions().erase(&object); }

Rect CanvasWalk::WholeCanvas() {
    const Vector2 canvas = RectTransform::GetRootSize();
    return Rect{-canvas.x * 0.5f, -canvas.y * 0.5f, canvas.x, canvas.y};
}

CanvasWalk::Clippers CanvasWalk::FindClippers() {
    // Asked for every placement the driver and the hit test look up, so the scroll views keep their own list.
    Clippers clippers;
    for (const ScrollRect* scroll : ScrollRect::Live()) clippers.push_back(scroll->GetViewport());
    return clippers;
}

CanvasWalk::Frame CanvasWalk::FrameOf(const RectTransform& transform, const Frame* parent) {
    const Rect parentRect = parent != nullptr ? parent->Local : transform.GetParentRect();
    const Vector3 position = transform.LocalPositionWithin(parentRect);
    const Vector3 scale = transform.GetLocalScale();
    return Frame{transform.RectWithin(parentRect), {position.x, position.y}, {scale.x, scale.y}, parent};
}

namespace {

// A point of a frame's space in canvas space, in the same steps as RectTransform::LocalToCanvas.
template <class F>
Vector2 ToCanvas(const F& frame, Vector2 point) {
    for (const F* f = &frame; f != nullptr; f = f->Up) point = f->Position + point.Scale(f->Scale);
    return point;
}

}  // namespace

CanvasWalk::Placement CanvasWalk::Enter(GameObject& object, const Frame& frame, const Placement& parent,
                                        const Clippers& clippers) {
    const Vector2 a = ToCanvas(frame, frame.Local.Min());
    const Vector2 b = ToCanvas(frame, frame.Local.Max());
    const Rect canvasRect{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    // An animator or a clip playing on this object moves, scales and fades it with everything below it. The
    // first of each kind counts, found in one look at the components (this runs for every drawn object).
    const Animator* animator = nullptr;
    const Animation* animation = nullptr;
    for (const auto& c : object.Components()) {
        const TypeInfo& type = c->GetType();
        if (animator == nullptr && type.IsA(Animator::StaticType())) {
            animator = static_cast<const Animator*>(c.get());
        } else if (animation == nullptr && type.IsA(Animation::StaticType())) {
            animation = static_cast<const Animation*>(c.get());
        }
    }
    Tween::Pose motion;
    if (animator != nullptr && animator->IsActiveAndEnabled()) {
        motion = animator->CurrentPose();
    } else if (animation != nullptr && animation->IsActiveAndEnabled()) {
        motion = animation->CurrentPose();
    }
    // The motion scales about the object's centre as already placed, then moves it.
    Pose pose = parent.Motion;
    const Rect placed = pose.Apply(canvasRect);
    const Vector2 centre{placed.x + placed.width * 0.5f, placed.y + placed.height * 0.5f};
    pose.Scale *= motion.Scale;
    pose.Translate = pose.Translate * motion.Scale + centre * (1.0f - motion.Scale) + motion.Offset;
    pose.Alpha *= motion.Alpha;

    Placement here{pose, pose.Apply(canvasRect), parent.Clip, canvasRect};
    if (std::find(clippers.begin(), clippers.end(), &object.GetTransform()) != clippers.end()) {
        here.Clip = Intersect(here.Clip, here.Box);
    }
    return here;
}

void CanvasWalk::VisitObject(GameObject& object, const Frame* parentFrame, const Placement& parent,
                             const Clippers& clippers, const Visitor& visit) {
    if (!object.ActiveSelf() || object.IsBeingDestroyed()) return;
    const Frame frame = FrameOf(object.GetTransform(), parentFrame);
    const Placement here = Enter(object, frame, parent, clippers);
    visit(object, here);
    for (RectTransform* child : object.GetTransform().GetChildren()) {
        VisitObject(child->GetGameObject(), &frame, here, clippers, visit);
    }
}

const CanvasWalk::Placement& CanvasWalk::Place(Level& level, const Picking& walk) {
    if (!level.Placed) {
        if (level.Up != nullptr) Place(*level.Up, walk);
        level.Space = FrameOf(level.Object->GetTransform(), level.Up != nullptr ? &level.Up->Space : nullptr);
        level.Here = Enter(*level.Object, level.Space, level.Up != nullptr ? level.Up->Here : walk.Whole, walk.Clip);
        level.Placed = true;
    }
    return level.Here;
}

CanvasWalk::Picking CanvasWalk::BeginPicking() {
    return Picking{FindClippers(), Placement{Pose{}, WholeCanvas(), WholeCanvas(), WholeCanvas()}};
}

std::vector<GameObject*> CanvasWalk::SortedRoots() {
    std::vector<GameObject*> roots = World::Instance().Roots();
    auto order = [](GameObject* o) {
        auto* canvas = Find<Canvas>(*o);
        return canvas != nullptr ? canvas->GetSortingOrder() : 0;
    };
    std::stable_sort(roots.begin(), roots.end(), [&](GameObject* a, GameObject* b) { return order(a) < order(b); });
    return roots;
}

void CanvasWalk::Visit(const Visitor& visit) {
    const Clippers clippers = FindClippers();
    const Placement whole{Pose{}, WholeCanvas(), WholeCanvas(), WholeCanvas()};
    for (GameObject* root : SortedRoots()) VisitObject(*root, nullptr, whole, clippers, visit);
}

CanvasWalk::Placement CanvasWalk::PlacementOf(GameObject& object) {
    std::vector<GameObject*> chain;
    for (GameObject* o = &object; o != nullptr; o = o->GetParent()) chain.push_back(o);
    // Every frame is made before any is pointed at, so the pointers to parents stay good.
    std::vector<Frame> frames(chain.size());
    const Clippers clippers = FindClippers();
    Placement here{Pose{}, WholeCanvas(), WholeCanvas(), WholeCanvas()};
    const Frame* parentFrame = nullptr;
    for (std::size_t i = chain.size(); i-- > 0;) {
        Frame& frame = frames[i];
        frame = FrameOf(chain[i]->GetTransform(), parentFrame);
        here = Enter(*chain[i], frame, here, clippers);
        parentFrame = &frame;
    }
    return here;
}

}  // namespace Engine
