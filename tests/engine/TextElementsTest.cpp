/*
 * Checks that TextElements counts, cuts and removes whole visible characters rather than bytes or
 * code points. Emoji sequences, flags and combining accents each have to stay in one piece.
 * Malformed bytes, empty text and a limit of 0 are covered as well.
 */
#include "engine/TextElements.h"

#include <gtest/gtest.h>

#include <string>

namespace Engine {
namespace {

struct CountCase {
    const char* name;
    const char* text;
    std::size_t characters;
};

TEST(TextElementsTest, CountsWhatAReaderSeesAsOneCharacter) {
    // Three flag letters make one pair with one left over, hence 2. The accent is the two bytes CC
    // 81 joined to the "e" before it, so with "t" the count is 2.
    const CountCase cases[] = {
        {"ascii and Chinese", "ab頻道", 4},
        {"heart with its emoji selector", "a❤️b", 3},
        {"thumb with a skin tone", "👍🏽", 1},
        {"joined family", "👨‍👩‍👧", 1},
        {"two flags", "🇹🇼🇯🇵", 2},
        {"a lone flag letter then a flag", "🇹🇹🇼", 2},
        {"keycap", "1️⃣2", 2},
        {"combining accent", "e\xCC\x81t", 2},
        {"a malformed byte stands for itself", "a\xFF!", 3},
        {"newline", "一\n二", 3},
    };
    for (const CountCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TextElements::Count(c.text), c.characters);
    }
}

TEST(TextElementsTest, CutsAfterWholeCharactersOnly) {
    EXPECT_EQ(TextElements::CutTo("🎮✨❤️頻道", 3), "🎮✨❤️");
    EXPECT_EQ(TextElements::CutTo("頻道👍🏽", 3), "頻道👍🏽");
    // The thumb and its skin tone are one character, the third, so both go.
    EXPECT_EQ(TextElements::CutTo("頻道👍🏽", 2), "頻道");
    EXPECT_EQ(TextElements::CutTo("🇹🇼🇯🇵", 1), "🇹🇼");
    EXPECT_EQ(TextElements::CutTo("abc", 0), "abc") << "0 is no limit";
    EXPECT_EQ(TextElements::CutTo("abc", 5), "abc");
}

// Regression: backspace in the window took one code point, so "❤️" lost its selector and stayed a plain heart.
TEST(TextElementsTest, BackspaceTakesTheWholeLastCharacter) {
    EXPECT_EQ(TextElements::WithoutLast("頻道❤️"), "頻道");
    EXPECT_EQ(TextElements::WithoutLast("a👍🏽"), "a");
    // Each flag is two code points, and only the last pair may go.
    EXPECT_EQ(TextElements::WithoutLast("🇹🇼🇯🇵"), "🇹🇼");
    EXPECT_EQ(TextElements::WithoutLast("x"), "");
    EXPECT_EQ(TextElements::WithoutLast(""), "");
}

}  // namespace
}  // namespace Engine
