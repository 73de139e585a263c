/*
 * Turns a JSON document into compact ASCII text by walking it depth first and appending to one
 * string. Write starts AppendValue at depth 0, and AppendValue calls itself for each member or
 * element, using AppendString for keys and texts and AppendFloat for floating numbers. When a
 * value cannot be written, the reason is set where it was found and the path to it is put together
 * while the calls return.
 */
#include "core/JsonWriter.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>

#include <fmt/format.h>

namespace OstrelGameCore::Static {

namespace {

constexpr std::uint32_t REPLACEMENT_CHARACTER = 0xFFFD;
constexpr char HEX_DIGITS[] = "0123456789ABCDEF";

// Appends \uXXXX for one UTF-16 code unit.
void AppendUnitEscape(std::string& out, std::uint32_t unit) {
    out += "\\u";
    out += HEX_DIGITS[(unit >> 12) & 0xF];
    out += HEX_DIGITS[(unit >> 8) & 0xF];
    out += HEX_DIGITS[(unit >> 4) & 0xF];
    out += HEX_DIGITS[unit & 0xF];
}

// Appends one code point in its escaped form (or as itself when it is plain printable ASCII).
void AppendCodePoint(std::string& out, std::uint32_t codePoint) {
    switch (codePoint) {
        case '"': out += "\\\""; return;
        case '\\': out += "\\\\"; return;
        case '\b': out += "\\b"; return;
        case '\t': out += "\\t"; return;
        case '\n': out += "\\n"; return;
        case '\f': out += "\\f"; return;
        case '\r': out += "\\r"; return;
        default: break;
    }
    // The upper bound also leaves out 0x7F, and '<' goes on to the four-digit form as 003C.
    if (codePoint >= 0x20 && codePoint <= 0x7E && codePoint != '<') {
        out += static_cast<char>(codePoint);
    } else if (codePoint <= 0xFFFF) {
        AppendUnitEscape(out, codePoint);
    } else {
        // Above 0xFFFF the value is split into two units of ten bits each: U+1F600 has offset
        // 0xF600, whose high part 0x3D gives D83D and whose low part 0x200 gives DE00.
        const std::uint32_t offset = codePoint - 0x10000;
        AppendUnitEscape(out, 0xD800 + (offset >> 10));
        AppendUnitEscape(out, 0xDC00 + (offset & 0x3FF));
    }
}

// Decodes the UTF-8 sequence starting at text[index] and advances index past it. An ill-formed sequence yields
// U+FFFD and advances past its maximal valid prefix only, so the byte that broke it starts the next sequence.
std::uint32_t DecodeUtf8(std::string_view text, std::size_t& index) {
    const auto lead = static_cast<unsigned char>(text[index]);
    // Stepping past the lead byte before any check means each call consumes at least one byte, so
    // the loop in AppendString ends on malformed text too.
    ++index;
    if (lead < 0x80) {
        return lead;
    }
    int continuation = 0;
    std::uint32_t codePoint = 0;
    // The allowed range of the second byte excludes overlong forms, surrogates and values above U+10FFFF.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        continuation = 1;
        codePoint = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        continuation = 2;
        codePoint = lead & 0x0F;
        // After 0xE0 a second byte below 0xA0 would encode a value under 0x800, which fits in two
        // bytes; after 0xED one above 0x9F would give a surrogate, 0xD800 to 0xDFFF.
        if (lead == 0xE0) {
            low = 0xA0;
        } else if (lead == 0xED) {
            high = 0x9F;
        }
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        continuation = 3;
        codePoint = lead & 0x07;
        if (lead == 0xF0) {
            low = 0x90;
        } else if (lead == 0xF4) {
            high = 0x8F;
        }
    } else {
        // Reached by a stray continuation byte (0x80 to 0xBF), by 0xC0 and 0xC1, and by 0xF5 and
        // above; only that one byte is consumed.
        return REPLACEMENT_CHARACTER;
    }
    for (int i = 0; i < continuation; ++i) {
        if (index >= text.size()) {
            return REPLACEMENT_CHARACTER;
        }
        const auto next = static_cast<unsigned char>(text[index]);
        // The index still points at the byte that failed, so E2 82 41 yields one U+FFFD and then
        // the letter A.
        if (next < low || next > high) {
            return REPLACEMENT_CHARACTER;
        }
        // Only the second byte can have a narrowed range; later ones take the full 0x80 to 0xBF.
        low = 0x80;
        high = 0xBF;
        // Each continuation byte adds six bits: E2 82 AC starts as 0x2, becomes 0x82 and ends as
        // 0x20AC.
        codePoint = (codePoint << 6) | (next & 0x3F);
        ++index;
    }
    return codePoint;
}

// Prepends one step to a path built from the failing value outwards.
void PrependStep(std::string& path, std::string step) {
    // A dot goes between two names but not before an index: a failure at element 1 of list "a"
    // inside "b" grows from "[1]" to "a[1]" to "b.a[1]".
    if (!path.empty() && path.front() != '[') {
        step += '.';
    }
    path.insert(0, step);
}

}  // namespace

