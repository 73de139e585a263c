/*
 * Turns authored references into objects and components, and components back into references.
 * ResolveComponent splits a reference into path, type and index, finds the object, then picks
 * among its matching components. ReferenceTo writes the same form, and both count with
 * ComponentsThatAre, so an index written by one means the same component to the other. Failed
 * resolutions record a fault at the current place and return null, so loading can go on and gather
 * more faults.
 */
#include "engine/LoadContext.h"

#include "engine/GameObject.h"
#include "engine/TypeInfo.h"

namespace Engine {

namespace {

// The components of `object` that are a `type`, in order.
std::vector<Component*> ComponentsThatAre(const GameObject& object, const TypeInfo& type) {
    std::vector<Component*> found;
    for (const auto& c : object.Components()) {
        // IsA also accepts derived types, so these count towards an index too.
        if (c->GetType().IsA(type)) found.push_back(c.get());
    }
    return found;
}

}  // namespace

const Component* LoadContext::EarlierOfTheSameName(const Component& self, const TypeInfo& kind) const {
    if (Loaded == nullptr) return nullptr;
    const std::string& name = self.GetGameObject().GetName();
    for (const Component* other : *Loaded) {
        // The search ends at the component itself, so of two with the same name only the later one
        // finds the other, and a clash is seen once.
        if (other == &self) return nullptr;
        if (other->GetType().IsA(kind) && other->GetGameObject().GetName() == name) return other;
    }
    return nullptr;
}

GameObject* LoadContext::ResolveObject(const std::string& reference) {
    if (reference.find('#') != std::string::npos) {
        Error("'" + reference + "' names a component where an object is wanted");
        return nullptr;
    }
    GameObject* object = FindObject ? FindObject(reference) : nullptr;
    if (object == nullptr) Error("reference '" + reference + "' resolves to nothing");
    return object;
}

Component* LoadContext::ResolveComponent(const std::string& reference, const TypeInfo& wanted) {
    std::string path = reference;
    const TypeInfo* type = &wanted;
    // -1 means that no index was written, which requires a single match further down.
    int index = -1;
    // "Title/Start#Text[1]" gives the path "Title/Start", the selector "Text" and the index 1;
    // without a '#' the whole reference is the path and the wanted type is searched for.
    if (auto hash = reference.find('#'); hash != std::string::npos) {
        path = reference.substr(0, hash);
        std::string selector = reference.substr(hash + 1);
        if (auto bracket = selector.find('['); bracket != std::string::npos) {
            std::string number = selector.substr(bracket + 1);
            // The first character that is no digit must be the closing bracket at the very end,
            // which refuses "[]", "[-1]" and "[1]x".
            if (number.empty() || number.back() != ']' || number.size() < 2 ||
                number.find_first_not_of("0123456789") != number.size() - 1) {
                Error("'" + reference + "': a component index is written Type[n]");
                return nullptr;
            }
            index = std::stoi(number.substr(0, number.size() - 1));
            selector = selector.substr(0, bracket);
        }
        type = TypeRegistry::Find(selector);
        if (type == nullptr) {
            Error("'" + reference + "' names an unknown component type \"" + selector + "\"");
            return nullptr;
        }
        // A selector may only narrow the wanted type, so whatever is found below is also a wanted.
        if (!type->IsA(wanted)) {
            Error("'" + reference + "': a " + selector + " is no " + wanted.Name);
            return nullptr;
        }
    }
    GameObject* object = FindObject ? FindObject(path) : nullptr;
    if (object == nullptr) {
        Error("reference '" + reference + "' resolves to nothing");
        return nullptr;
    }
    std::vector<Component*> found = ComponentsThatAre(*object, *type);
    if (index >= 0) {
        if (index < static_cast<int>(found.size())) return found[index];
        // The message counts from 1: index 2 on an object with two matches reads "has 2 ..., not
        // 3".
        Error("'" + path + "' has " + std::to_string(found.size()) + " " + type->Name + ", not " +
              std::to_string(index + 1));
        return nullptr;
    }
    if (found.empty()) {
        Error("'" + path + "' has no " + type->Name);
        return nullptr;
    }
    if (found.size() > 1) {
        // Suggest the references as this file would write them.
        std::string names;
        for (Component* c : found) {
            std::string name = ReferenceTo(*c, *type);
            // ReferenceTo starts with the object's full path; that part is cut off and replaced by
            // the path as written, leaving the "#Type" or "#Type[n]" ending.
            names += (names.empty() ? "" : ", ") + path + name.substr(c->GetGameObject().GetPath().size());
        }
        Error("'" + reference + "' is ambiguous: it has " + std::to_string(found.size()) + " " + type->Name +
              "; name one (" + names + ")");
        return nullptr;
    }
    return found.front();
}

std::string ReferenceTo(const Component& component, const TypeInfo& wanted) {
    const GameObject& object = component.GetGameObject();
    std::string path = object.GetPath();
    // A single match needs no selector, as the path alone resolves to it.
    if (ComponentsThatAre(object, wanted).size() <= 1) return path;
    const TypeInfo& exact = component.GetType();
    std::vector<Component*> same = ComponentsThatAre(object, exact);
    std::string reference = path + "#" + exact.Name;
    // The index is added only when the type name still leaves several; otherwise "#Type" is
    // enough.
    if (same.size() > 1) {
        for (std::size_t i = 0; i < same.size(); ++i) {
            if (same[i] == &component) reference += "[" + std::to_string(i) + "]";
        }
    }
    return reference;
}

}  // namespace Engine
