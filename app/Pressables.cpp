#include "app/Pressables.h"

#include "engine/Button.h"
#include "engine/CanvasWalk.h"
#include "engine/EventTrigger.h"
#include "engine/GameObject.h"
#include "engine/PointerHandler.h"
#include "engine/World.h"

namespace App {

namespace {

// `shownOnly` leaves out what is under a hidden object, which no finger can press.
void CollectButtons(Engine::GameObject& object, std::vector<Engine::GameObject*>& found, bool shownOnly) {
    if (shownOnly && !object.ActiveSelf()) return;
    if (object.GetComponent<Engine::Button>() != nullptr || object.GetComponent<Engine::EventTrigger>() != nullptr) {
        found.push_back(&object);
    }
    for (auto* child : object.GetChildren()) CollectButtons(*child, found, shownOnly);
}

}  // namespace

bool Pressables::Pressable(Engine::GameObject& object) {
    if (!object.ActiveInHierarchy()) return false;
    for (auto* h : Engine::HitTest::HandlersOf(object)) {
        if (h->IsInteractable()) return true;
    }
    return false;
}

std::string Pressables::Unreachable(Engine::GameObject& object, const std::vector<Engine::HitTest::Region>& regions) {
    Engine::GameObject* covering = nullptr;
    if (Engine::HitTest::Reaches(object, regions, covering)) return {};
    if (covering != nullptr) return "'" + object.GetPath() + "' is covered by " + covering->GetPath();
    const Engine::Vector2 middle = Engine::HitTest::MiddleOf(object);
    const Engine::CanvasWalk::Placement placement = Engine::CanvasWalk::PlacementOf(object);
    const Engine::Rect whole = Engine::CanvasWalk::WholeCanvas();
    const bool onCanvas = middle.x >= whole.x && middle.x < whole.x + whole.width && middle.y >= whole.y &&
                          middle.y < whole.y + whole.height;
    const Engine::Rect clip = placement.Clip;
    const bool inView =
        middle.x >= clip.x && middle.x < clip.x + clip.width && middle.y >= clip.y && middle.y < clip.y + clip.height;
    if (!inView && !(clip == whole)) return "'" + object.GetPath() + "' is scrolled out of its scroll view";
    if (!onCanvas) return "'" + object.GetPath() + "' is off the canvas";
    return "'" + object.GetPath() + "' has nothing drawn at its middle that takes the pointer";
}

std::vector<std::string> Pressables::Handlers(const Engine::GameObject& object) {
    std::vector<std::string> handlers;
    if (const auto* button = object.GetComponent<Engine::Button>()) {
        for (const auto& binding : button->GetBindings()) handlers.push_back(binding.TypeName + "." + binding.Method);
    }
    if (const auto* trigger = object.GetComponent<Engine::EventTrigger>()) {
        for (const auto* list : {&trigger->GetPointerDownBindings(), &trigger->GetPointerUpBindings()}) {
            for (const auto& binding : *list) handlers.push_back(binding.TypeName + "." + binding.Method);
        }
    }
    return handlers;
}

std::vector<Engine::GameObject*> Pressables::ButtonsUnder(Engine::GameObject& root) {
    std::vector<Engine::GameObject*> found;
    CollectButtons(root, found, false);
    return found;
}

std::vector<Pressables::Listed> Pressables::Now() {
    // The hit regions are worked out once: nothing moves while the list is made.
    const std::vector<Engine::HitTest::Region> regions = Engine::HitTest::Regions();
    std::vector<Listed> listed;
    for (auto* root : Engine::World::Instance().Roots()) {
        std::vector<Engine::GameObject*> shown;
        CollectButtons(*root, shown, true);
        for (auto* object : shown) {
            if (!Pressable(*object) || !Unreachable(*object, regions).empty()) continue;
            listed.push_back({object, Handlers(*object)});
        }
    }
    return listed;
}

}  // namespace App
