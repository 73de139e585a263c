/*
 * Checks how StringFormat::Format fills numbered placeholders such as {0} and {0:N0} from its
 * arguments. The cases cover grouping of thousands, rounding of reals, texts inserted unchanged,
 * reuse of an argument and doubled braces. A placeholder that cannot be filled leaves the format
 * as it was and logs one error.
 */
#include "engine/StringFormat.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/Log.h"

namespace Engine {
namespace {

TEST(StringFormatTest, WritesNumbersWithThousandSeparatorsUnderN0AndAsDigitsWithoutAStyle) {
    struct Case {
        const char* format;
        long long value;
        const char* expected;
    };
    // -999 guards the sign: three digits need no separator, so a minus counted as a digit would
    // give "-,999".
    const Case cases[] = {
        {"<i>{0:N0}</i>", 0, "<i>0</i>"},
        {"<i>{0:N0}</i>", 12345, "<i>12,345</i>"},
        {"{0:n0}", 999, "999"},
        {"{0:n0}", 1000, "1,000"},
        {"{0:N0}", 1234567890123, "1,234,567,890,123"},
        {"{0:N0}", -1000, "-1,000"},
        {"{0:N0}", -999, "-999"},
        {"剩 {0} 天", 12345, "剩 12345 天"},
        {"{0}", -7, "-7"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StringFormat::Format(c.format, c.value), c.expected) << c.format << " " << c.value;
}

TEST(StringFormatTest, RealsRoundHalfAwayFromZeroAndTextsAreWrittenAsTheyAre) {
    // Rounding half to even would give 2 here.
    EXPECT_EQ(StringFormat::Format("{0:N0}", 2.5), "3");
    EXPECT_EQ(StringFormat::Format("{0:N0}", -2.5), "-3");
    EXPECT_EQ(StringFormat::Format("{0:N0}", 1234.4f), "1,234");
    EXPECT_EQ(StringFormat::Format("{0:N2}", 1234.5), "1,234.50");
    EXPECT_EQ(StringFormat::Format("{0:N0}", -0.4), "0") << "no minus sign on a value that rounds to zero";
    // Widened to double, 0.1f is about 0.10000000149, so the float's own short form has to be
    // written.
    EXPECT_EQ(StringFormat::Format("{0}", 0.1f), "0.1");
    EXPECT_EQ(StringFormat::Format("頻道名稱：{0}", std::string("{0:N0} 頻道")), "頻道名稱：{0:N0} 頻道")
        << "an argument's own braces are not read as placeholders";
}

TEST(StringFormatTest, SeveralArgumentsGoWhereTheirNumbersSayAndDoubledBracesAreBraces) {
    EXPECT_EQ(StringFormat::Format("目標 {0:N0}，累積 {1:N0}，再說一次 {0}", 50000, 1234),
              "目標 50,000，累積 1,234，再說一次 50000");
    EXPECT_EQ(StringFormat::Format("{{0}} = {0}", 5), "{0} = 5");
}

TEST(StringFormatTest, AFaultyPlaceholderIsLoggedAndKeptAsWritten) {
    // With one argument only {0} exists, so {1} is faulty; the others have an unsupported style,
    // no number and no closing brace.
    const char* faulty[] = {"還有 {1} 天", "{0:X4}", "{a}", "剩 {0 天"};
    for (const char* format : faulty) {
        LogCapture log;
        EXPECT_EQ(StringFormat::Format(format, 3), format);
        EXPECT_EQ(log.Count("[StringFormat]", LogLevel::Error), 1u) << format;
    }
}

}  // namespace
}  // namespace Engine
