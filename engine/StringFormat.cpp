/*
 * Fills numbered placeholders such as {0} or {1:N2} in a text and writes numbers with commas
 * between thousands. Format scans the text once from left to right; an argument goes through Plain
 * when its placeholder has no style, otherwise through WithStyle, which uses the Grouped overloads
 * for numbers. Faults in the text are logged and the piece at fault stays in the output, so the
 * rest is still filled in. Inserted arguments are not scanned again, so braces inside them are
 * kept.
 */
#include "engine/StringFormat.h"

#include <charconv>
#include <cmath>

#include <fmt/format.h>

#include "engine/Log.h"

namespace Engine {

namespace {

// Puts a comma before every group of three digits of a run of digits.
std::string GroupDigits(std::string_view digits) {
    std::string grouped;
    grouped.reserve(digits.size() + digits.size() / 3);
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // Counts the digits still to come: "1234567" gets commas where 6 and 3 remain, giving
        // 1,234,567. The test on i keeps "123" from starting with a comma.
        if (i != 0 && (digits.size() - i) % 3 == 0) grouped += ',';
        grouped += digits[i];
    }
    return grouped;
}

// The value of an argument as a real number, for the number styles.
double AsReal(const StringFormat::Argument& argument, bool& isNumber) {
    isNumber = true;
    if (const auto* i = std::get_if<long long>(&argument)) return static_cast<double>(*i);
    if (const auto* f = std::get_if<float>(&argument)) return static_cast<double>(*f);
    if (const auto* d = std::get_if<double>(&argument)) return *d;
    isNumber = false;
    return 0.0;
}

// An argument written with no style.
std::string Plain(const StringFormat::Argument& argument) {
    if (const auto* i = std::get_if<long long>(&argument)) return fmt::format("{}", *i);
    if (const auto* f = std::get_if<float>(&argument)) return fmt::format("{}", *f);
    if (const auto* d = std::get_if<double>(&argument)) return fmt::format("{}", *d);
    return std::get<std::string>(argument);
}

// An argument written with a style; false when the style is not one the texts use.
bool WithStyle(const StringFormat::Argument& argument, std::string_view style, std::string& out) {
    if (style.empty() || (style[0] != 'N' && style[0] != 'n')) return false;
    // A bare "N" means two decimals; "N0" asks for none.
    int decimals = 2;
    if (style.size() > 1) {
        auto [end, ec] = std::from_chars(style.data() + 1, style.data() + style.size(), decimals);
        // The digits must reach the end of the style, so "N2x" is refused, as is a count outside 0
        // to 15.
        if (ec != std::errc() || end != style.data() + style.size() || decimals < 0 || decimals > 15) return false;
    }
    bool isNumber = false;
    double value = AsReal(argument, isNumber);
    if (!isNumber) {
        // A text with a number style is written as it is.
        out = std::get<std::string>(argument);
        return true;
    }
    // Whole numbers skip the conversion to double, which cannot hold every integer beyond 2^53
    // exactly.
    if (const auto* i = std::get_if<long long>(&argument); i != nullptr && decimals == 0) {
        out = StringFormat::Grouped(*i);
        return true;
    }
    out = StringFormat::Grouped(value, decimals);
    return true;
}

}  // namespace

std::string StringFormat::Grouped(long long value) {
    std::string digits = fmt::format("{}", value);
    // The sign is cut from the text instead of negating the value, because the lowest long long
    // has no positive counterpart.
    if (value < 0) return "-" + GroupDigits(std::string_view(digits).substr(1));
    return GroupDigits(digits);
}

std::string StringFormat::Grouped(double value, int decimals) {
    if (!std::isfinite(value)) return fmt::format("{}", value);
    // Halves go away from zero, as the texts have always shown them; the scaled value is rounded before printing.
    double scale = std::pow(10.0, decimals);
    // For 2.5 with no decimals this gives 3, where printing 2.5 directly would round the tie to
    // the even 2. Working on the absolute value treats -2.5 alike, giving -3.
    double rounded = std::round(std::fabs(value) * scale) / scale;
    std::string text = fmt::format("{:.{}f}", rounded, decimals);
    std::string_view whole = text;
    std::string_view fraction;
    // With zero decimals there is no point, so the whole text is grouped. Otherwise the fraction
    // keeps its point and gets no commas.
    if (auto point = text.find('.'); point != std::string::npos) {
        whole = std::string_view(text).substr(0, point);
        fraction = std::string_view(text).substr(point);
    }
    // A value that rounds to zero loses its sign: -0.004 with two decimals is written 0.00.
    bool negative = value < 0.0 && rounded != 0.0;
    return (negative ? "-" : "") + GroupDigits(whole) + std::string(fraction);
}

std::string StringFormat::Format(std::string_view format, const std::vector<Argument>& arguments) {
    std::string out;
    out.reserve(format.size() + 16);
    std::size_t i = 0;
    while (i < format.size()) {
        char c = format[i];
        // Doubled braces must be tested before placeholders: "{{0}}" comes out as the literal text
        // {0}, without using an argument.
        if (c == '{' && i + 1 < format.size() && format[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        if (c == '}' && i + 1 < format.size() && format[i + 1] == '}') {
            out += '}';
            i += 2;
            continue;
        }
        if (c != '{') {
            if (c == '}') Log::Error("[StringFormat] a '}' with no '{' in \"" + std::string(format) + "\"");
            out += c;
            ++i;
            continue;
        }
        std::size_t close = format.find('}', i);
        if (close == std::string_view::npos) {
            Log::Error("[StringFormat] a '{' with no '}' in \"" + std::string(format) + "\"");
            // No later placeholder can be closed either, so the remainder is copied as it stands
            // and the scan ends.
            out.append(format.substr(i));
            break;
        }
        std::string_view placeholder = format.substr(i + 1, close - i - 1);
        std::string_view indexText = placeholder;
        std::string_view style;
        // "{1:N0}" splits into index "1" and style "N0"; "{0:}" has an empty style and is written
        // plainly.
        if (auto colon = placeholder.find(':'); colon != std::string_view::npos) {
            indexText = placeholder.substr(0, colon);
            style = placeholder.substr(colon + 1);
        }
        std::size_t index = 0;
        auto [end, ec] = std::from_chars(indexText.data(), indexText.data() + indexText.size(), index);
        bool written = false;
        // The index must be digits and nothing else. A sign, a space or an empty "{}" fails here,
        // as does a number too large for size_t.
        if (ec == std::errc() && end == indexText.data() + indexText.size() && !indexText.empty()) {
            if (index < arguments.size()) {
                std::string value;
                if (style.empty()) {
                    out += Plain(arguments[index]);
                    written = true;
                } else if (WithStyle(arguments[index], style, value)) {
                    out += value;
                    written = true;
                } else {
                    Log::Error("[StringFormat] unknown format \"" + std::string(style) + "\" in \"" +
                               std::string(format) + "\"");
                }
            } else {
                Log::Error(
                    fmt::format("[StringFormat] \"{}\" asks for argument {} of {}", format, index, arguments.size()));
            }
        } else {
            Log::Error("[StringFormat] \"{" + std::string(placeholder) + "}\" is no placeholder in \"" +
                       std::string(format) + "\"");
        }
        // A placeholder that could not be filled is copied with its braces, so "{5}" given two
        // arguments still shows as {5}.
        if (!written) out.append(format.substr(i, close - i + 1));
        i = close + 1;
    }
    return out;
}

}  // namespace Engine
