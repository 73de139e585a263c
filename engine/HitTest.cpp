#include "engine/HitTest.h"

#include <array>
#include <cstdint>
#include <unordered_map>
#include <utility>

#include "engine/CanvasWalk.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/PointerHandler.h"
#include "engine/World.h"

namespace Engine {

namespace {

// Half-open, so a point on the edge two widgets share belongs to one of them only.
bool Inside(const Rect& r, Vector2 p) {
    return p.x >= r.x && p.x < r.x + r.width && p.y >= r.y && p.y < r.y + r.height;
}

// What the walk needs to know of a component's type, learned once for each type: whether the class draws
// (and so may stop the pointer) and whether it implements the pointer's events, which only a cross-cast can
// tell and which does not change. A small table in place of a hashed map, since this is asked for every
// component of every shown object.
struct Kind {
    const TypeInfo* Type = nullptr;
    bool Draws = false;
    bool TakesPointer = false;
};

const Kind& KindOf(const Component& component) {
    static std::array<Kind, 256> known;
    const TypeInfo* type = &component.GetType();
    Kind& slot = known[(reinterpret_cast<std::uintptr_t>(type) >> 4) % known.size()];
    if (slot.Type != type) {
        slot = Kind{type, type->IsA(Graphic::StaticType()), dynamic_cast<const PointerHandler*>(&component) != nullptr};
    }
    return slot;
}

bool StopsThePointer(const Component& component) {
    const auto& graphic = static_cast<const Graphic&>(component);
    return graphic.GetRaycastTarget() && graphic.GetEnabled();
}

// Every object has its transform, which neither draws nor takes the pointer: the walks' looks at the
// components pass it over.
bool IsTransform(const GameObject& object, const Component& component) {
    return &component == static_cast<const Component*>(&object.GetTransform());
}

bool StopsThePointer(const GameObject& object) {
    for (const auto& c : object.Components()) {
        if (!IsTransform(object, *c) && KindOf(*c).Draws && StopsThePointer(*c)) return true;
    }
    return false;
}

// Whether anything under an object, hidden parts included, draws or takes the pointer.
bool HoldsAnyWidget(const GameObject& object) {
    for (const auto& c : object.Components()) {
        if (IsTransform(object, *c)) continue;
        const Kind& kind = KindOf(*c);
        if (kind.Draws || kind.TakesPointer) return true;
    }
    for (const RectTransform* child : object.GetTransform().GetChildren()) {
        if (HoldsAnyWidget(child->GetGameObject())) return true;
    }
    return false;
}

Vector2 Middle(const Rect& box) { return {box.x + box.width * 0.5f, box.y + box.height * 0.5f}; }

// Whether a press whose widget hit is `widget` reaches `object`, as Reaches tells it.
bool Reached(GameObject& object, GameObject* widget, GameObject*& covering) {
    GameObject* taker = HitTest::HandlerAbove(widget);
    if (taker == &object) {
        covering = nullptr;
        return true;
    }
    covering = taker != nullptr ? taker : widget;
    return false;
}

}  // namespace

// Most of the scene's shown objects are such roots' data, passed over whole by the walks below. Only a
// component attached or an object moved under the root can change the answer, so it is kept while the root's
// shape stays.
bool HitTest::Barren(const GameObject& root) {
    struct Known {
        std::uint64_t Shape = 0;
        bool Holds = true;
    };
    static std::unordered_map<const GameObject*, Known> known;
    const std::uint64_t shape = CanvasWalk::ShapeRevision(root);
    auto it = known.find(&root);
    if (it == known.end()) it = known.emplace(&root, Known{shape + 1, true}).first;
    if (it->second.Shape != shape) it->second = Known{shape, HoldsAnyWidget(root)};
    return !it->second.Holds;
}

std::vector<HitTest::Region> HitTest::Regions() {
    std::vector<Region> regions;
    CanvasWalk::VisitPicked(
        Barren, [](GameObject& object) { return StopsThePointer(object); },
        [&](GameObject& object, const CanvasWalk::Placement& placement) {
            regions.push_back({placement.Box, placement.Clip, &object});
            return false;
        },
        false);
    return regions;
}

HitTest::Snapshot HitTest::Take() {
    Snapshot snapshot;
    // The walk goes by the canvases' sorting order; each root's objects are kept together to be put back in
    // the scene's order of roots at the end.
    std::vector<std::pair<GameObject*, std::size_t>> rootStarts;
    GameObject* currentRoot = nullptr;
    // What the pick found of the object the walk is on, for the visit that follows it at once.
    bool stops = false;
    bool takes = false;
    CanvasWalk::VisitPicked(
        Barren,
        [&](GameObject& object) {
            stops = false;
            takes = false;
            for (const auto& c : object.Components()) {
                if (IsTransform(object, *c)) continue;
                const Kind& kind = KindOf(*c);
                stops = stops || (kind.Draws && StopsThePointer(*c));
                takes = takes || kind.TakesPointer;
            }
            return stops || takes;
        },
        [&](GameObject& object, const CanvasWalk::Placement& placement) {
            if (stops) snapshot.Regions.push_back({placement.Box, placement.Clip, &object});
            if (takes) {
                GameObject* root = &object;
                while (root->GetParent() != nullptr) root = root->GetParent();
                if (root != currentRoot) {
                    rootStarts.emplace_back(root, snapshot.Takers.size());
                    currentRoot = root;
                }
                snapshot.Boxes.emplace(&object, placement.Box);
                snapshot.Takers.push_back(&object);
            }
            return false;
        },
        false);
    std::vector<GameObject*> inWalkOrder = std::move(snapshot.Takers);
    snapshot.Takers.clear();
    for (GameObject* root : World::Instance().Roots()) {
        for (std::size_t i = 0; i < rootStarts.size(); ++i) {
            if (rootStarts[i].first != root) continue;
            const std::size_t end = i + 1 < rootStarts.size() ? rootStarts[i + 1].second : inWalkOrder.size();
            snapshot.Takers.insert(snapshot.Takers.end(),
                                   inWalkOrder.begin() + static_cast<std::ptrdiff_t>(rootStarts[i].second),
                                   inWalkOrder.begin() + static_cast<std::ptrdiff_t>(end));
        }
    }
    return snapshot;
}

GameObject* HitTest::WidgetAt(const std::vector<Region>& regions, Vector2 point) {
    for (auto it = regions.rbegin(); it != regions.rend(); ++it) {
        if (Inside(it->Area, point) && Inside(it->Clip, point)) return it->Widget;
    }
    return nullptr;
}

GameObject* HitTest::WidgetAt(Vector2 point) {
    // The first widget met from the top down is the last region that a full walk would list there.
    GameObject* found = nullptr;
    CanvasWalk::VisitPicked(
        Barren, [](GameObject& object) { return StopsThePointer(object); },
        [&](GameObject& object, const CanvasWalk::Placement& placement) {
            if (!Inside(placement.Box, point) || !Inside(placement.Clip, point)) return false;
            found = &object;
            return true;
        },
        true);
    return found;
}

GameObject* HitTest::TargetAt(Vector2 point) { return HandlerAbove(WidgetAt(point)); }

GameObject* HitTest::HandlerAbove(GameObject* widget) {
    for (GameObject* o = widget; o != nullptr; o = o->GetParent()) {
        if (!HandlersOf(*o).empty()) return o;
    }
    return nullptr;
}

std::vector<PointerHandler*> HitTest::HandlersOf(GameObject& object) {
    std::vector<PointerHandler*> handlers;
    for (const auto& c : object.Components()) {
        if (!c->GetEnabled() || !KindOf(*c).TakesPointer) continue;
        handlers.push_back(dynamic_cast<PointerHandler*>(c.get()));
    }
    return handlers;
}

bool HitTest::Reaches(GameObject& object, const Snapshot& snapshot, GameObject*& covering) {
    return Reached(object, WidgetAt(snapshot.Regions, MiddleOf(object, snapshot)), covering);
}

bool HitTest::Reaches(GameObject& object, GameObject*& covering) {
    return Reached(object, WidgetAt(MiddleOf(object)), covering);
}

bool HitTest::Reaches(GameObject& object, const std::vector<Region>& regions, GameObject*& covering) {
    return Reached(object, WidgetAt(regions, MiddleOf(object)), covering);
}

Vector2 HitTest::MiddleOf(GameObject& object) { return Middle(CanvasWalk::PlacementOf(object).Box); }

Vector2 HitTest::MiddleOf(GameObject& object, const Snapshot& snapshot) {
    // An object the walk did not reach (hidden) or that takes no pointer is placed from its ancestors alone.
    const auto it = snapshot.Boxes.find(&object);
    return it != snapshot.Boxes.end() ? Middle(it->second) : MiddleOf(object);
}

}  // namespace Engine
