/*
 * Turns authored JSON into typed component fields and back again. The C++ type of a field picks a
 * FieldCodec specialisation at compile time, which names the type, reads a value and, for field
 * types, writes one. Lists, references and handler arguments build on the codec or type they hold,
 * so nested types work without code of their own. Reading goes through a LoadContext, which
 * collects the faults, tracks the place being read and resolves object paths.
 */
#pragma once
// How each kind of authored field is read from content JSON and shown in dumps. A fault is reported to the
// load context with the place being read; the field keeps its value.

#include <cmath>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/ColorUtility.h"
#include "engine/EnumNames.h"
#include "engine/GameObject.h"
#include "engine/LoadContext.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/ResourcePath.h"
#include "engine/Resources.h"

namespace Engine {

// Reads and writes one field type; specialised below for every type a component may author.
template <class V, class Enable = void>
struct FieldCodec;

// Describes a JSON value's kind for error messages.
inline std::string JsonKind(const nlohmann::json& v) { return v.type_name(); }

template <>
struct FieldCodec<bool> {
    static std::string Name() { return "bool"; }
    static void Read(const nlohmann::json& v, bool& out, LoadContext& ctx) {
        // Reports and leaves in one step, before the field is touched; the codecs below use the
        // same form.
        if (!v.is_boolean()) return ctx.Error("expected true or false, found " + JsonKind(v));
        out = v.get<bool>();
    }
    static nlohmann::json Write(bool v) { return v; }
};

// Covers every integral type but bool, which has its own codec above; the limits checked are those
// of V.
template <class V>
struct FieldCodec<V, std::enable_if_t<std::is_integral_v<V> && !std::is_same_v<V, bool>>> {
    static std::string Name() { return "int"; }
    static void Read(const nlohmann::json& v, V& out, LoadContext& ctx) {
        // A number written with a fraction part, even 3.0, is stored as floating point and refused
        // here.
        if (!v.is_number_integer()) return ctx.Error("expected a whole number, found " + JsonKind(v));
        // The JSON library keeps non-negative parsed numbers as unsigned 64-bit, so they are
        // compared unsigned, before any narrowing. For a 32-bit int, 3000000000 is above
        // 2147483647 and is reported instead of wrapping.
        if (v.is_number_unsigned()) {
            auto u = v.get<std::uint64_t>();
            if (u > static_cast<std::uint64_t>(std::numeric_limits<V>::max())) return ctx.Error("number out of range");
            out = static_cast<V>(u);
            return;
        }
        // Negative numbers arrive here. For an unsigned V the minimum is 0, so -1 is out of range.
        auto i = v.get<std::int64_t>();
        if (i < static_cast<std::int64_t>(std::numeric_limits<V>::min()) ||
            i > static_cast<std::int64_t>(std::numeric_limits<V>::max())) {
            return ctx.Error("number out of range");
        }
        out = static_cast<V>(i);
    }
    static nlohmann::json Write(V v) { return v; }
};

template <class V>
struct FieldCodec<V, std::enable_if_t<std::is_floating_point_v<V>>> {
    static std::string Name() { return "float"; }
    static void Read(const nlohmann::json& v, V& out, LoadContext& ctx) {
        // Whole numbers are accepted too, so 2 reads as 2.0.
        if (!v.is_number()) return ctx.Error("expected a number, found " + JsonKind(v));
        out = v.get<V>();
    }
    static nlohmann::json Write(V v) { return v; }
};

// An enumeration is authored by member name ("Filled"); its names are declared with VEXALO_ENUM_NAMES.
template <class V>
struct FieldCodec<V, std::enable_if_t<std::is_enum_v<V>>> {
    static_assert(NamedEnum<V>, "an authored enumeration needs its names declared with VEXALO_ENUM_NAMES");
    // The V{} only selects the right EnumNamesOf overload by its type; its value is not used.
    static std::string Name() { return "enum " + EnumNamesOf(V{}).Type(); }
    static void Read(const nlohmann::json& v, V& out, LoadContext& ctx) {
        const auto& table = EnumNamesOf(V{});
        // A number is refused even when it matches a member. For an ImageType with Filled = 3, 3
        // gives: write the ImageType by name: "Filled"; 7 gives: 7 is no ImageType, followed by
        // the list of names.
        if (v.is_number_integer()) {
            // Numbers are what an older content format wrote; say which name to write instead.
            const std::string* name = table.NameOf(static_cast<V>(v.get<int>()));
            return ctx.Error(name != nullptr ? "write the " + table.Type() + " by name: \"" + *name + "\""
                                             : v.dump() + " is no " + table.Type() + " (" + table.List() + ")");
        }
        if (!v.is_string()) return ctx.Error("expected the name of a " + table.Type() + ", found " + JsonKind(v));
        // The match is exact, including case, so "filled" does not find Filled.
        auto value = table.Find(v.get<std::string>());
        if (!value) {
            return ctx.Error("\"" + v.get<std::string>() + "\" is no " + table.Type() + " (" + table.List() + ")");
        }
        out = *value;
    }
    static nlohmann::json Write(V v) {
        const std::string* name = EnumNamesOf(V{}).NameOf(v);
        // A value without a declared name is still shown, as its number, though Read would refuse
        // that form.
        return name != nullptr ? nlohmann::json(*name) : nlohmann::json(static_cast<int>(v));
    }
};

// Any JSON value, kept as authored (a handler's argument, read once the handler's type is known).
template <>
struct FieldCodec<nlohmann::json> {
    static std::string Name() { return "any"; }
    static void Read(const nlohmann::json& v, nlohmann::json& out, LoadContext&) { out = v; }
    static nlohmann::json Write(const nlohmann::json& v) { return v; }
};

template <>
struct FieldCodec<std::string> {
    static std::string Name() { return "string"; }
    static void Read(const nlohmann::json& v, std::string& out, LoadContext& ctx) {
        if (!v.is_string()) return ctx.Error("expected a text, found " + JsonKind(v));
        out = v.get<std::string>();
    }
    static nlohmann::json Write(const std::string& v) { return v; }
};

// Reads a JSON array of `count` numbers.
inline bool ReadFloats(const nlohmann::json& v, float* out, std::size_t count, LoadContext& ctx) {
    // The length must match exactly; neither missing nor extra numbers are tolerated.
    if (!v.is_array() || v.size() != count) {
        ctx.Error("expected an array of " + std::to_string(count) + " numbers, found " + JsonKind(v));
        return false;
    }
    // All elements are checked before the first is copied, so on failure the caller's buffer is
    // left unwritten. Callers pass uninitialised arrays and may use them only when this returns
    // true.
    for (std::size_t i = 0; i < count; ++i) {
        if (!v[i].is_number()) {
            ctx.Error("expected an array of " + std::to_string(count) + " numbers");
            return false;
        }
    }
    for (std::size_t i = 0; i < count; ++i) out[i] = v[i].get<float>();
    return true;
}

template <>
struct FieldCodec<Vector2> {
    static std::string Name() { return "vector2"; }
    static void Read(const nlohmann::json& v, Vector2& out, LoadContext& ctx) {
        float f[2];
        if (ReadFloats(v, f, 2, ctx)) out = {f[0], f[1]};
    }
    static nlohmann::json Write(Vector2 v) { return nlohmann::json::array({v.x, v.y}); }
};

template <>
struct FieldCodec<Vector3> {
    static std::string Name() { return "vector3"; }
    static void Read(const nlohmann::json& v, Vector3& out, LoadContext& ctx) {
        float f[3];
        if (ReadFloats(v, f, 3, ctx)) out = {f[0], f[1], f[2]};
    }
    static nlohmann::json Write(Vector3 v) { return nlohmann::json::array({v.x, v.y, v.z}); }
};

template <>
struct FieldCodec<Color> {
    static std::string Name() { return "color"; }
    static void Read(const nlohmann::json& v, Color& out, LoadContext& ctx) {
        if (v.is_string()) {
            // Parsed into a local because a failed parse gives opaque black, which would otherwise
            // overwrite the field's value.
            Color c;
            if (!ColorUtility::TryParseHtmlString(v.get<std::string>(), c)) {
                return ctx.Error("'" + v.get<std::string>() + "' is not a colour");
            }
            out = c;
            return;
        }
        float f[4];
        // Three numbers are red, green and blue with alpha set to 1. Anything else falls through
        // to the four-number read, so its error asks for 4 numbers.
        if (v.is_array() && v.size() == 3) {
            if (ReadFloats(v, f, 3, ctx)) out = {f[0], f[1], f[2], 1.0f};
            return;
        }
        if (ReadFloats(v, f, 4, ctx)) out = {f[0], f[1], f[2], f[3]};
    }
    // Components are rounded to bytes, so a dump can lose precision: 0.2 becomes 51, written as
    // 33.
    static nlohmann::json Write(Color c) { return "#" + ColorUtility::ToHtmlStringRGBA(c); }
};

template <class V>
struct FieldCodec<std::vector<V>> {
    static std::string Name() { return "list<" + FieldCodec<V>::Name() + ">"; }
    static void Read(const nlohmann::json& v, std::vector<V>& out, LoadContext& ctx) {
        if (!v.is_array()) return ctx.Error("expected an array, found " + JsonKind(v));
        // Elements are read in place: references resolve later into the list's final storage.
        out.clear();
        // Sized once before any element is read, so no later growth moves the elements. One that
        // fails to read stays in the list, usually with its default value, and the rest are still
        // read.
        out.resize(v.size());
        // A copy, since the context's place is replaced for each element. Within a list at
        // "items", the second element reports as "items[1]", and a list nested in it as
        // "items[1][0]".
        std::string place = ctx.Place();
        for (std::size_t i = 0; i < v.size(); ++i) {
            ctx.SetPlace(place + "[" + std::to_string(i) + "]");
            FieldCodec<V>::Read(v[i], out[i], ctx);
        }
        // Put back so that faults reported after the list do not carry the last element's index.
        ctx.SetPlace(place);
    }
    static nlohmann::json Write(const std::vector<V>& list) {
        auto array = nlohmann::json::array();
        for (const auto& item : list) array.push_back(FieldCodec<V>::Write(item));
        return array;
    }
};

// A reference to an object of the same file, by its path from the file's root, optionally naming the
// component ("Root/Panel#GameCommand_AddSubs", "Root/Panel#GameCommand_AddSubs[1]"); null or "" for none.
template <class T>
struct FieldCodec<Ref<T>> {
    static std::string Name() {
        if constexpr (std::is_same_v<T, GameObject>) {
            return "ref<GameObject>";
        } else {
            return "ref<" + T::StaticType().Name + ">";
        }
    }
    static void Read(const nlohmann::json& v, Ref<T>& out, LoadContext& ctx) {
        // Cleared first, so unlike the plain values above, a reference that fails to read ends up
        // empty rather than keeping its old target.
        out = nullptr;
        if (v.is_null() || (v.is_string() && v.get<std::string>().empty())) return;
        if (!v.is_string()) return ctx.Error("expected an object path, found " + JsonKind(v));
        // A GameObject is not a component and has no type table entry to look up, so it is
        // resolved by path alone.
        if constexpr (std::is_same_v<T, GameObject>) {
            out = ctx.ResolveObject(v.get<std::string>());
        } else {
            // The lookup returns a general component; the cast gives null if there is none or if
            // it is not a T.
            out = dynamic_cast<T*>(ctx.ResolveComponent(v.get<std::string>(), T::StaticType()));
        }
    }
    static nlohmann::json Write(const Ref<T>& ref) {
        // An empty reference is written as null, which Read accepts as none.
        if (!ref) return nullptr;
        if constexpr (std::is_same_v<T, GameObject>) {
            return ref->GetPath();
        } else {
            return ReferenceTo(*ref, T::StaticType());
        }
    }
};

// A built-in resource by path; a path that names no resource is a content fault.
template <ResourceKind K>
struct FieldCodec<ResourcePath<K>> {
    static std::string Name() { return std::string("resource<") + ResourceKindName(K) + ">"; }
    static void Read(const nlohmann::json& v, ResourcePath<K>& out, LoadContext& ctx) {
        // None is a valid choice, so an empty path skips the existence check.
        if (v.is_null() || (v.is_string() && v.get<std::string>().empty())) {
            out.Path.clear();
            return;
        }
        if (!v.is_string()) return ctx.Error("expected a resource path, found " + JsonKind(v));
        // Stored before the check, so a missing path stays in the field and shows in dumps
        // alongside the reported fault.
        out.Path = v.get<std::string>();
        if (!Resources::Exists(K, out.Path)) {
            ctx.Error(std::string("missing ") + ResourceKindName(K) + " resource '" + out.Path + "'");
        }
    }
    static nlohmann::json Write(const ResourcePath<K>& v) { return v.Path; }
};

// The value a bound handler is called with.
template <class A>
struct ArgHolder {
    // Value-initialised, so an argument that was not read is zero or empty rather than
    // indeterminate.
    A value{};
    A Get() const { return value; }
};
// Pointer arguments are held as a Ref, the form that references are read into, and handed to the
// handler as a plain pointer.
template <class U>
struct ArgHolder<U*> {
    Ref<U> value;
    U* Get() const { return value.Get(); }
};

// Passes straight through to the codec of A, so a handler's argument accepts the same JSON, and
// gives the same faults, as a field of that type.
template <class A>
struct FieldCodec<ArgHolder<A>> {
    static std::string Name() { return FieldCodec<A>::Name(); }
    static void Read(const nlohmann::json& v, ArgHolder<A>& out, LoadContext& ctx) {
        FieldCodec<A>::Read(v, out.value, ctx);
    }
};
// More specialised than the holder above, so pointers land here and go through the Ref codec;
// there is no codec for a bare pointer.
template <class U>
struct FieldCodec<ArgHolder<U*>> {
    static std::string Name() { return FieldCodec<Ref<U>>::Name(); }
    static void Read(const nlohmann::json& v, ArgHolder<U*>& out, LoadContext& ctx) {
        FieldCodec<Ref<U>>::Read(v, out.value, ctx);
    }
};

}  // namespace Engine