std::optional<std::string> JsonWriter::Write(const nlohmann::ordered_json& document, std::string* error) {
    std::string out;
    std::string reason;
    std::string path;
    if (!AppendValue(out, document, 0, reason, path)) {
        if (error != nullptr) {
            *error = path.empty() ? reason : fmt::format("{}: {}", path, reason);
        }
        // The text appended before the failure is discarded with the local string, so the caller
        // gets no partial document.
        return std::nullopt;
    }
    return out;
}

void JsonWriter::AppendString(std::string& out, std::string_view utf8) {
    out += '"';
    std::size_t index = 0;
    while (index < utf8.size()) {
        AppendCodePoint(out, DecodeUtf8(utf8, index));
    }
    out += '"';
}

void JsonWriter::AppendFloat(std::string& out, double value) {
    // Large enough for both notations: the longest plain results, just above 1e-6, take about 25
    // characters.
    std::array<char, 64> buffer{};
    const double magnitude = std::fabs(value);
    // Plain notation for the ordinary range, where it is at most a few characters longer than an exponent.
    const bool plain = magnitude == 0.0 || (magnitude >= 1e-6 && magnitude < 1e21);
    const auto result =
        plain ? std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed)
              : std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    const std::string_view digits(buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data()));
    out += digits;
    // A whole number such as 2 comes out as "2" and gains ".0", while 1e21 comes out as "1e+21"
    // and is left alone.
    if (digits.find_first_of(".e") == std::string_view::npos) {
        out += ".0";
    }
}

bool JsonWriter::AppendValue(std::string& out, const nlohmann::ordered_json& value, int depth, std::string& reason,
                             std::string& path) {
    using Type = nlohmann::ordered_json::value_t;
    switch (value.type()) {
        case Type::null: out += "null"; return true;
        case Type::boolean: out += value.get<bool>() ? "true" : "false"; return true;
        case Type::number_integer: out += fmt::format("{}", value.get<std::int64_t>()); return true;
        // Kept apart from the signed case because values above the signed 64-bit maximum would not
        // survive that conversion.
        case Type::number_unsigned: out += fmt::format("{}", value.get<std::uint64_t>()); return true;
        case Type::number_float: {
            const double number = value.get<double>();
            if (!std::isfinite(number)) {
                reason = "a number that is not finite cannot be written";
                return false;
            }
            AppendFloat(out, number);
            return true;
        }
        case Type::string: AppendString(out, value.get_ref<const std::string&>()); return true;
        case Type::array:
        case Type::object: {
            // The depth passed in counts the containers already open, so the top-level one counts
            // as 1 and a 26th is refused before its bracket is appended.
            if (depth + 1 > MAX_DEPTH) {
                reason = fmt::format("nesting deeper than {} levels is not written", MAX_DEPTH);
                return false;
            }
            const bool isObject = value.is_object();
            out += isObject ? '{' : '[';
            std::size_t index = 0;
            for (auto it = value.begin(); it != value.end(); ++it, ++index) {
                if (index > 0) {
                    out += ',';
                }
                if (isObject) {
                    // The iterator has a key only when it walks an object; asking for one in an
                    // array throws.
                    AppendString(out, it.key());
                    out += ':';
                }
                if (!AppendValue(out, it.value(), depth + 1, reason, path)) {
                    PrependStep(path, isObject ? it.key() : fmt::format("[{}]", index));
                    return false;
                }
            }
            out += isObject ? '}' : ']';
            return true;
        }
        case Type::binary: reason = "binary values have no JSON text"; return false;
        case Type::discarded: reason = "a discarded value cannot be written"; return false;
    }
    reason = "unknown value type";
    return false;
}

}  // namespace OstrelGameCore::Static
