/*
 * Answers questions about component types by following Base links towards the root, and keeps the
 * registry of types by name. Tables are held and returned by address, so they must stay put once
 * registered.
 */
#include "engine/TypeInfo.h"

#include <algorithm>
#include <map>

namespace Engine {

const FieldInfo* TypeInfo::FindField(const std::string& name) const {
    for (const TypeInfo* t = this; t != nullptr; t = t->Base) {
        for (const auto& f : t->Fields) {
            if (f.Name == name) return &f;
        }
    }
    return nullptr;
}

const HandlerInfo* TypeInfo::FindHandler(const std::string& name) const {
    for (const TypeInfo* t = this; t != nullptr; t = t->Base) {
        for (const auto& h : t->Handlers) {
            if (h.Name == name) return &h;
        }
    }
    return nullptr;
}

std::vector<const FieldInfo*> TypeInfo::AllFields() const {
    std::vector<const FieldInfo*> fields;
    // Recursing before adding its own fields puts the root's fields first.
    if (Base != nullptr) fields = Base->AllFields();
    for (const auto& f : Fields) fields.push_back(&f);
    return fields;
}

const TypeInfo* TypeInfo::IdOwner(const FieldInfo** field) const {
    const TypeInfo* owner = nullptr;
    for (const TypeInfo* t = this; t != nullptr; t = t->Base) {
        for (const auto& f : t->Fields) {
            if (!f.IsId) continue;
            // No early return: a later hit overwrites an earlier one, so the id declared nearest
            // the root wins. Without any, `*field` is left untouched.
            owner = t;
            if (field != nullptr) *field = &f;
        }
    }
    return owner;
}

bool TypeInfo::IsA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t != nullptr; t = t->Base) {
        // Compares addresses, not names, so each type needs a single table.
        if (t == &other) return true;
    }
    return false;
}

namespace {

// Type tables are static data, made once before main(); they are not process state to tear down.
std::map<std::string, const TypeInfo*>& Types() {
    // Built on first use, so registrations running during static initialisation find it ready in
    // whatever order they come.
    static std::map<std::string, const TypeInfo*> types;
    return types;
}

}  // namespace

// A second type of the same name replaces the first.
void TypeRegistry::Register(const TypeInfo& type) { Types()[type.Name] = &type; }

const TypeInfo* TypeRegistry::Find(const std::string& name) {
    auto it = Types().find(name);
    return it == Types().end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::All() {
    std::vector<const TypeInfo*> all;
    for (const auto& [name, type] : Types()) all.push_back(type);
    return all;
}

}  // namespace Engine
