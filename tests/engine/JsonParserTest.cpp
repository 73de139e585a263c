// The depth limit is counted over the text before parsing: brackets inside texts never count, and a document
// one container deeper than the limit is refused however it is written.
#include "engine/JsonParser.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// `depth` lists nested around a leaf.
std::string Nested(int depth, const std::string& leaf = "1") {
    return std::string(depth, '[') + leaf + std::string(depth, ']');
}

TEST(JsonParserTest, OnlyContainersOutsideTextsCountTowardsTheDepth) {
    struct Case {
        const char* what;
        std::string text;
        bool read;
    };
    const int limit = 4;
    for (const Case& c : {
             Case{"as deep as the limit", Nested(limit), true},
             Case{"one list deeper", Nested(limit + 1), false},
             Case{"objects and lists mixed, one deeper", R"({"a":[{"b":[{"c":1}]}]})", false},
             Case{"brackets inside a text", Nested(1, R"("[[[[[[{{{{{{")"), true},
             // A counter that took an escaped quote for the text's end would count the brackets after it.
             Case{"an escaped quote before brackets in a text", Nested(1, R"("say \"[[[[[[\" twice")"), true},
             // One that took the quote after an escaped backslash for an escaped quote would miss the depth after.
             Case{"an escaped backslash, then lists one deeper", R"(["a\\",)" + Nested(limit) + "]", false},
             Case{"closing brackets first do not buy depth", "]]]]" + Nested(limit + 1), false},
         }) {
        SCOPED_TRACE(c.what);
        std::string error;
        const auto document = Engine::JsonParser::Parse<nlohmann::json>(c.text, &error, limit);
        EXPECT_EQ(document.has_value(), c.read) << c.text << ": " << error;
        if (!c.read) {
            EXPECT_NE(error.find("nested deeper than 4"), std::string::npos) << error;
        }
    }
}

}  // namespace
