#pragma once
// Builds a component type's table: its fields (declared through FieldListBuilder) and its button handlers. Used in the
// component's .cpp through VEXALO_DEFINE_COMPONENT, next to the class.

#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "engine/FieldCodec.h"
#include "engine/FieldListBuilder.h"
#include "engine/GameObject.h"
#include "engine/LoadContext.h"
#include "engine/TypeInfo.h"

namespace Engine {

// Collects one component type's fields and handlers.
template <class T>
class TypeBuilder : public FieldListBuilder<Component, T, TypeBuilder<T>> {
public:
    TypeBuilder(std::string name, const TypeInfo* base) {
        m_info.Name = std::move(name);
        m_info.Base = base;
        m_info.HasUpdate = T::OverridesUpdate();
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
            m_info.Create = [](GameObject& object) -> Component* {
                return object.AttachSilently(std::make_unique<T>());
            };
        }
    }

    // A handler a button can be bound to: no argument, or one int, string or component.
    template <class... Args>
    TypeBuilder& Handler(std::string name, void (T::*method)(Args...)) {
        static_assert(sizeof...(Args) <= 1, "handlers take at most one argument");
        HandlerInfo handler;
        handler.Name = std::move(name);
        if constexpr (sizeof...(Args) == 0) {
            handler.Bind = [method](Component& target, const nlohmann::json&, LoadContext&) -> std::function<void()> {
                Ref<T> ref(static_cast<T*>(&target));
                return [ref, method] {
                    if (T* t = ref.Get()) (t->*method)();
                };
            };
        } else {
            using Arg = std::decay_t<std::tuple_element_t<0, std::tuple<Args...>>>;
            handler.ArgumentType = FieldCodec<ArgHolder<Arg>>::Name();
            handler.Bind = [method](Component& target, const nlohmann::json& argument,
                                    LoadContext& ctx) -> std::function<void()> {
                auto holder = std::make_shared<ArgHolder<Arg>>();
                FieldCodec<ArgHolder<Arg>>::Read(argument, *holder, ctx);
                Ref<T> ref(static_cast<T*>(&target));
                return [ref, method, holder] {
                    if (T* t = ref.Get()) (t->*method)(holder->Get());
                };
            };
        }
        m_info.Handlers.push_back(std::move(handler));
        return *this;
    }

    // The type's own check of what it was authored with (see TypeInfo::CheckAuthored).
    TypeBuilder& Check(void (T::*method)(LoadContext&) const) {
        m_info.CheckAuthored = [method](const Component& component, LoadContext& ctx) {
            (static_cast<const T&>(component).*method)(ctx);
        };
        return *this;
    }

    TypeInfo Build() {
        m_info.Fields = std::move(this->m_fields);
        return std::move(m_info);
    }

private:
    TypeInfo m_info;
};

}  // namespace Engine

#define VEXALO_CONCAT_INNER(a, b) a##b
#define VEXALO_CONCAT(a, b) VEXALO_CONCAT_INNER(a, b)

// Defines Class::StaticType() from the statements given (which use `type`, a TypeBuilder<Class>) and
// registers the type by its class name.
#define VEXALO_DEFINE_COMPONENT(Class, ...)                                         \
    const ::Engine::TypeInfo& Class::StaticType() {                                 \
        static const ::Engine::TypeInfo info = [] {                                 \
            ::Engine::TypeBuilder<Class> type(#Class, &Class::Super::StaticType()); \
            __VA_ARGS__;                                                            \
            return type.Build();                                                    \
        }();                                                                        \
        return info;                                                                \
    }                                                                               \
    static const ::Engine::TypeRegistration VEXALO_CONCAT(s_typeRegistration_, __LINE__)(&Class::StaticType);

// The root of the type tree (the plain component), which nothing can create from content.
#define VEXALO_DEFINE_ROOT_COMPONENT(Class)         \
    const ::Engine::TypeInfo& Class::StaticType() { \
        static const ::Engine::TypeInfo info = [] { \
            ::Engine::TypeInfo t;                   \
            t.Name = #Class;                        \
            return t;                               \
        }();                                        \
        return info;                                \
    }
