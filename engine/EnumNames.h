#pragma once
// The member names of an enumeration that content authors: one table per enumeration, declared next to it
// with VEXALO_ENUM_NAMES, read by the loader, by write-back and by the checker.
//
//     enum class ImageType { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
//     VEXALO_ENUM_NAMES(ImageType, Simple, Sliced, Tiled, Filled)
//
// The macro goes in the namespace that encloses the enumeration (after the class, for one declared inside a
// class), so the table is found from the enumeration's type.

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine {

// The names of an enumeration's members, in declaration order.
template <class E>
class EnumTable {
public:
    EnumTable(std::string_view type, std::string_view names, std::initializer_list<E> values) {
        // "GameData::StatusType" is reported as "StatusType".
        std::size_t scope = type.rfind("::");
        m_type = std::string(scope == std::string_view::npos ? type : type.substr(scope + 2));
        auto it = values.begin();
        while (!names.empty() && it != values.end()) {
            std::size_t comma = names.find(',');
            std::string_view name = names.substr(0, comma);
            while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
            while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
            m_values.emplace_back(*it++, std::string(name));
            names = comma == std::string_view::npos ? std::string_view() : names.substr(comma + 1);
        }
    }

    // The enumeration's name, for reports.
    const std::string& Type() const { return m_type; }
    // The member's name; null for a value that is no member.
    const std::string* NameOf(E value) const {
        for (const auto& [v, name] : m_values) {
            if (v == value) return &name;
        }
        return nullptr;
    }
    // The member with this exact name.
    std::optional<E> Find(std::string_view name) const {
        for (const auto& [v, n] : m_values) {
            if (n == name) return v;
        }
        return std::nullopt;
    }
    // "Simple, Sliced, Tiled, Filled", for reports.
    std::string List() const {
        std::string list;
        for (const auto& [v, name] : m_values) list += (list.empty() ? "" : ", ") + name;
        return list;
    }

private:
    std::string m_type;
    std::vector<std::pair<E, std::string>> m_values;
};

// An enumeration whose names are declared with VEXALO_ENUM_NAMES.
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
    { EnumNamesOf(e) } -> std::same_as<const EnumTable<E>&>;
};

}  // namespace Engine

#define VEXALO_ENUM_EXPAND(x) x
#define VEXALO_ENUM_PICK(_1, _2, _3, _4, _5, _6, _7, _8, _9, _10, _11, _12, _13, _14, _15, _16, _17, _18, _19, _20, \
                         _21, _22, _23, _24, _25, _26, _27, _28, _29, _30, _31, _32, NAME, ...)                     \
    NAME
