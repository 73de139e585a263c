#pragma once
// What reading authored fields needs: where we are (for error messages) and how to find the objects and
// components a reference names. Every object of a file exists before any field is read, so references
// resolve as they are read.

#include <functional>
#include <string>
#include <vector>

#include "engine/ContentError.h"

namespace Engine {

class Component;
class GameObject;
class TypeInfo;

// State of one scene or prefab load while its fields are read.
class LoadContext {
public:
    explicit LoadContext(std::string file) : m_file(std::move(file)) {}

    // The file being read; a prefab instanced inside a scene is read as its own file.
    const std::string& File() const { return m_file; }
    void SetFile(std::string file) { m_file = std::move(file); }

    // The place being read: "Canvas/Title/Start > Button.onClick".
    void SetPlace(std::string place) { m_place = std::move(place); }
    const std::string& Place() const { return m_place; }

    // Records a fault at the current place.
    void Error(const std::string& message) { m_errors.push_back({m_file, m_place, message}); }
    void ErrorAt(const std::string& place, const std::string& message) { m_errors.push_back({m_file, place, message}); }
    const std::vector<ContentError>& Errors() const { return m_errors; }
    bool HasErrors() const { return !m_errors.empty(); }

    // Finds an object of the file being read by its path from that file's root ("Title/Start").
    std::function<GameObject*(const std::string&)> FindObject;
    // While the types check what they were authored with: every component of the load, in the order made.
    const std::vector<Component*>* Loaded = nullptr;
    // While the types check: the component of the load before `self`, of the type `kind` or one derived from
    // it, whose object has the same name; null when there is none (or outside the checks). For the kinds that
    // saves and skills name by their object's name.
    const Component* EarlierOfTheSameName(const Component& self, const TypeInfo& kind) const;

    // The object a reference names ("Title/Start"); null, with a fault, when it names none or names a
    // component.
    GameObject* ResolveObject(const std::string& reference);
    // The component a reference names: "path" for the one component of the object that is a `wanted`,
    // "path#Type" for the one that is a Type, "path#Type[n]" for the nth (from 0) of those. Null, with a
    // fault, when it names none, or more than one.
    Component* ResolveComponent(const std::string& reference, const TypeInfo& wanted);

private:
    std::string m_file;
    std::string m_place;
    std::vector<ContentError> m_errors;
};

// The reference that names `component` among the components of its object that are a `wanted`: its path,
// with "#Type" or "#Type[n]" only when the path alone would be ambiguous.
std::string ReferenceTo(const Component& component, const TypeInfo& wanted);

}  // namespace Engine
