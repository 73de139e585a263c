#pragma once
// Small structs authored inside a component's fields (animator states, a page's tabs, comics, handler
// bindings ...): each declares its fields once, like a component, and this codec reads, checks and writes
// them from that one list.
//
//     struct SubPage {
//         Engine::Ref<Bookmark> bookmark;
//         std::string description;
//         static const Engine::StructInfo<SubPage>& AuthoredFields();
//     };
//     VEXALO_DEFINE_STRUCT(SubPage, type.Field("bookmark", &SubPage::bookmark).Field("description", ...))

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/FieldCodec.h"
#include "engine/FieldInfo.h"
#include "engine/FieldListBuilder.h"

namespace Engine {

// The authored fields of struct `T`, and what to do once they are read.
template <class T>
struct StructInfo {
    std::string Name;
    std::vector<FieldOf<T>> Fields;
    // Runs after every authored field is read (a binding resolves its handler here); may report faults.
    std::function<void(T&, LoadContext&)> Finish;
};

// Collects a struct's fields.
template <class T>
class StructBuilder : public FieldListBuilder<T, T, StructBuilder<T>> {
public:
    explicit StructBuilder(const std::string& name) { m_info.Name = name; }
    // A member function run once the fields are read.
    StructBuilder& Finish(void (T::*finish)(LoadContext&)) {
        m_info.Finish = [finish](T& t, LoadContext& ctx) { (t.*finish)(ctx); };
        return *this;
    }
    StructInfo<T> Build() {
        m_info.Fields = std::move(this->m_fields);
        return std::move(m_info);
    }

private:
    StructInfo<T> m_info;
};

// A struct that declares its authored fields.
template <class T>
concept AuthoredStruct = requires {
    { T::AuthoredFields() } -> std::same_as<const StructInfo<T>&>;
};

// Reads an authored struct from a JSON object: every key must be one of its fields, every required field
// must be there; faults name the struct's place and key.
template <class V>
struct FieldCodec<V, std::enable_if_t<AuthoredStruct<V>>> {
    static std::string Name() { return V::AuthoredFields().Name; }
    static void Read(const nlohmann::json& v, V& out, LoadContext& ctx) {
        const StructInfo<V>& info = V::AuthoredFields();
        if (!v.is_object()) return ctx.Error("a " + info.Name + " is an object, found " + JsonKind(v));
        const std::string place = ctx.Place();
        for (const auto& [key, value] : v.items()) {
            const FieldOf<V>* field = FindFieldIn(info.Fields, key);
            if (field == nullptr) {
                ctx.Error("unknown key \"" + key + "\" in a " + info.Name);
                continue;
            }
            ctx.SetPlace(std::string(place).append(".").append(key));
            field->Read(out, value, ctx);
            ctx.SetPlace(place);
        }
        for (const auto& field : info.Fields) {
            if (field.Required && !v.contains(field.Name))
                ctx.Error("a " + info.Name + " needs \"" + field.Name + "\"");
        }
        if (info.Finish) info.Finish(out, ctx);
    }
    static nlohmann::json Write(const V& value) {
        nlohmann::json object = nlohmann::json::object();
        for (const auto& field : V::AuthoredFields().Fields) object[field.Name] = field.Write(value);
        return object;
    }
};

}  // namespace Engine

// Defines Class::AuthoredFields() from the statements given (which use `type`, a StructBuilder<Class>).
#define VEXALO_DEFINE_STRUCT(Class, ...)                         \
    const ::Engine::StructInfo<Class>& Class::AuthoredFields() { \
        static const ::Engine::StructInfo<Class> info = [] {     \
            ::Engine::StructBuilder<Class> type(#Class);         \
            __VA_ARGS__;                                         \
            return type.Build();                                 \
        }();                                                     \
        return info;                                             \
    }
