#pragma once
// A button's (or input field's) binding to a named handler of a component, as authored in content:
//   {"target": "Title", "handler": "StartGameUIPage.Button_Start", "argument": 2}
// The target is a reference like any other ("Panel#SomePage" where its object has several pages).

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/AuthoredStruct.h"
#include "engine/Ref.h"

namespace Engine {

class Component;

// One authored binding, resolved when its file loads.
struct HandlerBinding {
    // As authored: the target's reference, "Class.Method", and the argument (null for none).
    std::string TargetPath;
    std::string Handler;
    nlohmann::json Argument;

    // Resolved from the above while loading.
    Ref<Component> Target;
    std::string TypeName;  // the class whose handler is bound
    std::string Method;    // the handler's name
    std::function<void()> Call;

    // Whether this binding calls `method` of a component of class `typeName`.
    bool Binds(const std::string& typeName, const std::string& method) const {
        return TypeName == typeName && Method == method;
    }

    // Finds the handler and its target once the authored fields are read; faults go to the context.
    void Resolve(LoadContext& ctx);

    static const StructInfo<HandlerBinding>& AuthoredFields();
};

}  // namespace Engine
