#pragma once
// Declares the authored fields of a component or an authored struct, once, next to the class: the loader, the
// content checker, write-back and the driver's dumps all read the list this builds.

#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/FieldCodec.h"
#include "engine/FieldInfo.h"
#include "engine/LoadContext.h"

namespace Engine {

// Collects the fields of `T`, stored as fields of `Holder` (T itself, or the Component base T derives from);
// `Self` is the concrete builder, so declarations chain.
template <class Holder, class T, class Self>
class FieldListBuilder {
public:
    // An authored field read straight into a data member.
    template <class V>
    Self& Field(const std::string& name, V T::*member) {
        FieldOf<Holder> field;
        field.Name = name;
        field.TypeName = FieldCodec<V>::Name();
        field.Read = [member](Holder& h, const nlohmann::json& value, LoadContext& ctx) {
            FieldCodec<V>::Read(value, Cast(h).*member, ctx);
        };
        field.Write = [member](const Holder& h) { return FieldCodec<V>::Write(Cast(h).*member); };
        m_fields.push_back(std::move(field));
        return static_cast<Self&>(*this);
    }

    // An authored value set through a setter, whose side effects apply while loading. The value is whole
    // (references resolved) before the setter sees it.
    template <class V>
    Self& Property(const std::string& name, V (T::*getter)() const, void (T::*setter)(V)) {
        FieldOf<Holder> field;
        field.Name = name;
        field.TypeName = FieldCodec<V>::Name();
        field.Read = [setter](Holder& h, const nlohmann::json& value, LoadContext& ctx) {
            V v{};
            std::size_t before = ctx.Errors().size();
            FieldCodec<V>::Read(value, v, ctx);
            if (ctx.Errors().size() == before) (Cast(h).*setter)(std::move(v));
        };
        field.Write = [getter](const Holder& h) { return FieldCodec<V>::Write((Cast(h).*getter)()); };
        m_fields.push_back(std::move(field));
        return static_cast<Self&>(*this);
    }

    // The authored identity a save may store: a field every placed instance must author, unique among all
    // instances of the declaring type across the content.
    template <class V>
    Self& Id(const std::string& name, V T::*member) {
        Field(name, member);
        m_fields.back().Required = true;
        m_fields.back().IsId = true;
        return static_cast<Self&>(*this);
    }

    // Marks the field declared last as one content must author.
    Self& Required() {
        if (!m_fields.empty()) m_fields.back().Required = true;
        return static_cast<Self&>(*this);
    }

protected:
    static T& Cast(Holder& h) { return static_cast<T&>(h); }
    static const T& Cast(const Holder& h) { return static_cast<const T&>(h); }

    std::vector<FieldOf<Holder>> m_fields;
};

}  // namespace Engine
