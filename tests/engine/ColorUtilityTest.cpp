/*
 * Checks colour text both ways: hex forms and names parsed into a Color, and a Color written as
 * RGBA hex digits. Parsed colours go through ToBytes, so the expectations are whole numbers from 0
 * to 255 and not floats. The last test parses and then writes, which ties the two directions
 * together.
 */
#include "engine/ColorUtility.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace Engine {
namespace {

// A colour as bytes, the way the texts write them.
struct Bytes {
    int r, g, b, a;
};

// Rounds and does not truncate, so a channel stored slightly below its exact fraction still gives
// its byte: 106.99 becomes 107.
Bytes ToBytes(Color c) {
    return {static_cast<int>(std::lround(c.r * 255)), static_cast<int>(std::lround(c.g * 255)),
            static_cast<int>(std::lround(c.b * 255)), static_cast<int>(std::lround(c.a * 255))};
}

struct ParseCase {
    const char* text;
    Bytes expected;
};

TEST(ColorUtilityTest, ParsesHexFormsAndNames) {
    // Short forms double each digit: in "#F008" the final 8 becomes 88 hex, so alpha is 136. Forms
    // without alpha give 255.
    const ParseCase cases[] = {
        {"#6ba0f9", {107, 160, 249, 255}}, {"#6BA0F9", {107, 160, 249, 255}}, {"#f00", {255, 0, 0, 255}},
        {"#F008", {255, 0, 0, 136}},       {"#11223344", {17, 34, 51, 68}},   {"#000000", {0, 0, 0, 255}},
        {"red", {255, 0, 0, 255}},         {"RED", {255, 0, 0, 255}},         {"LightBlue", {173, 216, 230, 255}},
        {"darkblue", {0, 0, 160, 255}},    {"grey", {128, 128, 128, 255}},    {"Gray", {128, 128, 128, 255}},
        {"orange", {255, 165, 0, 255}},    {"aqua", {0, 255, 255, 255}},      {"magenta", {255, 0, 255, 255}},
        {"white", {255, 255, 255, 255}},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.text);
        Color color = Color::Clear();
        ASSERT_TRUE(ColorUtility::TryParseHtmlString(c.text, color));
        const Bytes got = ToBytes(color);
        EXPECT_EQ(got.r, c.expected.r);
        EXPECT_EQ(got.g, c.expected.g);
        EXPECT_EQ(got.b, c.expected.b);
        EXPECT_EQ(got.a, c.expected.a);
    }
}

TEST(ColorUtilityTest, RejectsMalformedTextAndGivesOpaqueBlack) {
    const char* cases[] = {"",     "#",    "6ba0f9",   "#12345", "#1234567",   "#123456789", "#gg0000", "#6ba0f",
                           " red", "red ", "#6ba0f9 ", "reds",   "light blue", "#-12",       "0x6ba0f9"};
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        // Starts white so that an output left untouched by a failed parse would not pass for
        // black.
        Color color = Color::White();
        EXPECT_FALSE(ColorUtility::TryParseHtmlString(text, color));
        EXPECT_EQ(color, Color::Black());
    }
}

TEST(ColorUtilityTest, WritesUpperCaseRgbaRoundedAndClamped) {
    // 0.5 * 255 is 127.5, which rounds up to 128, written 80; truncation would give 7F.
    EXPECT_EQ(ColorUtility::ToHtmlStringRGBA(Color(1.0f, 0.5f, 0.0f, 1.0f)), "FF8000FF");
    // Out-of-range channels stop at the ends: 2.0 gives FF and -1.0 gives 00.
    EXPECT_EQ(ColorUtility::ToHtmlStringRGBA(Color(2.0f, -1.0f, 0.0f, 0.0f)), "FF000000");
    Color parsed;
    ASSERT_TRUE(ColorUtility::TryParseHtmlString("#6ba0f9c0", parsed));
    EXPECT_EQ(ColorUtility::ToHtmlStringRGBA(parsed), "6BA0F9C0");
}

}  // namespace
}  // namespace Engine
