// Names put into message texts, and the lists packed into table texts.
#include "game/data/Extensions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data/CharacterData.h"

namespace Vexalo {
namespace {

// With no run there is no channel or character to take names from, so the placeholders stay.
TEST(ExtensionsTest, OutsideARunTheTextStaysAsWritten) {
    EXPECT_EQ(Extensions::ReplaceSynonym("%channel% 的 %char%"), "%channel% 的 %char%");
}

TEST(ExtensionsTest, TheChannelNameGoesInFirstThenTheCharactersName) {
    Data::CharacterData mina;
    mina.Name = "米娜";
    // In the second case the channel name brings in %char%, which the later character step then
    // fills. A null character leaves %char% alone. In the fourth, a channel name equal to its own
    // placeholder is put in once per place and not searched again.
    const struct {
        const char* content;
        const char* channel;
        const Data::CharacterData* character;
        const char* expected;
    } cases[] = {
        {"%char%和%char%", "頻道", &mina, "米娜和米娜"},
        {"歡迎來到%channel%！", "%char%的小天地", &mina, "歡迎來到米娜的小天地！"},
        {"%channel%：%char%", "頻道", nullptr, "頻道：%char%"},
        {"%channel%%channel%", "%channel%", &mina, "%channel%%channel%"},
        {"沒有名字", "頻道", &mina, "沒有名字"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Extensions::ReplaceSynonym(c.content, c.channel, c.character), c.expected) << c.content;
    }
}

// Two neighbouring separators give an empty piece, and so does one at the end: three dollars make
// four pieces. An empty text is therefore one empty piece, not an empty list.
TEST(ExtensionsTest, ListTextsSplitAtEveryDollarKeepingEmptyPieces) {
    EXPECT_EQ(Extensions::SplitList("a$$b$"), (std::vector<std::string>{"a", "", "b", ""}));
    EXPECT_EQ(Extensions::SplitList(""), (std::vector<std::string>{""}));
    EXPECT_EQ(Extensions::SplitList("101"), (std::vector<std::string>{"101"}));
}

}  // namespace
}  // namespace Vexalo
