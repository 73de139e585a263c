/*
 * Declares a binding's authored fields and turns their text into a callable. Resolve checks the
 * handler's form, its type, its method, the argument and then the target, stopping at the first
 * fault, so Target and Call are assigned only after all of these pass.
 */
#include "engine/HandlerBinding.h"

#include "engine/TypeInfo.h"

namespace Engine {

VEXALO_DEFINE_STRUCT(HandlerBinding, type.Field("target", &HandlerBinding::TargetPath)
                                         .Required()
                                         .Field("handler", &HandlerBinding::Handler)
                                         .Required()
                                         .Field("argument", &HandlerBinding::Argument)
                                         .Finish(&HandlerBinding::Resolve))

void HandlerBinding::Resolve(LoadContext& ctx) {
    if (Handler.empty() || TargetPath.empty()) return;  // reported as missing already
    auto dot = Handler.find('.');
    if (dot == std::string::npos) return ctx.Error("handler '" + Handler + "' must be Class.Method");
    // The first dot splits the name: "StartGameUIPage.Button_Start" gives the type StartGameUIPage
    // and the method Button_Start.
    TypeName = Handler.substr(0, dot);
    Method = Handler.substr(dot + 1);
    const TypeInfo* type = TypeRegistry::Find(TypeName);
    if (type == nullptr) return ctx.Error("unknown component type \"" + TypeName + "\" in a handler binding");
    const HandlerInfo* info = type->FindHandler(Method);
    if (info == nullptr) return ctx.Error(TypeName + " has no handler \"" + Method + "\"");
    // Faults both ways: an argument given to a handler that declares none, and none given where
    // one is declared.
    if (info->ArgumentType.empty() != Argument.is_null()) {
        return ctx.Error(
            "handler " + Handler +
            (info->ArgumentType.empty() ? " takes no argument" : " needs an argument of type " + info->ArgumentType));
    }
    Component* component = ctx.ResolveComponent(TargetPath, *type);
    if (component == nullptr) return;
    Target = component;
    Call = info->Bind(*component, Argument, ctx);
}

}  // namespace Engine