#define VEXALO_ENUM_V1(E, a) E::a
#define VEXALO_ENUM_V2(E, a, ...) E::a, VEXALO_ENUM_EXPAND(VEXALO_ENUM_V1(E, __VA_ARGS__))
#define VEXALO_ENUM_V3(E, a, ...) E::a, VEXALO_ENUM_EXPAND(VEXALO_ENUM_V2(E, __VA_ARGS__))
#define VEXALO_ENUM_V4(E, a, ...) E::a, VEXALO_ENUM_EXPAND(VEXALO_ENUM_V3(E, __VA_ARGS__))
#define VEXALO_ENUM_V5(E, a, ...) E::a, VEXALO_ENUM_EXPAND(VEXALO_ENUM_V4(E, __VA_ARGS__))
#define VEXALO_ENUM_V6(E, a, ...) E::a, VEXALO_ENUM_EXPAND(VEXALO_ENUM_V5(E, __VA_ARGS__))
#define VEXALO_ENUM_V7(E, a, ...) E::a, VEXALO_ENUM_EXPAND(VEXALO_ENUM_V6(E, __VA_ARGS__))
#define VEXALO_ENUM_V8(E, a, ...) E::a, VEXALO_ENUM_EXPAND(VEXALO_ENUM_V7(E, __VA_ARGS__))
#define VEXALO_ENUM_V9(E, a, ...) E::a, VEXALO_ENUM_EXPAND(VEXALO_ENUM_V8(E, __VA_ARGS__))
#define VEXALO_ENUM_V10(E, a, ...) E::a, VEXALO_ENUM_EXPAND(VEXALO_ENUM_V9(E, __VA_ARGS__))
#define VEXALO_ENUM_V11(E, a, ...) E::a, VEXALO_ENUM_EXPAND(VEXALO_ENUM_V10(E, __VA_ARGS__))
#define VEXALO_ENUM_V12(E, a, ...) E::a, VEXALO_ENUM_EXPAND(VEXALO_ENUM_V11(E, __VA_ARGS__))
#define VEXALO_ENUM_V13(E, a, ...) E::a, VEXALO_ENUM_EXPAND(VEXALO_ENUM_V12(E, __VA_ARGS__))
#define VEXALO_ENUM_V14(E, a, ...) E::a, VEXALO_ENUM_EXPAND(VEXALO_ENUM_V13(E, __VA_ARGS__))
#define VEXALO_ENUM_V15(E, a, ...) E::a, VEXALO_ENUM_EXPAND(VEXALO_ENUM_V14(E, __VA_ARGS__))
#define VEXALO_ENUM_V16(E, a, ...) E::a, VEXALO_ENUM_EXPAND(VEXALO_ENUM_V15(E, __VA_ARGS__))
#define VEXALO_ENUM_V17(E, a, ...) E::a, VEXALO_ENUM_EXPAND(VEXALO_ENUM_V16(E, __VA_ARGS__))
#define VEXALO_ENUM_V18(E, a, ...) E::a, VEXALO_ENUM_EXPAND(VEXALO_ENUM_V17(E, __VA_ARGS__))
#define VEXALO_ENUM_V19(E, a, ...) E::a, VEXALO_ENUM_EXPAND(VEXALO_ENUM_V18(E, __VA_ARGS__))
#define VEXALO_ENUM_V20(E, a, ...) E::a, VEXALO_ENUM_EXPAND(VEXALO_ENUM_V19(E, __VA_ARGS__))
#define VEXALO_ENUM_V21(E, a, ...) E::a, VEXALO_ENUM_EXPAND(VEXALO_ENUM_V20(E, __VA_ARGS__))
#define VEXALO_ENUM_V22(E, a, ...) E::a, VEXALO_ENUM_EXPAND(VEXALO_ENUM_V21(E, __VA_ARGS__))
#define VEXALO_ENUM_V23(E, a, ...) E::a, VEXALO_ENUM_EXPAND(VEXALO_ENUM_V22(E, __VA_ARGS__))
#define VEXALO_ENUM_V24(E, a, ...) E::a, VEXALO_ENUM_EXPAND(VEXALO_ENUM_V23(E, __VA_ARGS__))
#define VEXALO_ENUM_V25(E, a, ...) E::a, VEXALO_ENUM_EXPAND(VEXALO_ENUM_V24(E, __VA_ARGS__))
#define VEXALO_ENUM_V26(E, a, ...) E::a, VEXALO_ENUM_EXPAND(VEXALO_ENUM_V25(E, __VA_ARGS__))
#define VEXALO_ENUM_V27(E, a, ...) E::a, VEXALO_ENUM_EXPAND(VEXALO_ENUM_V26(E, __VA_ARGS__))
#define VEXALO_ENUM_V28(E, a, ...) E::a, VEXALO_ENUM_EXPAND(VEXALO_ENUM_V27(E, __VA_ARGS__))
#define VEXALO_ENUM_V29(E, a, ...) E::a, VEXALO_ENUM_EXPAND(VEXALO_ENUM_V28(E, __VA_ARGS__))
#define VEXALO_ENUM_V30(E, a, ...) E::a, VEXALO_ENUM_EXPAND(VEXALO_ENUM_V29(E, __VA_ARGS__))
#define VEXALO_ENUM_V31(E, a, ...) E::a, VEXALO_ENUM_EXPAND(VEXALO_ENUM_V30(E, __VA_ARGS__))
#define VEXALO_ENUM_V32(E, a, ...) E::a, VEXALO_ENUM_EXPAND(VEXALO_ENUM_V31(E, __VA_ARGS__))
#define VEXALO_ENUM_VALUES(E, ...)                                                                            \
    VEXALO_ENUM_EXPAND(VEXALO_ENUM_PICK(                                                                      \
        __VA_ARGS__, VEXALO_ENUM_V32, VEXALO_ENUM_V31, VEXALO_ENUM_V30, VEXALO_ENUM_V29, VEXALO_ENUM_V28,     \
        VEXALO_ENUM_V27, VEXALO_ENUM_V26, VEXALO_ENUM_V25, VEXALO_ENUM_V24, VEXALO_ENUM_V23, VEXALO_ENUM_V22, \
        VEXALO_ENUM_V21, VEXALO_ENUM_V20, VEXALO_ENUM_V19, VEXALO_ENUM_V18, VEXALO_ENUM_V17, VEXALO_ENUM_V16, \
        VEXALO_ENUM_V15, VEXALO_ENUM_V14, VEXALO_ENUM_V13, VEXALO_ENUM_V12, VEXALO_ENUM_V11, VEXALO_ENUM_V10, \
        VEXALO_ENUM_V9, VEXALO_ENUM_V8, VEXALO_ENUM_V7, VEXALO_ENUM_V6, VEXALO_ENUM_V5, VEXALO_ENUM_V4,       \
        VEXALO_ENUM_V3, VEXALO_ENUM_V2, VEXALO_ENUM_V1)(E, __VA_ARGS__))

// Declares the names of enumeration `Enum`'s members (all of them, in order, up to 32).
#define VEXALO_ENUM_NAMES(Enum, ...)                                                                                \
    inline const ::Engine::EnumTable<Enum>& EnumNamesOf(Enum) {                                                     \
        static const ::Engine::EnumTable<Enum> table(#Enum, #__VA_ARGS__, {VEXALO_ENUM_VALUES(Enum, __VA_ARGS__)}); \
        return table;                                                                                               \
    }
