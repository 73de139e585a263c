#include "engine/HitTest.h"

#include "engine/CanvasWalk.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/PointerHandler.h"

namespace Engine {

namespace {

// Half-open, so a point on the edge two widgets share belongs to one of them only.
bool Inside(const Rect& r, Vector2 p) {
    return p.x >= r.x && p.x < r.x + r.width && p.y >= r.y && p.y < r.y + r.height;
}

bool StopsThePointer(const GameObject& object) {
    for (const auto& c : object.Components()) {
        auto* graphic = dynamic_cast<const Graphic*>(c.get());
        if (graphic != nullptr && graphic->GetRaycastTarget() && graphic->GetEnabled()) return true;
    }
    return false;
}

}  // namespace

std::vector<HitTest::Region> HitTest::Regions() {
    std::vector<Region> regions;
    CanvasWalk::Visit([&](GameObject& object, const CanvasWalk::Placement& placement) {
        if (StopsThePointer(object)) regions.push_back({placement.Box, placement.Clip, &object});
    });
    return regions;
}

GameObject* HitTest::WidgetAt(const std::vector<Region>& regions, Vector2 point) {
    for (auto it = regions.rbegin(); it != regions.rend(); ++it) {
        if (Inside(it->Area, point) && Inside(it->Clip, point)) return it->Widget;
    }
    return nullptr;
}

GameObject* HitTest::WidgetAt(Vector2 point) { return WidgetAt(Regions(), point); }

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
        auto* handler = dynamic_cast<PointerHandler*>(c.get());
        if (handler != nullptr && c->GetEnabled()) handlers.push_back(handler);
    }
    return handlers;
}

bool HitTest::Reaches(GameObject& object, const std::vector<Region>& regions, GameObject*& covering) {
    GameObject* widget = WidgetAt(regions, MiddleOf(object));
    GameObject* taker = HandlerAbove(widget);
    if (taker == &object) {
        covering = nullptr;
        return true;
    }
    covering = taker != nullptr ? taker : widget;
    return false;
}

Vector2 HitTest::MiddleOf(GameObject& object) {
    const Rect box = CanvasWalk::PlacementOf(object).Box;
    return {box.x + box.width * 0.5f, box.y + box.height * 0.5f};
}

}  // namespace Engine
