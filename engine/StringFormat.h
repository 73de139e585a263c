#pragma once
// The composite formats of the keyed texts and the pages: "{0}", "{1:N0}", "{0:n0}", arguments by number.
//
//   StringFormat::Format("訂閱 <i>{0:N0}</i>", 12345)          -> "訂閱 <i>12,345</i>"
//   StringFormat::Format("目標是 {0:N0}，累積了 {1:N0}", 500, 20) -> "目標是 500，累積了 20"
//
// A placeholder is {index} or {index:style}. Without a style a whole number is written as decimal digits, a real
// number in its shortest exact form, a text as it is. The styles N and n (the same), optionally followed by a
// count of decimals (N0, N2; plain N means N2), write a number with a comma every three digits, rounded half
// away from zero. "{{" and "}}" stand for braces.

#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace Engine {

// Formats texts with numbered placeholders; all static.
class StringFormat {
public:
    // One argument: a whole number, a real number in single or double precision, or a text.
    using Argument = std::variant<long long, float, double, std::string>;

    // `format` with every placeholder replaced by its argument. A placeholder naming a missing argument, an
    // unknown style, or a brace with no partner is logged as an error and kept as written, so a faulty text
    // still shows what it could.
    static std::string Format(std::string_view format, const std::vector<Argument>& arguments);

    // The same with the arguments given in order: whole numbers, reals, texts.
    template <class... Args>
    static std::string Format(std::string_view format, const Args&... arguments) {
        return Format(format, std::vector<Argument>{ToArgument(arguments)...});
    }

    // A whole number with a comma every three digits: 12345 gives "12,345", -1000 gives "-1,000".
    static std::string Grouped(long long value);
    // A real number with a comma every three digits and `decimals` digits after the point.
    static std::string Grouped(double value, int decimals);

private:
    // The argument form of one value.
    template <class T>
    static Argument ToArgument(const T& value) {
        if constexpr (std::is_same_v<T, bool>) {
            return std::string(value ? "True" : "False");
        } else if constexpr (std::is_integral_v<T>) {
            return static_cast<long long>(value);
        } else if constexpr (std::is_same_v<T, float>) {
            return value;
        } else if constexpr (std::is_floating_point_v<T>) {
            return static_cast<double>(value);
        } else {
            return std::string(std::string_view(value));
        }
    }
};

}  // namespace Engine
