/*
 * Converts between colours with float components and their text forms. Parsing takes either hex
 * digits after '#' or a name from a fixed table, and both paths turn bytes into floats by dividing
 * by 255. Formatting goes the other way, clamping and rounding each component to a byte.
 */
#include "engine/ColorUtility.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>

#include <fmt/format.h>

namespace Engine {

namespace {

// A colour known by name, as the bytes of its "#RRGGBB" form.
struct NamedColor {
    std::string_view name;
    std::uint8_t r, g, b;
};

// The names the parser knows, all lower case.
constexpr std::array<NamedColor, 23> NAMED_COLORS{{
    {"red", 255, 0, 0},           {"cyan", 0, 255, 255},    {"blue", 0, 0, 255},       {"darkblue", 0, 0, 160},
    {"lightblue", 173, 216, 230}, {"purple", 128, 0, 128},  {"yellow", 255, 255, 0},   {"lime", 0, 255, 0},
    {"fuchsia", 255, 0, 255},     {"white", 255, 255, 255}, {"silver", 192, 192, 192}, {"grey", 128, 128, 128},
    {"gray", 128, 128, 128},      {"black", 0, 0, 0},       {"orange", 255, 165, 0},   {"brown", 165, 42, 42},
    {"maroon", 128, 0, 0},        {"green", 0, 128, 0},     {"olive", 128, 128, 0},    {"navy", 0, 0, 128},
    {"teal", 0, 128, 128},        {"aqua", 0, 255, 255},    {"magenta", 255, 0, 255},
}};

std::optional<int> HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return std::nullopt;
}

// Changes ASCII letters alone, so matching does not depend on the locale.
char ToLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return ToLower(x) == ToLower(y); });
}

constexpr float FromByte(int value) { return static_cast<float>(value) / 255.0f; }

// The hex digits after '#': one digit per component (doubled, so "f" is 0xff) or two.
bool ParseHex(std::string_view digits, Color& out) {
    const std::size_t size = digits.size();
    // Three or six digits give RGB, four or eight add alpha; other lengths, zero included, are
    // refused.
    if (size != 3 && size != 4 && size != 6 && size != 8) return false;
    const std::size_t width = size <= 4 ? 1 : 2;
    // Alpha starts at 255, so a colour written without it is opaque.
    std::array<int, 4> components{0, 0, 0, 255};
    for (std::size_t i = 0; i * width < size; ++i) {
        int value = 0;
        for (std::size_t j = 0; j < width; ++j) {
            auto digit = HexDigit(digits[i * width + j]);
            // Leaves before out is written, so no half-parsed colour gets through.
            if (!digit) return false;
            value = value * 16 + *digit;
        }
        // Times 17 repeats the digit: "8" gives 8 * 17 = 136, which is 0x88, and "f" gives 255.
        components[i] = width == 1 ? value * 17 : value;
    }
    out = Color(FromByte(components[0]), FromByte(components[1]), FromByte(components[2]), FromByte(components[3]));
    return true;
}

// Clamping first keeps the result within two hex digits; 0.5 becomes 127.5, which rounds to 128
// and prints as "80".
int ToByte(float component) { return static_cast<int>(std::lround(std::clamp(component, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

bool ColorUtility::TryParseHtmlString(std::string_view text, Color& out) {
    if (!text.empty() && text.front() == '#') {
        // Bad hex falls through to the failure below without trying the names.
        if (ParseHex(text.substr(1), out)) return true;
    } else {
        for (const NamedColor& named : NAMED_COLORS) {
            if (EqualsIgnoreCase(text, named.name)) {
                out = Color(FromByte(named.r), FromByte(named.g), FromByte(named.b), 1.0f);
                return true;
            }
        }
    }
    // On failure out is overwritten with black, so a caller's default must be set after the call.
    out = Color::Black();
    return false;
}

// The result has no leading '#', which must be added before TryParseHtmlString can read it back.
std::string ColorUtility::ToHtmlStringRGBA(Color color) {
    return fmt::format("{:02X}{:02X}{:02X}{:02X}", ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a));
}

}  // namespace Engine
