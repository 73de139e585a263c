#pragma once
// Converts one saved value between its C++ type and a JSON document node. The saved types are bool, integers
// up to 64 bits, float, double, std::string, enums (as their integer), std::vector, std::optional (null when
// empty), OrderedMap<std::string, V> (a JSON object in insertion order) and records, i.e. any class with a
// static Members() returning its RecordMembers.
//
// Reading is lenient where files written elsewhere may differ and strict where the value cannot be meant:
// any number goes into any numeric member (a fraction into an integer rounds to nearest, halves to even),
// null reads as an empty list or map, but a value of another JSON type, null for a plain value or a number
// outside the member's range fails the read with a message naming the key path ("CharacterDatas[2].Level:
// expected a number, found string").

#include <charconv>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/JsonWriter.h"
#include "core/OrderedMap.h"

namespace OstrelGameCore::Static {

template <class Record>
class RecordMembers;

// A record: a class that declares its saved members through a static Members().
template <class T>
concept SavedRecord = requires {
    { T::Members() } -> std::same_as<const RecordMembers<T>&>;
};

// A std::vector of saved values.
template <class T>
concept SavedVector = requires {
    typename T::value_type;
}
&&std::same_as<T, std::vector<typename T::value_type>>;

// A std::optional of a saved value.
template <class T>
concept SavedOptional = requires {
    typename T::value_type;
}
&&std::same_as<T, std::optional<typename T::value_type>>;

// A string-keyed OrderedMap of saved values.
template <class T>
concept SavedStringMap = requires {
    typename T::mapped_type;
}
&&std::same_as<T, OrderedMap<std::string, typename T::mapped_type>>;

// Conversions of single saved values to and from JSON document nodes; all static.
class SavedValue {
public:
    // Where a read is and why it failed.
    struct ReadState {
        // Key path of the value being read, e.g. "CharacterDatas[2].Level" (empty at the top).
        std::string Path;
        // Why the read failed, prefixed with the path; empty while it succeeds.
        std::string Error;
        // When set, the path of every key that names no member is added here (built-in content is read
        // strictly, saves leniently).
        std::vector<std::string>* UnknownKeys = nullptr;
    };

    // The document node holding a value.
    template <class T>
    static nlohmann::ordered_json ToJson(const T& value);

    // Appends a value in the written form straight from the C++ value, the same text JsonWriter gives for its
    // document, with no document made; false when it cannot be written (nested too deep, a number that is not
    // finite), `out` then holding part of it. `depth` is that of the object or array around the value (0 at the
    // top).
    template <class T>
    static bool AppendText(std::string& out, const T& value, int depth);

    // Reads a node into a value; false, with state.Error set, when the node does not fit the value's type.
    template <class T>
    static bool FromJson(const nlohmann::ordered_json& node, T& out, ReadState& state);

    // Adds one object key to the path; returns the length to cut the path back to afterwards.
    static std::size_t PushKey(ReadState& state, std::string_view key);
    // Adds one array index to the path; returns the length to cut the path back to afterwards.
    static std::size_t PushIndex(ReadState& state, std::size_t index);
    // Records a failure at the current path; always returns false so callers can return it.
    static bool Fail(ReadState& state, std::string_view what);
    // Records that the node is not of the expected JSON type.
    static bool FailType(ReadState& state, std::string_view expected, const nlohmann::ordered_json& node);

