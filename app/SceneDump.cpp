/*
 * Turns live scene objects into JSON in two shapes. Object follows the tree and writes fields
 * through the engine's type information, and Scene applies it to each root. Page instead flattens
 * what lies under one object into lists by kind of widget, and tests the buttons and input fields
 * against one hit-test snapshot.
 */
#include "app/SceneDump.h"

#include <utility>

#include "app/Pressables.h"
#include "engine/Button.h"
#include "engine/EventTrigger.h"
#include "engine/HitTest.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/Text.h"
#include "engine/World.h"

namespace App {

nlohmann::ordered_json SceneDump::Object(const Engine::GameObject& object) {
    nlohmann::ordered_json node;
    node["name"] = object.GetName();
    node["id"] = object.GetInstanceID();
    node["active"] = object.ActiveSelf();
    // An array rather than an object keyed by type, so two components of the same type on one
    // object both appear.
    auto components = nlohmann::ordered_json::array();
    for (const auto& c : object.Components()) {
        nlohmann::ordered_json entry;
        const Engine::TypeInfo& type = c->GetType();
        entry["type"] = type.Name;
        entry["enabled"] = c->GetEnabled();
        for (const Engine::FieldInfo* field : type.AllFields()) {
            // A field without a Write function is left out of the entry, not printed as null.
            if (field->Write) entry[field->Name] = field->Write(*c);
        }
        components.push_back(std::move(entry));
    }
    node["components"] = std::move(components);
    auto children = nlohmann::ordered_json::array();
    // Depth first: a child's whole subtree is finished before the next child starts. An object
    // without children gets an empty array, which ends the recursion.
    for (auto* child : object.GetChildren()) children.push_back(Object(*child));
    node["children"] = std::move(children);
    return node;
}

nlohmann::ordered_json SceneDump::Scene() {
    auto roots = nlohmann::ordered_json::array();
    for (auto* root : Engine::World::Instance().Roots()) roots.push_back(Object(*root));
    return roots;
}

nlohmann::ordered_json SceneDump::Page(Engine::GameObject& root, const std::string& pageClass) {
    nlohmann::ordered_json page;
    page["page"] = pageClass;
    page["path"] = root.GetPath();
    page["shown"] = root.ActiveInHierarchy();
    auto texts = nlohmann::ordered_json::array();
    for (auto* t : root.GetComponentsInChildren<Engine::Text>()) {
        // The pairs in braces become one JSON object, since each starts with a string. Here
        // "shown" also needs the component itself enabled, while the page's own "shown" asks only
        // whether its object is active in the hierarchy.
        texts.push_back(
            {{"path", t->GetGameObject().GetPath()}, {"text", t->GetPlainText()}, {"shown", t->IsActiveAndEnabled()}});
    }
    auto images = nlohmann::ordered_json::array();
    for (auto* i : root.GetComponentsInChildren<Engine::Image>()) {
        images.push_back({{"path", i->GetGameObject().GetPath()},
                          {"sprite", i->GetSpritePath().Path},
                          {"fill", i->GetFillAmount()},
                          {"shown", i->IsActiveAndEnabled()}});
    }
    // Whether a finger on a widget's middle would reach it, or what lies over it there.
    const Engine::HitTest::Snapshot canvas = Engine::HitTest::Take();
    // One snapshot serves every widget of the page, so all answers describe the same moment.
    // "coveredBy" is written only when the hit test names a covering object; its absence alone
    // does not mean the widget is reachable, so read "reachable" for that.
    auto reach = [&canvas](Engine::GameObject& object, nlohmann::ordered_json& entry) {
        Engine::GameObject* covering = nullptr;
        entry["reachable"] = Engine::HitTest::Reaches(object, canvas, covering);
        if (covering != nullptr) entry["coveredBy"] = covering->GetPath();
    };
    // A trigger with no button beside it (a slider's thumb) is listed as a button of its own.
    auto buttons = nlohmann::ordered_json::array();
    for (auto* object : Pressables::ButtonsUnder(root)) {
        // The button decides "shown" when an object has both components. The pointer is used
        // unchecked below, so this relies on ButtonsUnder returning only objects that carry one of
        // the two.
        const Engine::Component* widget = object->GetComponent<Engine::Button>();
        if (widget == nullptr) widget = object->GetComponent<Engine::EventTrigger>();
        nlohmann::ordered_json entry{{"path", object->GetPath()},
                                     {"handlers", Pressables::Handlers(*object)},
                                     {"shown", widget->IsActiveAndEnabled()},
                                     {"pressable", Pressables::Pressable(*object)}};
        // Must run before the entry is moved into the list, as it adds its keys to the entry in
        // place.
        reach(*object, entry);
        buttons.push_back(std::move(entry));
    }
    auto inputs = nlohmann::ordered_json::array();
    for (auto* f : root.GetComponentsInChildren<Engine::InputField>()) {
        nlohmann::ordered_json entry{{"path", f->GetGameObject().GetPath()},
                                     {"text", f->GetText()},
                                     {"shown", f->IsActiveAndEnabled()},
                                     {"pressable", f->IsInteractable()}};
        reach(f->GetGameObject(), entry);
        inputs.push_back(std::move(entry));
    }
    // Keys keep their insertion order in ordered_json, so these four lines set the order in which
    // the lists are printed.
    page["texts"] = std::move(texts);
    page["images"] = std::move(images);
    page["buttons"] = std::move(buttons);
    page["inputs"] = std::move(inputs);
    return page;
}

}  // namespace App
