#pragma once
// The one table per component type: its name, base, authored fields and button handlers. The scene loader,
// the content checker and the test driver all read it.

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/FieldInfo.h"

namespace Engine {

class Component;
class GameObject;
class LoadContext;

// One authored field of a component type.
using FieldInfo = FieldOf<Component>;

// One handler a button can be bound to by name.
struct HandlerInfo {
    std::string Name;
    std::string ArgumentType;  // empty for none, else "int", "string" or a component class
    // Makes the call a binding performs; reports faults in the argument to the context. The call keeps a weak
    // handle to the target, so a destroyed target makes it do nothing.
    std::function<std::function<void()>(Component& target, const nlohmann::json& argument, LoadContext&)> Bind;
};

// Everything the engine knows about one component type.
class TypeInfo {
public:
    std::string Name;
    const TypeInfo* Base = nullptr;
    // Adds a new component of this type to an object without running any hook; null for abstract types.
    std::function<Component*(GameObject&)> Create;
    std::vector<FieldInfo> Fields;
    std::vector<HandlerInfo> Handlers;
    // Checks what no single field can: values that are faults only together or against other objects of the
    // same load (a constant zero divisor, two events of one name). Runs once every field of the load is read,
    // reporting to the context at the component's place; null when the type has nothing to check.
    std::function<void(const Component&, LoadContext&)> CheckAuthored;
    // Whether instances have per-frame work (the class or a base overrides Update); the update pass skips the rest.
    bool HasUpdate = false;

    // The field or handler of this type or of a base, nearest first; null if none.
    const FieldInfo* FindField(const std::string& name) const;
    const HandlerInfo* FindHandler(const std::string& name) const;
    // Every field, the base's first.
    std::vector<const FieldInfo*> AllFields() const;
    // The type nearest the root of the tree (this one or a base) that declares an id field, with that
    // field; null when instances of this type carry no authored identity.
    const TypeInfo* IdOwner(const FieldInfo** field = nullptr) const;
    // Whether this type is `other` or derives from it.
    bool IsA(const TypeInfo& other) const;
};

// Every component type by name; filled by static registrations before main().
class TypeRegistry {
public:
    static void Register(const TypeInfo& type);
    static const TypeInfo* Find(const std::string& name);
    // Every registered type, ordered by name.
    static std::vector<const TypeInfo*> All();
};

// Registers a type at static-initialisation time.
struct TypeRegistration {
    explicit TypeRegistration(const TypeInfo& (*getType)()) { TypeRegistry::Register(getType()); }
};

}  // namespace Engine
