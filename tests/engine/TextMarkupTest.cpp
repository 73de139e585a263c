/*
 * Checks how TextMarkup::Parse turns text with tags and entities into runs of one style each, and
 * that Escape is its counterpart for text that must appear literally. Tags that are unknown,
 * malformed or unpaired have to stay in the text as written. Neighbouring runs of the same style
 * are expected as a single run, and the widget's own bold and italic are combined with those from
 * tags.
 */
#include "engine/TextMarkup.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace Engine {

// Shows a run in failure messages.
void PrintTo(const TextRun& run, std::ostream* out) {
    *out << "{\"" << run.Text << "\" b=" << run.Bold << " i=" << run.Italic;
    // Printed only when set, so a run without a colour can be told from one that is explicitly
    // black.
    if (run.Color)
        *out << " color=" << run.Color->r << "," << run.Color->g << "," << run.Color->b << "," << run.Color->a;
    *out << "}";
}

namespace {

// Each hex byte as a fraction of 255: 0x73 is 115, which gives about 0.451.
constexpr Color BLUE_7394FD{0x73 / 255.0f, 0x94 / 255.0f, 0xfd / 255.0f, 1.0f};
constexpr Color RED{1, 0, 0, 1};
// 0x80 is 128, so the alpha is about 0.502 and not exactly one half.
constexpr Color HALF_GREEN{0, 1, 0, 0x80 / 255.0f};

// A run as the cases write it (short: the table has many).
TextRun R(std::string text, bool bold = false, bool italic = false, std::optional<Color> color = std::nullopt) {
    return {std::move(text), bold, italic, color};
}

struct MarkupCase {
    const char* name;
    const char* text;
    std::vector<TextRun> expected;
};

TEST(TextMarkupTest, ReadsTagsAndKeepsEverythingElseAsWritten) {
    // In "crossed closers" a closer ends its own style, not the innermost: </b> leaves y's italic
    // on, so z is italic only. Entities are decoded once, so "&amp;lt;" gives "&lt;" and not "<".
    // When an opener is refused, as with the five digits of #12345, its closer stays in the text
    // too.
    const MarkupCase cases[] = {
        {"plain", "金幣 120", {R("金幣 120")}},
        {"empty", "", {}},
        {"formatted number", "<i>1,234,567</i>", {R("1,234,567", false, true)}},
        {"hex colour", "獲得<color=#7394fd>鑽石</color>!", {R("獲得"), R("鑽石", false, false, BLUE_7394FD), R("!")}},
        {"hex with alpha", "<color=#00ff0080>x</color>", {R("x", false, false, HALF_GREEN)}},
        {"colour name", "<color=red>紅</color>", {R("紅", false, false, RED)}},
        {"quoted colour name", "<color=\"red\">紅</color>", {R("紅", false, false, RED)}},
        {"nesting", "a<b>b<i>c</i>d</b>e", {R("a"), R("b", true), R("c", true, true), R("d", true), R("e")}},
        {"inner colour wins",
         "<color=red>r<color=#7394fd>b</color>r</color>",
         {R("r", false, false, RED), R("b", false, false, BLUE_7394FD), R("r", false, false, RED)}},
        {"crossed closers", "<b>x<i>y</b>z</i>", {R("x", true), R("y", true, true), R("z", false, true)}},
        {"same style merges", "<b>a</b><b>b</b>", {R("ab", true)}},
        {"newlines stay", "<b>一\n二</b>\n三", {R("一\n二", true), R("\n三")}},
        {"unknown tag", "<size=40>大</size>", {R("<size=40>大</size>")}},
        {"upper case is not a tag", "<B>x</B>", {R("<B>x</B>")}},
        {"bad colour", "<color=#12345>x</color>", {R("<color=#12345>x</color>")}},
        {"unmatched closer", "a</b>b</color>", {R("a</b>b</color>")}},
        {"closer before opener", "</i>x<i>y</i>", {R("</i>x"), R("y", false, true)}},
        {"unclosed opener", "<b>x", {R("<b>x")}},
        {"angle brackets in text", "1 < 2 <i>且</i> 3 > 2", {R("1 < 2 "), R("且", false, true), R(" 3 > 2")}},
        {"bracket before a tag", "<<b>x</b>>", {R("<"), R("x", true), R(">")}},
        {"entities", "&lt;b&gt;&amp;lt;", {R("<b>&lt;")}},
        {"entity inside a tag's text", "<i>&lt;i&gt;</i>", {R("<i>", false, true)}},
        {"other ampersands as written", "A&B &amp &#60; &", {R("A&B &amp &#60; &")}},
    };
    for (const MarkupCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The flags after the text are rich text, the widget's bold and the widget's italic, in
        // that order.
        EXPECT_EQ(TextMarkup::Parse(c.text, true, false, false), c.expected);
    }
}

TEST(TextMarkupTest, WidgetStyleAddsToTags) {
    EXPECT_EQ(TextMarkup::Parse("a<i>b</i>", true, true, false),
              (std::vector<TextRun>{R("a", true), R("b", true, true)}));
    // Italic from the widget and from a tag is still one italic run.
    EXPECT_EQ(TextMarkup::Parse("a<i>b</i>", true, false, true), (std::vector<TextRun>{R("ab", false, true)}));
}

TEST(TextMarkupTest, WithoutRichTextEverythingIsLiteral) {
    EXPECT_EQ(TextMarkup::Parse("<b>x</b><color=red>y</color>", false, false, true),
              (std::vector<TextRun>{R("<b>x</b><color=red>y</color>", false, true)}));
    // Entities are left alone as well when rich text is off.
    EXPECT_EQ(TextMarkup::Parse("&lt;", false, false, false), (std::vector<TextRun>{R("&lt;")}));
}

// A channel name of tags and entities put into an italic message used to show bold text and lose its tags.
TEST(TextMarkupTest, EscapedTextIsReadBackAsItWasInsideMarkup) {
    // Unescaped, "a</i>b" would close the surrounding italic early, and "&lt;i&gt;" would turn
    // into a tag's characters.
    const char* typed[] = {"<b>粗體</b><color=red>紅</color>", "&lt;i&gt; & &amp;", "<i>", "a</i>b", "<<b>>", "🎮✨"};
    for (const char* text : typed) {
        SCOPED_TRACE(text);
        // Exactly one italic run is expected: the outer tags are consumed and the typed text comes
        // back character for character.
        EXPECT_EQ(TextMarkup::Parse("<i>" + TextMarkup::Escape(text) + "</i>", true, false, false),
                  (std::vector<TextRun>{R(text, false, true)}));
    }
}

}  // namespace
}  // namespace Engine
