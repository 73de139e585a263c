/*
 * Checks the JSON writer against exact expected text, then its handling of broken UTF-8, its depth
 * limit and the values it refuses. Accepted documents go through Written, which turns a refusal
 * into a test failure showing the writer's message. Refusals call Write directly and look for an
 * empty result and, where it matters, the start of the message. Documents are ordered_json because
 * the expected strings depend on members keeping their order.
 */
#include "core/JsonWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace OstrelGameCore::Static {
namespace {

using nlohmann::ordered_json;

struct WrittenCase {
    const char* Label;
    ordered_json Document;
    std::string Expected;
};

// A refusal is reported here with its reason, but the function still returns a text, so the
// caller's own comparison runs too.
std::string Written(const ordered_json& document) {
    std::string error;
    const auto text = JsonWriter::Write(document, &error);
    EXPECT_TRUE(text.has_value()) << error;
    return text.value_or("");
}

TEST(JsonWriterTest, WritesTheExactSavedForm) {
    // An empty brace pair is a null in this library, hence "c":null, while empty containers need
    // object() or array(). The emoji U+1F600 less 0x10000 is 0xF600, whose upper ten bits 0x3D and
    // lower ten 0x200 give D83D and DE00. Plain notation holds up to 1e20 and down to 0.000001;
    // 1e21 and 1e-7 switch to an exponent.
    const WrittenCase cases[] = {
        {"compact, members in document order", ordered_json{{"b", 1}, {"a", {true, false, nullptr}}, {"c", {}}},
         R"({"b":1,"a":[true,false,null],"c":null})"},
        {"empty containers", ordered_json{{"o", ordered_json::object()}, {"a", ordered_json::array()}},
         R"({"o":{},"a":[]})"},
        {"quote and backslash", "say \"hi\" C:\\x", R"("say \"hi\" C:\\x")"},
        {"short escapes", "\b\t\n\f\r", R"("\b\t\n\f\r")"},
        {"other control characters and DEL", std::string("\x01\x1F\x7F", 3) + std::string(1, '\0'),
         R"("\u0001\u001F\u007F\u0000")"},
        {"less-than only; > / & stay plain", "<b>/&'", R"("\u003Cb>/&'")"},
        {"Chinese text becomes ASCII, upper-case hex", "第一個頻道", R"("\u7B2C\u4E00\u500B\u983B\u9053")"},
        {"two-byte character", "é", R"("\u00E9")"},
        {"outside the BMP as a surrogate pair", "😀", R"("\uD83D\uDE00")"},
        {"keys are escaped the same way", ordered_json{{"頻<", 1}}, R"({"\u983B\u003C":1})"},
        {"integers", ordered_json{-5, 0, 2147483648LL, std::numeric_limits<std::uint64_t>::max()},
         "[-5,0,2147483648,18446744073709551615]"},
        {"floats stay floating and shortest",
         ordered_json{0.1, 2.0, -0.0, 123456.789, 0.000001, 1e20, 1e21, 1e-7, 1.5e300, 5e-324},
         "[0.1,2.0,-0.0,123456.789,0.000001,100000000000000000000.0,1e+21,1e-07,1.5e+300,5e-324]"},
    };
    for (const WrittenCase& c : cases) {
        EXPECT_EQ(Written(c.Document), c.Expected) << c.Label;
    }
}

TEST(JsonWriterTest, InvalidUtf8BecomesReplacementCharacters) {
    // Some literals are split because a hex escape takes in every hex digit after it, so a
    // following a or b would join the byte. F4 90 would start a code above U+10FFFF, so its four
    // bytes give four marks.
    const struct {
        std::string Input;
        std::string Expected;
    } cases[] = {
        {"a\xFF"
         "b",
         R"("a\uFFFDb")"},
        // A truncated sequence is one replacement, and the byte that broke it is read afresh.
        {"\xE7\xAC"
         "a",
         R"("\uFFFDa")"},
        {"\xE7\xAC\xE4\xB8\x80", R"("\uFFFD\u4E00")"},
        // Overlong forms and encoded surrogates are refused byte by byte.
        {"\xC0\xAF", R"("\uFFFD\uFFFD")"},
        {"\xE0\x80\xAF", R"("\uFFFD\uFFFD\uFFFD")"},
        {"\xED\xA0\x80", R"("\uFFFD\uFFFD\uFFFD")"},
        {"\xF4\x90\x80\x80", R"("\uFFFD\uFFFD\uFFFD\uFFFD")"},
        {"\xF0\x9F\x98", R"("\uFFFD")"},
    };
    for (const auto& c : cases) {
        std::string out;
        JsonWriter::AppendString(out, c.Input);
        EXPECT_EQ(out, c.Expected) << c.Expected;
    }
}

TEST(JsonWriterTest, FloatsReadBackToTheSameValue) {
    for (const double value : {0.1, 1.0 / 3.0, -2.5e-8, 6.02214076e23, 1e-6, 999999999999999.9,
                               std::numeric_limits<double>::max(), std::numeric_limits<double>::denorm_min()}) {
        const ordered_json back = ordered_json::parse(Written(ordered_json(value)));
        // A whole number written without a point or exponent would read back as an integer, and
        // get would still convert it, so the type is checked apart from the value.
        ASSERT_TRUE(back.is_number_float()) << value;
        EXPECT_EQ(back.get<double>(), value);
    }
}

// The innermost array is empty and counts as a level: depth 3 gives [[[]]].
ordered_json NestedArrays(int depth) {
    ordered_json document = ordered_json::array();
    for (int level = 1; level < depth; ++level) {
        // The explicit array() call matters, because plain braces around a single value may copy
        // it instead of wrapping it.
        document = ordered_json::array({document});
    }
    return document;
}

TEST(JsonWriterTest, TopLevelContainerIsDepthOneAndDepthTwentyFiveIsTheLimit) {
    EXPECT_EQ(Written(NestedArrays(JsonWriter::MAX_DEPTH)),
              std::string(JsonWriter::MAX_DEPTH, '[') + std::string(JsonWriter::MAX_DEPTH, ']'));
    EXPECT_EQ(Written(ordered_json(7)), "7");

    std::string error;
    EXPECT_FALSE(JsonWriter::Write(NestedArrays(JsonWriter::MAX_DEPTH + 1), &error).has_value());
    EXPECT_NE(error.find("25"), std::string::npos) << error;

    // Objects count like arrays, and the refusal names where the document got too deep.
    ordered_json inner = NestedArrays(JsonWriter::MAX_DEPTH - 1);
    // The inner arrays take 24 levels. Under an object and an array they reach 26 and are refused;
    // under the object alone they reach exactly 25 and pass.
    EXPECT_FALSE(JsonWriter::Write(ordered_json{{"Rows", ordered_json::array({inner})}}).has_value());
    EXPECT_TRUE(JsonWriter::Write(ordered_json{{"Rows", inner}}).has_value());
    JsonWriter::Write(ordered_json{{"Rows", {1, ordered_json{{"Deep", inner}}}}}, &error);
    // Searching backwards from position 0 can match only at the start, so this tests how the
    // message begins.
    EXPECT_EQ(error.rfind("Rows[1].Deep[0]", 0), 0u) << error;
}

TEST(JsonWriterTest, RefusesValuesWithoutJsonText) {
    // JSON has no number for either value, and the message must start with the path of the member
    // that holds it.
    for (const double value : {std::nan(""), std::numeric_limits<double>::infinity()}) {
        std::string error;
        EXPECT_FALSE(JsonWriter::Write(ordered_json{{"Scale", value}}, &error).has_value());
        EXPECT_EQ(error.rfind("Scale: ", 0), 0u) << error;
    }
    EXPECT_FALSE(JsonWriter::Write(ordered_json::binary({1, 2})).has_value());
}

}  // namespace
}  // namespace OstrelGameCore::Static
