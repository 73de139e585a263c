/*
 * Decides from the live scene what a press can land on, and words the reason when it cannot. Being
 * pressable (shown, with a handler that takes presses) and being reached (the hit test at the
 * object's middle) are separate questions, and neither check implies the other. The listing of
 * current buttons asks both, sharing one canvas snapshot between its candidates and their hit
 * tests. A failed reach test passes whatever covers the object on to the code that words the
 * reason.
 */
#include "app/Pressables.h"

#include "engine/Button.h"
#include "engine/CanvasWalk.h"
#include "engine/EventTrigger.h"
#include "engine/GameObject.h"
#include "engine/PointerHandler.h"
#include "engine/RectTransform.h"

namespace App {

namespace {

// Adds a parent before its children, depth first, and an object with both a button and a trigger
// only once. Hidden objects are added too, since nothing here asks whether they are shown.
void CollectButtons(Engine::GameObject& object, std::vector<Engine::GameObject*>& found) {
    if (Engine::CanvasWalk::Find<Engine::Button>(object) != nullptr ||
        Engine::CanvasWalk::Find<Engine::EventTrigger>(object) != nullptr) {
        found.push_back(&object);
    }
    for (Engine::RectTransform* child : object.GetTransform().GetChildren()) {
        CollectButtons(child->GetGameObject(), found);
    }
}

}  // namespace

bool Pressables::Pressable(Engine::GameObject& object) {
    if (!object.ActiveInHierarchy()) return false;
    // One interactable handler is enough; an object with no handlers is not pressable.
    for (auto* h : Engine::HitTest::HandlersOf(object)) {
        if (h->IsInteractable()) return true;
    }
    return false;
}

std::string Pressables::Unreachable(Engine::GameObject& object, const Engine::HitTest::Snapshot& canvas) {
    Engine::GameObject* covering = nullptr;
    if (Engine::HitTest::Reaches(object, canvas, covering)) return {};
    return WhyNot(object, covering);
}

std::string Pressables::Unreachable(Engine::GameObject& object) {
    Engine::GameObject* covering = nullptr;
    if (Engine::HitTest::Reaches(object, covering)) return {};
    return WhyNot(object, covering);
}

// Expects that the hit test has already failed: it tests no reach itself, and its last answer is
// simply what remains once the other causes are ruled out.
std::string Pressables::WhyNot(Engine::GameObject& object, const Engine::GameObject* covering) {
    if (covering != nullptr) return "'" + object.GetPath() + "' is covered by " + covering->GetPath();
    const Engine::Vector2 middle = Engine::HitTest::MiddleOf(object);
    const Engine::CanvasWalk::Placement placement = Engine::CanvasWalk::PlacementOf(object);
    const Engine::Rect whole = Engine::CanvasWalk::WholeCanvas();
    // Left and lower bounds are inside, far bounds outside: with x 0 and width 100, a middle at
    // 99.5 is on the canvas and one at 100 is off it.
    const bool onCanvas = middle.x >= whole.x && middle.x < whole.x + whole.width && middle.y >= whole.y &&
                          middle.y < whole.y + whole.height;
    const Engine::Rect clip = placement.Clip;
    const bool inView =
        middle.x >= clip.x && middle.x < clip.x + clip.width && middle.y >= clip.y && middle.y < clip.y + clip.height;
    // A clip equal to the whole canvas means no scroll view narrows it, so a middle outside it is
    // reported as off the canvas instead. This test must come first, or a row scrolled beyond the
    // canvas edge would be called off the canvas.
    if (!inView && !(clip == whole)) return "'" + object.GetPath() + "' is scrolled out of its scroll view";
    if (!onCanvas) return "'" + object.GetPath() + "' is off the canvas";
    return "'" + object.GetPath() + "' has nothing drawn at its middle that takes the pointer";
}

// Empty when the object has neither component or no bindings; a method bound twice is listed
// twice.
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
    CollectButtons(root, found);
    return found;
}

std::vector<Pressables::Listed> Pressables::Now() {
    // The canvas is walked once: nothing moves while the list is made. Whatever a finger can press was met by
    // that walk (it takes the pointer and is drawn), in the order of the scene.
    const Engine::HitTest::Snapshot canvas = Engine::HitTest::Take();
    std::vector<Listed> listed;
    for (Engine::GameObject* object : canvas.Takers) {
        if (Engine::CanvasWalk::Find<Engine::Button>(*object) == nullptr &&
            Engine::CanvasWalk::Find<Engine::EventTrigger>(*object) == nullptr) {
            continue;
        }
        // Only whether it is reached matters here, not what covers it: no reason is written out.
        Engine::GameObject* covering = nullptr;
        // Pressable comes first, so the hit test is skipped for objects that would be dropped
        // anyway.
        if (!Pressable(*object) || !Engine::HitTest::Reaches(*object, canvas, covering)) continue;
        listed.push_back({object, Handlers(*object)});
    }
    return listed;
}

}  // namespace App
