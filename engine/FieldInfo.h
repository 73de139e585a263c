#pragma once
// One authored field of a component or of an authored struct: how content names it, how it is read and
// written back. Components, authored structs and handler bindings all list their fields this way, once.

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Engine {

class LoadContext;

// An authored field of a `Holder` (a component, or a struct authored inside a component's fields).
template <class Holder>
struct FieldOf {
    std::string Name;
    std::string TypeName;   // "int", "float", "string", "ref<Image>", "list<string>" ... for reports
    bool Required = false;  // content that leaves it out is at fault
    bool IsId = false;      // the authored identity a save may store: required, and unique among its kind
    std::function<void(Holder&, const nlohmann::json&, LoadContext&)> Read;
    std::function<nlohmann::json(const Holder&)> Write;
};

// The field named `name` in a list of fields, or null.
template <class Holder>
const FieldOf<Holder>* FindFieldIn(const std::vector<FieldOf<Holder>>& fields, const std::string& name) {
    for (const auto& field : fields) {
        if (field.Name == name) return &field;
    }
    return nullptr;
}

}  // namespace Engine
