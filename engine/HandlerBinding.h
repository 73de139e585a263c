#pragma once
// A button's (or input field's) binding to a named handler of a component, as authored in content:
//   {"target": "Canvas/Title", "handler": "StartGameUIPage.Button_Start", "argument": 2}

#include <functional>
#include <string>

#include "engine/FieldCodec.h"

namespace Engine {

// One authored binding, resolved when its file loads.
struct HandlerBinding {
    Ref<Component> Target;
    std::string TypeName;  // the class whose handler is bound
    std::string Method;    // the handler's name
    std::function<void()> Call;

    // Whether this binding calls `method` of a component of class `typeName`.
    bool Binds(const std::string& typeName, const std::string& method) const {
        return TypeName == typeName && Method == method;
    }
};

template <>
struct FieldCodec<HandlerBinding> {
    static std::string Name() { return "handler"; }
    static void Read(const nlohmann::json& v, HandlerBinding& out, LoadContext& ctx) {
        if (!v.is_object() || !v.contains("target") || !v["target"].is_string() || !v.contains("handler") ||
            !v["handler"].is_string()) {
            return ctx.Error("a handler binding needs \"target\" (an object path) and \"handler\" (Class.Method)");
        }
        for (const auto& [key, value] : v.items()) {
            if (key != "target" && key != "handler" && key != "argument") {
                return ctx.Error("unknown key \"" + key + "\" in a handler binding");
            }
        }
        std::string handler = v["handler"].get<std::string>();
        auto dot = handler.find('.');
        if (dot == std::string::npos) return ctx.Error("handler '" + handler + "' must be Class.Method");
        out.TypeName = handler.substr(0, dot);
        out.Method = handler.substr(dot + 1);
        std::string path = v["target"].get<std::string>();
        nlohmann::json argument = v.contains("argument") ? v["argument"] : nlohmann::json();
        ctx.Defer([&out, path, argument](LoadContext& c) {
            const TypeInfo* type = TypeRegistry::Find(out.TypeName);
            if (type == nullptr) return c.Error("unknown component type \"" + out.TypeName + "\" in a handler binding");
            const HandlerInfo* info = type->FindHandler(out.Method);
            if (info == nullptr) return c.Error(out.TypeName + " has no handler \"" + out.Method + "\"");
            if (info->ArgumentType.empty() != argument.is_null()) {
                return c.Error("handler " + out.TypeName + "." + out.Method +
                               (info->ArgumentType.empty() ? " takes no argument" : " needs an argument of type " + info->ArgumentType));
            }
            GameObject* object = c.FindObject ? c.FindObject(path) : nullptr;
            if (object == nullptr) return c.Error("reference '" + path + "' resolves to nothing");
            Component* component = object->GetComponent(*type);
            if (component == nullptr) return c.Error("'" + path + "' has no " + out.TypeName);
            out.Target = component;
            out.Call = info->Bind(*component, argument, c);
        });
    }
    static nlohmann::json Write(const HandlerBinding& b) {
        nlohmann::json j;
        j["target"] = b.Target ? nlohmann::json(b.Target->GetGameObject().GetPath()) : nlohmann::json();
        j["handler"] = b.TypeName + "." + b.Method;
        return j;
    }
};

}  // namespace Engine