    // Reads a number as an integer within [min, max], rounding a fraction half to even.
    static bool ReadInteger(const nlohmann::ordered_json& node, std::int64_t min, std::int64_t max, std::int64_t& out,
                            ReadState& state);
    // Reads a number as a double; with forFloat, refuses values beyond the range of float.
    static bool ReadFloating(const nlohmann::ordered_json& node, bool forFloat, double& out, ReadState& state);
    // The double whose shortest digits are those of the float, so 0.1f is written as 0.1, not 0.10000000149.
    static double FloatToDocument(float value);
    // Rounds to the nearest integer, halves to the even neighbour, whatever the floating-point rounding mode.
    static double RoundHalfToEven(double value);
};

template <class T>
nlohmann::ordered_json SavedValue::ToJson(const T& value) {
    if constexpr (std::is_enum_v<T>) {
        return static_cast<std::underlying_type_t<T>>(value);
    } else if constexpr (std::same_as<T, float>) {
        return FloatToDocument(value);
    } else if constexpr (std::is_integral_v<T> || std::same_as<T, double> || std::same_as<T, std::string>) {
        return value;
    } else if constexpr (SavedOptional<T>) {
        return value.has_value() ? ToJson(*value) : nlohmann::ordered_json(nullptr);
    } else if constexpr (SavedVector<T>) {
        nlohmann::ordered_json array = nlohmann::ordered_json::array();
        for (const auto& element : value) {
            array.push_back(ToJson(static_cast<const typename T::value_type&>(element)));
        }
        return array;
    } else if constexpr (SavedStringMap<T>) {
        nlohmann::ordered_json object = nlohmann::ordered_json::object();
        for (const auto& [key, element] : value) {
            object[key] = ToJson(element);
        }
        return object;
    } else if constexpr (SavedRecord<T>) {
        return T::Members().ToJson(value);
    } else {
        static_assert(!sizeof(T), "this type cannot be saved: declare it as a record or use a supported type");
    }
}

template <class T>
bool SavedValue::AppendText(std::string& out, const T& value, int depth) {
    if constexpr (std::is_enum_v<T>) {
        return AppendText(out, static_cast<std::underlying_type_t<T>>(value), depth);
    } else if constexpr (std::same_as<T, bool>) {
        out += value ? "true" : "false";
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        char digits[24];
        const auto end = std::is_signed_v<T>
                             ? std::to_chars(digits, digits + sizeof digits, static_cast<std::int64_t>(value)).ptr
                             : std::to_chars(digits, digits + sizeof digits, static_cast<std::uint64_t>(value)).ptr;
        out.append(digits, end);
        return true;
    } else if constexpr (std::is_floating_point_v<T>) {
        const double number =
            std::same_as<T, float> ? FloatToDocument(static_cast<float>(value)) : static_cast<double>(value);
        if (!std::isfinite(number)) {
            return false;
        }
        JsonWriter::AppendFloat(out, number);
        return true;
    } else if constexpr (std::same_as<T, std::string>) {
        JsonWriter::AppendString(out, value);
        return true;
    } else if constexpr (SavedOptional<T>) {
        if (!value.has_value()) {
            out += "null";
            return true;
        }
        return AppendText(out, *value, depth);
    } else if constexpr (SavedVector<T>) {
        if (depth + 1 > JsonWriter::MAX_DEPTH) {
            return false;
        }
        out += '[';
        bool first = true;
        for (const auto& element : value) {
            if (!first) {
                out += ',';
            }
            first = false;
            if (!AppendText<typename T::value_type>(out, element, depth + 1)) {
                return false;
            }
        }
        out += ']';
        return true;
    } else if constexpr (SavedStringMap<T>) {
        if (depth + 1 > JsonWriter::MAX_DEPTH) {
            return false;
        }
        out += '{';
        bool first = true;
        for (const auto& [key, element] : value) {
            if (!first) {
                out += ',';
            }
            first = false;
            JsonWriter::AppendString(out, key);
            out += ':';
            if (!AppendText(out, element, depth + 1)) {
                return false;
            }
        }
        out += '}';
        return true;
    } else if constexpr (SavedRecord<T>) {
        return T::Members().AppendText(out, value, depth);
    } else {
        static_assert(!sizeof(T), "this type cannot be saved: declare it as a record or use a supported type");
    }
}

template <class T>
bool SavedValue::FromJson(const nlohmann::ordered_json& node, T& out, ReadState& state) {
    if constexpr (std::same_as<T, bool>) {
        if (!node.is_boolean()) {
            return FailType(state, "true or false", node);
        }
        out = node.get<bool>();
        return true;
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> raw{};
        if (!FromJson(node, raw, state)) {
            return false;
        }
        out = static_cast<T>(raw);
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        static_assert(sizeof(T) < sizeof(std::int64_t) || std::is_signed_v<T>, "unsigned 64-bit values are not saved");
        std::int64_t number = 0;
        if (!ReadInteger(node, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), number, state)) {
            return false;
        }
        out = static_cast<T>(number);
        return true;
    } else if constexpr (std::is_floating_point_v<T>) {
        static_assert(std::same_as<T, float> || std::same_as<T, double>, "only float and double are saved");
        double number = 0.0;
        if (!ReadFloating(node, std::same_as<T, float>, number, state)) {
            return false;
        }
        out = static_cast<T>(number);
        return true;
    } else if constexpr (std::same_as<T, std::string>) {
        if (!node.is_string()) {
            return FailType(state, "a string", node);
        }
        out = node.get_ref<const std::string&>();
        return true;
    } else if constexpr (SavedOptional<T>) {
        if (node.is_null()) {
            out.reset();
            return true;
        }
        typename T::value_type value{};
        if (!FromJson(node, value, state)) {
            return false;
        }
        out = std::move(value);
        return true;
    } else if constexpr (SavedVector<T>) {
        // A list that was never created is saved as null; reading it gives an empty list.
        if (node.is_null()) {
            out.clear();
            return true;
        }
        if (!node.is_array()) {
            return FailType(state, "an array", node);
        }
        T values;
        values.reserve(node.size());
        for (std::size_t index = 0; index < node.size(); ++index) {
            const std::size_t mark = PushIndex(state, index);
            typename T::value_type value{};
            if (!FromJson(node[index], value, state)) {
                return false;
            }
            values.push_back(std::move(value));
            state.Path.resize(mark);
        }
        out = std::move(values);
        return true;
    } else if constexpr (SavedStringMap<T>) {
        if (node.is_null()) {
            out.clear();
            return true;
        }
        if (!node.is_object()) {
            return FailType(state, "an object", node);
        }
        T values;
        for (const auto& [key, element] : node.items()) {
            const std::size_t mark = PushKey(state, key);
            typename T::mapped_type value{};
            if (!FromJson(element, value, state)) {
                return false;
            }
            values[key] = std::move(value);
            state.Path.resize(mark);
        }
        out = std::move(values);
        return true;
    } else if constexpr (SavedRecord<T>) {
        if (!node.is_object()) {
            return FailType(state, "an object", node);
        }
        return T::Members().FromJson(node, out, state);
    } else {
        static_assert(!sizeof(T), "this type cannot be saved: declare it as a record or use a supported type");
    }
}

}  // namespace OstrelGameCore::Static
