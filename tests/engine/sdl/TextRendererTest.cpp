#include "engine/sdl/TextRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/ProcessState.h"
#include "engine/Settings.h"
#include "engine/sdl/FontLibrary.h"
#include "tests/engine/TemporaryFolder.h"

namespace Engine {
namespace {

using Testing::TemporaryFolder;

// A data folder of its own, so the stored font settings are the test's.
class FontTest : public ::testing::Test {
protected:
    void SetUp() override { Application::SetPersistentDataPath(m_folder.Path()); }
    void TearDown() override { ProcessState::TearDown(); }

    TemporaryFolder m_folder;
};

using FontLibraryTest = FontTest;

TEST_F(FontLibraryTest, OpensTheTraditionalChineseFaceAndItsBoldWeight) {
    FontLibrary fonts;
    ASSERT_TRUE(fonts.CoversLanguage()) << FontLibrary::MISSING_FONT_HELP;
    TTF_Font* regular = fonts.Get(40, false, false);
    ASSERT_NE(regular, nullptr);
    // The collection's first face is the Japanese one; the matched index must have been used.
    EXPECT_STREQ(TTF_FontFaceFamilyName(regular), "Noto Sans CJK TC");
    EXPECT_TRUE(TTF_GlyphIsProvided32(regular, U'體'));
    EXPECT_EQ(fonts.Get(40, false, false), regular);

    ASSERT_TRUE(fonts.HasBoldFace());
    TTF_Font* bold = fonts.Get(40, true, false);
    ASSERT_NE(bold, nullptr);
    EXPECT_STREQ(TTF_FontFaceFamilyName(bold), "Noto Sans CJK TC");
    EXPECT_STREQ(TTF_FontFaceStyleName(bold), "Bold");

    TTF_Font* italic = fonts.Get(40, false, true);
    TTF_Font* boldItalic = fonts.Get(40, true, true);
    ASSERT_NE(italic, nullptr);
    ASSERT_NE(boldItalic, nullptr);
    // (SDL_ttf reports a bold face as bold itself, so only the slant tells a handle's own style.)
    EXPECT_EQ(TTF_GetFontStyle(italic), TTF_STYLE_ITALIC);
    EXPECT_TRUE(TTF_GetFontStyle(boldItalic) & TTF_STYLE_ITALIC);
    EXPECT_STREQ(TTF_FontFaceStyleName(boldItalic), "Bold");
    // Asking for the slant never changed the upright handles.
    EXPECT_EQ(TTF_GetFontStyle(regular), TTF_STYLE_NORMAL);
    EXPECT_NE(fonts.Get(41, false, false), regular);
}

TEST_F(FontLibraryTest, StoredSettingNamesAnotherFace) {
    std::string notoFile;
    {
        FontLibrary fonts;
        ASSERT_TRUE(fonts.CoversLanguage()) << FontLibrary::MISSING_FONT_HELP;
        notoFile = fonts.FacePath();
    }
    // Face 0 of the same collection is a different family, so this shows both file and index are taken.
    Settings::SetString(FontLibrary::FILE_SETTING, notoFile);
    Settings::SetInt(FontLibrary::INDEX_SETTING, 0);
    FontLibrary fonts;
    ASSERT_NE(fonts.Get(30, false, false), nullptr);
    EXPECT_STREQ(TTF_FontFaceFamilyName(fonts.Get(30, false, false)), "Noto Sans CJK JP");
    EXPECT_EQ(fonts.FaceIndex(), 0);
    // Its bold is emboldened on a handle of its own.
    EXPECT_FALSE(fonts.HasBoldFace());
    EXPECT_EQ(TTF_GetFontStyle(fonts.Get(30, true, false)), TTF_STYLE_BOLD);
}

TEST_F(FontLibraryTest, UnopenableSettingFallsBackToTheSystemFace) {
    const std::string missing = (m_folder.Path() / "nope.ttf").string();
    Settings::SetString(FontLibrary::FILE_SETTING, missing);
    LogCapture capture;
    FontLibrary fonts;
    ASSERT_TRUE(fonts.Available());
    EXPECT_TRUE(capture.Contains(missing, LogLevel::Warning));
    EXPECT_STREQ(TTF_FontFaceFamilyName(fonts.Get(30, false, false)), "Noto Sans CJK TC");
}

TEST_F(FontLibraryTest, LanguageNoFontCoversFallsBackWithOneClearLine) {
    LogCapture capture;
    FontLibrary fonts("xx-zz");
    EXPECT_TRUE(fonts.Available());
    EXPECT_FALSE(fonts.CoversLanguage());
    EXPECT_NE(fonts.Get(30, false, false), nullptr);
    fonts.Get(31, true, true);
    EXPECT_EQ(capture.Count("xx-zz", LogLevel::Warning), 1u);
    EXPECT_EQ(capture.Count("fonts-noto-cjk", LogLevel::Warning), 1u);
}

TEST_F(FontLibraryTest, KeepsAFewHandlesOpenAndOpensOneItLetGoAgainAsItWas) {
    FontLibrary fonts;
    TTF_Font* first = fonts.Get(40, true, false);
    ASSERT_NE(first, nullptr);
    int width = 0, height = 0;
    ASSERT_EQ(TTF_SizeUTF8(first, "訂閱我的頻道", &width, &height), 0);
    const int lineSkip = TTF_FontLineSkip(first);

    // Every size a shrinking text tries, in both weights: never more than the bound open at once.
    const int last = 10 + static_cast<int>(FontLibrary::MAX_HANDLES) * 3;
    TTF_Font* newest = nullptr;
    for (int size = 10; size <= last; ++size) {
        newest = fonts.Get(size, size % 2 == 0, false);
        ASSERT_NE(newest, nullptr);
        EXPECT_LE(fonts.OpenCount(), FontLibrary::MAX_HANDLES);
    }
    EXPECT_EQ(fonts.OpenCount(), FontLibrary::MAX_HANDLES);
    // The most recent is still open; the first was let go and comes back with the same measures.
    EXPECT_EQ(fonts.Get(last, last % 2 == 0, false), newest);
    TTF_Font* again = fonts.Get(40, true, false);
    ASSERT_NE(again, nullptr);
    int widthAgain = 0, heightAgain = 0;
    ASSERT_EQ(TTF_SizeUTF8(again, "訂閱我的頻道", &widthAgain, &heightAgain), 0);
    EXPECT_EQ(widthAgain, width);
    EXPECT_EQ(heightAgain, height);
    EXPECT_EQ(TTF_FontLineSkip(again), lineSkip);
    EXPECT_STREQ(TTF_FontFaceStyleName(again), "Bold");
}

// The lines of a layout as text, in order.
std::vector<std::string> LineTexts(const TextLayout& layout) {
    std::vector<std::string> lines;
    float lineY = 0;
    for (const TextLayout::Piece& piece : layout.Pieces) {
        if (lines.empty() || std::abs(piece.Y - lineY) > layout.LineHeight / 2) {
            lines.emplace_back();
            lineY = piece.Y;
        }
        lines.back() += piece.Text;
    }
    return lines;
}

class TextRendererTest : public FontTest {
protected:
    void SetUp() override {
        FontTest::SetUp();
        m_fonts = std::make_unique<FontLibrary>();
        ASSERT_TRUE(m_fonts->CoversLanguage()) << FontLibrary::MISSING_FONT_HELP;
        m_text = std::make_unique<TextRenderer>(*m_fonts);
    }
    void TearDown() override {
        m_text.reset();
        m_fonts.reset();
        FontTest::TearDown();
    }

    static TextStyle Style(TextAnchor alignment = TextAnchor::UpperLeft) {
        TextStyle style;
        style.FontSize = 40;
        style.Alignment = alignment;
        return style;
    }
    // The width of a text on one line, in canvas units.
    float WidthOf(const std::string& text) {
        TextStyle style = Style();
        style.Wrap = false;
        return m_text->Layout(text, style, 10000, 1000).Width;
    }

    std::unique_ptr<FontLibrary> m_fonts;
    std::unique_ptr<TextRenderer> m_text;
};

TEST_F(TextRendererTest, ChineseWrapsBetweenCharactersKeepingClosingMarksOffALineStart) {
    const float glyph = WidthOf("一");
    ASSERT_GT(glyph, 0.0f);
    const TextStyle style = Style();
    // Four and a half characters wide: ten characters make lines of 4, 4 and 2.
    TextLayout layout = m_text->Layout("一二三四五六七八九十", style, glyph * 4.5f, 500);
    EXPECT_EQ(LineTexts(layout), (std::vector<std::string>{"一二三四", "五六七八", "九十"}));
    ASSERT_EQ(layout.LineWidths.size(), 3u);
    EXPECT_NEAR(layout.LineWidths[0], glyph * 4, 1.0f);
    EXPECT_LE(layout.Width, glyph * 4.5f);
    EXPECT_NEAR(layout.Height, layout.LineHeight * 3, 0.01f);

    // A comma that would open the second line takes the character before it along.
    layout = m_text->Layout("一二三四，五六", style, glyph * 4.5f, 500);
    EXPECT_EQ(LineTexts(layout), (std::vector<std::string>{"一二三", "四，五六"}));
    // And explicit newlines always break, an empty line included.
    layout = m_text->Layout("一\n\n二", style, 1000, 500);
    EXPECT_EQ(layout.LineWidths.size(), 3u);
    EXPECT_EQ(LineTexts(layout), (std::vector<std::string>{"一", "二"}));
    EXPECT_NEAR(layout.Pieces[1].Y - layout.Pieces[0].Y, layout.LineHeight * 2, 0.01f);
}

// Broke: a paragraph's last line could hold one character alone ("星。" under a full line).
TEST_F(TextRendererTest, AWrappedParagraphNeverEndsOnOneCharacterAlone) {
    const float glyph = WidthOf("一");
    ASSERT_GT(glyph, 0.0f);
    const TextStyle style = Style();
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    };
    for (const Case& c : std::vector<Case>{
             // One character left over goes down with the one before it.
             {"一二三四五", {"一二三", "四五"}},
             // With the closing mark that clings to it; each paragraph on its own.
             {"一二三四星。\n一二三四五", {"一二三", "四星。", "一二三", "四五"}},
             // Two characters on the last line, or a line that never wrapped, stay as they are.
             {"一二三四五六", {"一二三四", "五六"}},
             {"一", {"一"}},
             // The line before keeps two characters at least.
             {"一二三", {"一二", "三"}},
         }) {
        const float width = c.text == "一二三" ? glyph * 2.5f : glyph * 4.5f;
        EXPECT_EQ(LineTexts(m_text->Layout(c.text, style, width, 500)), c.lines) << c.text;
    }
}

TEST_F(TextRendererTest, LatinWrapsAtSpacesAndCutsAWordLongerThanTheLine) {
    const float box = (WidthOf("the quick") + WidthOf("the quick brown")) / 2;
    ASSERT_LE(WidthOf("brown fox"), box);
    TextLayout layout = m_text->Layout("the quick brown fox", Style(), box, 500);
    EXPECT_EQ(LineTexts(layout), (std::vector<std::string>{"the quick", "brown fox"}));
    // The space where the line wrapped is not part of either line's width.
    EXPECT_NEAR(layout.LineWidths[0], WidthOf("the quick"), 1.0f);

    const std::string word = "incomprehensibilities";
    layout = m_text->Layout("a " + word, Style(), WidthOf(word) / 2.5f, 500);
    const std::vector<std::string> lines = LineTexts(layout);
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0], "a");
    std::string joined;
    for (std::size_t i = 1; i < lines.size(); ++i) joined += lines[i];
    EXPECT_EQ(joined, word);
    for (float width : layout.LineWidths) EXPECT_LE(width, WidthOf(word) / 2.5f);

    // Without wrapping a line runs past the box.
    TextStyle noWrap = Style();
    noWrap.Wrap = false;
    layout = m_text->Layout("the quick brown fox", noWrap, box, 500);
    EXPECT_EQ(layout.LineWidths.size(), 1u);
    EXPECT_GT(layout.Width, box);
}

TEST_F(TextRendererTest, AlignmentPlacesLinesAndTheBlockInTheBox) {
    struct AlignCase {
        TextAnchor anchor;
        float column;  // 0 left, 0.5 centre, 1 right
        float row;
    };
    const AlignCase cases[] = {
        {TextAnchor::UpperLeft, 0, 0},     {TextAnchor::UpperCenter, 0.5f, 0},     {TextAnchor::UpperRight, 1, 0},
        {TextAnchor::MiddleLeft, 0, 0.5f}, {TextAnchor::MiddleCenter, 0.5f, 0.5f}, {TextAnchor::MiddleRight, 1, 0.5f},
        {TextAnchor::LowerLeft, 0, 1},     {TextAnchor::LowerCenter, 0.5f, 1},     {TextAnchor::LowerRight, 1, 1},
    };
    const float boxWidth = 600, boxHeight = 400;
    for (const AlignCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.anchor));
        TextStyle style = Style(c.anchor);
        style.LineSpacing = 1.5f;
        const TextLayout layout = m_text->Layout("中文字\n中", style, boxWidth, boxHeight);
        ASSERT_EQ(layout.Pieces.size(), 2u);
        EXPECT_NEAR(layout.Height, layout.LineHeight * 2, 0.01f);
        EXPECT_NEAR(layout.Pieces[0].X, (boxWidth - layout.LineWidths[0]) * c.column, 0.01f);
        EXPECT_NEAR(layout.Pieces[1].X, (boxWidth - layout.LineWidths[1]) * c.column, 0.01f);
        EXPECT_NEAR(layout.Pieces[0].Y, (boxHeight - layout.Height) * c.row, 0.01f);
        EXPECT_NEAR(layout.Pieces[1].Y - layout.Pieces[0].Y, layout.LineHeight, 0.01f);
    }
}

TEST_F(TextRendererTest, RichTextPiecesSitSideBySideInTheirStyles) {
    TextStyle style = Style();
    style.Color = Color(1, 1, 1, 0.5f);
    const TextLayout layout = m_text->Layout("<b>粗</b>體<color=#ff0000>紅</color>", style, 1000, 100);
    ASSERT_EQ(layout.Pieces.size(), 3u);
    EXPECT_TRUE(layout.Pieces[0].Bold);
    EXPECT_FALSE(layout.Pieces[1].Bold);
    EXPECT_EQ(layout.Pieces[2].Text, "紅");
    EXPECT_EQ(layout.Pieces[2].Color, Color(1, 0, 0, 0.5f));
    EXPECT_EQ(layout.Pieces[1].Color, style.Color);
    for (std::size_t i = 1; i < layout.Pieces.size(); ++i) {
        EXPECT_FLOAT_EQ(layout.Pieces[i].X, layout.Pieces[i - 1].X + layout.Pieces[i - 1].Width);
    }
    EXPECT_FLOAT_EQ(layout.LineWidths[0], layout.Pieces[2].X + layout.Pieces[2].Width);
}

TEST_F(TextRendererTest, LayoutAtADrawingScaleStaysInCanvasUnits) {
    const std::string text = "每日任務完成後可領取獎勵";
    const TextLayout one = m_text->Layout(text, Style(), 300, 500, 1.0f);
    const TextLayout half = m_text->Layout(text, Style(), 300, 500, 0.5f);
    EXPECT_EQ(LineTexts(one), LineTexts(half));
    EXPECT_NEAR(half.Width, one.Width, one.Width * 0.02f);
    EXPECT_NEAR(half.LineHeight, one.LineHeight, one.LineHeight * 0.05f);
}

// Emoji and symbols the Chinese face lacks were drawn from it anyway, as boxes.
TEST_F(TextRendererTest, CharactersTheMainFaceLacksComeFromAFaceThatHasThem) {
    const TextLayout layout = m_text->Layout("頻道🎮✨ok\U0010FFFD", Style(), 2000, 500);
    std::vector<std::string> texts;
    for (const TextLayout::Piece& piece : layout.Pieces) texts.push_back(piece.Text);
    ASSERT_EQ(texts, (std::vector<std::string>{"頻道", "🎮✨", "ok\U0010FFFD"}));
    EXPECT_EQ(layout.Pieces[0].Face, FontLibrary::MAIN_FACE);
    const int emoji = layout.Pieces[1].Face;
    ASSERT_NE(emoji, FontLibrary::MAIN_FACE);
    EXPECT_TRUE(m_fonts->IsColour(emoji)) << m_fonts->FacePath(emoji) << ": Debian's fonts-noto-color-emoji";
    EXPECT_TRUE(TTF_GlyphIsProvided32(m_fonts->Get(emoji, 40, false, false), U'🎮'));
    // A character no face has stays with the main face (and its box).
    EXPECT_EQ(layout.Pieces[2].Face, FontLibrary::MAIN_FACE);
    // The emoji's bitmap is brought to the text's size: about a character wide, on the line's baseline.
    const float glyph = WidthOf("一");
    EXPECT_NEAR(layout.Pieces[1].Width, glyph * 2.5f, glyph * 0.6f);
    EXPECT_LT(layout.Pieces[1].Height, layout.LineHeight * 1.2f);
    EXPECT_FLOAT_EQ(layout.Pieces[2].X, layout.Pieces[1].X + layout.Pieces[1].Width);
}

// The ways a text keeps a long line (a channel name) in its box; none cuts an emoji in half.
TEST_F(TextRendererTest, OverflowCutsOrShrinksALineToItsBox) {
    const std::string name = "小雪的超級無敵遊戲實況頻道👍🏽";
    const float glyph = WidthOf("一");
    const float box = glyph * 8.5f;
    TextStyle style = Style(TextAnchor::MiddleLeft);

    style.Overflow = TextOverflow::Ellipsis;
    TextLayout layout = m_text->Layout(name, style, box, 100);
    EXPECT_EQ(LineTexts(layout), (std::vector<std::string>{"小雪的超級無敵…"}));
    EXPECT_LE(layout.Width, box);

    style.Overflow = TextOverflow::KeepEnd;
    layout = m_text->Layout(name, style, box, 100);
    EXPECT_EQ(LineTexts(layout), (std::vector<std::string>{"…遊戲實況頻道👍🏽"}))
        << "the end stays, its tone too";
    EXPECT_LE(layout.Width, box);
    EXPECT_NEAR(layout.Pieces[0].X, 0.0f, 0.01f);

    // Shrink: the largest size at which the whole name fits on its one line (here about half the size).
    style.Overflow = TextOverflow::Shrink;
    style.Wrap = false;
    style.MinFontSize = 12;
    layout = m_text->Layout(name, style, box, 100);
    EXPECT_EQ(LineTexts(layout), (std::vector<std::string>{name}));
    EXPECT_LE(layout.Width, box);
    EXPECT_LT(layout.FontSize, 40.0f * 9.0f / 14.0f);
    EXPECT_GT(layout.FontSize, 40.0f * 7.0f / 14.0f);
    const TextLayout bigger = m_text->Layout(
        name,
        [&] {
            TextStyle next = style;
            next.Overflow = TextOverflow::Wrap;
            next.FontSize = static_cast<int>(layout.FontSize) + 1;
            next.Wrap = false;
            return next;
        }(),
        box, 100);
    EXPECT_GT(bigger.Width, box) << "one size up would not fit";
    // Short text keeps its size; too long even at the smallest size, it is cut there.
    EXPECT_FLOAT_EQ(m_text->Layout("短", style, box, 100).FontSize, 40.0f);
    style.MinFontSize = 30;
    layout = m_text->Layout(name, style, box, 100);
    EXPECT_FLOAT_EQ(layout.FontSize, 30.0f);
    ASSERT_EQ(LineTexts(layout).size(), 1u);
    EXPECT_TRUE(LineTexts(layout)[0].ends_with("…"));
    EXPECT_LE(layout.Width, box);
    // With wrapping on, the block that fits may take two lines of the box's height.
    style.Wrap = true;
    layout = m_text->Layout(name, style, box, 100);
    EXPECT_EQ(LineTexts(layout).size(), 2u);
    EXPECT_LE(layout.Height, 100.0f);
    EXPECT_GT(layout.FontSize, 30.0f);

    // Today's behaviour stays the default: the line wraps.
    EXPECT_EQ(LineTexts(m_text->Layout(name, Style(), box, 500)).size(), 2u);
}

// A drawing scale that is not 1 gives the same cut, so the window and the headless picture agree.
TEST_F(TextRendererTest, OverflowIsTheSameAtEveryDrawingScale) {
    TextStyle style = Style();
    style.Overflow = TextOverflow::Ellipsis;
    const std::string text = "每日任務完成後可領取獎勵";
    const float box = WidthOf("每日任務完成");
    EXPECT_EQ(LineTexts(m_text->Layout(text, style, box, 100, 1.0f)),
              LineTexts(m_text->Layout(text, style, box, 100, 0.5f)));
}

// A software renderer drawing onto an opaque black surface.
class DrawTest : public TextRendererTest {
protected:
    void SetUp() override {
        TextRendererTest::SetUp();
        m_surface = SDL_CreateRGBSurfaceWithFormat(0, WIDTH, HEIGHT, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(m_surface, nullptr);
        m_renderer = SDL_CreateSoftwareRenderer(m_surface);
        ASSERT_NE(m_renderer, nullptr) << SDL_GetError();
        SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
        SDL_RenderClear(m_renderer);
    }
    void TearDown() override {
        if (m_text) m_text->Clear(m_renderer);
        if (m_renderer != nullptr) SDL_DestroyRenderer(m_renderer);
        if (m_surface != nullptr) SDL_FreeSurface(m_surface);
        TextRendererTest::TearDown();
    }

    SDL_Color Pixel(int x, int y) const {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(m_surface->pixels) + y * m_surface->pitch);
        SDL_Color colour{};
        SDL_GetRGBA(row[x], m_surface->format, &colour.r, &colour.g, &colour.b, &colour.a);
        return colour;
    }
    // How many pixels inside / outside the rectangle satisfy the test.
    template <class Test>
    std::pair<int, int> CountPixels(const SDL_Rect& rect, Test test) const {
        std::pair<int, int> counts{0, 0};
        for (int y = 0; y < HEIGHT; ++y) {
            for (int x = 0; x < WIDTH; ++x) {
                if (!test(Pixel(x, y))) continue;
                const bool inside = x >= rect.x && x < rect.x + rect.w && y >= rect.y && y < rect.y + rect.h;
                (inside ? counts.first : counts.second)++;
            }
        }
        return counts;
    }

    static constexpr int WIDTH = 400;
    static constexpr int HEIGHT = 240;
    SDL_Surface* m_surface = nullptr;
    SDL_Renderer* m_renderer = nullptr;
};

TEST_F(DrawTest, PaintsColouredTextInsideTheBoxOnly) {
    TextStyle style = Style(TextAnchor::MiddleCenter);
    style.Color = Color(1, 1, 1, 1);
    // Half the canvas scale: 20-pixel text in a box of 150 x 50 pixels at (100, 60), tinted red.
    const SDL_FRect box{100, 60, 150, 50};
    m_text->Draw(m_renderer, "紅色文字", style, box, 0.5f, Color(1, 0, 0, 1));
    const auto red = [](SDL_Color c) { return c.r > 128 && c.g < 40 && c.b < 40; };
    const auto lit = [](SDL_Color c) { return c.r > 0 || c.g > 0 || c.b > 0; };
    const SDL_Rect inside{100, 60, 150, 50};
    EXPECT_GT(CountPixels(inside, red).first, 50);
    EXPECT_EQ(CountPixels(inside, lit).second, 0);

    // A tag's colour wins over the widget's; the widget's colour applies to the rest.
    style.Color = Color(0, 0, 1, 1);
    const SDL_FRect lower{100, 150, 150, 50};
    m_text->Draw(m_renderer, "藍<color=#00ff00>綠</color>", style, lower, 0.5f);
    const SDL_Rect lowerRect{100, 150, 150, 50};
    const auto green = [](SDL_Color c) { return c.g > 128 && c.r < 40 && c.b < 40; };
    const auto blue = [](SDL_Color c) { return c.b > 128 && c.r < 40 && c.g < 40; };
    EXPECT_GT(CountPixels(lowerRect, green).first, 20);
    EXPECT_GT(CountPixels(lowerRect, blue).first, 20);

    // Stretched pixels fill the stretched box.
    SDL_RenderClear(m_renderer);
    style.Color = Color::White();
    m_text->Draw(m_renderer, "紅", style, box, 0.4f, Color(1, 0, 0, 1), 2.0f);
    EXPECT_GT(CountPixels(inside, red).first, 200);
    EXPECT_EQ(CountPixels(inside, lit).second, 0);

    // Fully transparent text leaves the surface alone.
    SDL_RenderClear(m_renderer);
    m_text->Draw(m_renderer, "紅色文字", style, box, 0.5f, Color(1, 1, 1, 0));
    EXPECT_EQ(CountPixels(inside, lit).first, 0);
}

TEST_F(DrawTest, RasterisesOnlyWhatChanged) {
    TextStyle style = Style();
    const SDL_FRect box{10, 10, 300, 100};
    m_text->Draw(m_renderer, "<i>1,234</i> 金幣", style, box, 0.5f);
    m_text->Draw(m_renderer, "<i>1,234</i> 金幣", style, box, 0.5f);
    EXPECT_EQ(m_text->RasterCount(), 1u);

    // Moving the box, fading or tinting the same text reuses its pixels.
    m_text->Draw(m_renderer, "<i>1,234</i> 金幣", style, SDL_FRect{50, 80, 300, 100}, 0.5f, Color(1, 0, 0, 0.5f));
    style.Color = Color(0.2f, 0.4f, 0.6f, 0.3f);
    m_text->Draw(m_renderer, "<i>1,234</i> 金幣", style, box, 0.5f);
    EXPECT_EQ(m_text->RasterCount(), 1u);

    m_text->Draw(m_renderer, "<i>1,235</i> 金幣", style, box, 0.5f);
    EXPECT_EQ(m_text->RasterCount(), 2u);
    m_text->Draw(m_renderer, "<i>1,235</i> 金幣", style, SDL_FRect{10, 10, 200, 100}, 0.5f);
    EXPECT_EQ(m_text->RasterCount(), 3u);
    m_text->Draw(m_renderer, "<i>1,235</i> 金幣", style, box, 0.6f);
    EXPECT_EQ(m_text->RasterCount(), 4u);
    style.FontStyle = FontStyle::Bold;
    m_text->Draw(m_renderer, "<i>1,235</i> 金幣", style, box, 0.6f);
    EXPECT_EQ(m_text->RasterCount(), 5u);
    // A stretched box (a widget's scale in an animation) reuses the pixels set for the unstretched one.
    for (float stretch : {0.5f, 0.8f, 1.25f}) {
        const SDL_FRect stretched{box.x, box.y, box.w * stretch, box.h * stretch};
        m_text->Draw(m_renderer, "<i>1,235</i> 金幣", style, stretched, 0.6f, Color::White(), stretch);
    }
    EXPECT_EQ(m_text->RasterCount(), 5u);
    // Tag colours are part of the pixels, so there the widget's colour counts.
    m_text->Draw(m_renderer, "<color=red>!</color>?", style, box, 0.6f);
    style.Color = Color(1, 1, 1, 0.3f);
    m_text->Draw(m_renderer, "<color=red>!</color>?", style, box, 0.6f);
    EXPECT_EQ(m_text->RasterCount(), 7u);
}

// 🎮 and ✨ were drawn as the same box as a code point no font has.
TEST_F(DrawTest, EmojiAreDrawnInTheirOwnColoursNotAsBoxes) {
    TextStyle style = Style(TextAnchor::MiddleCenter);
    // The widget's colour is a dark purple: emoji keep their own colours, only the glyphs take it.
    style.Color = Color(0.29f, 0.23f, 0.42f, 1.0f);
    const auto picture = [&](const std::string& text) {
        SDL_RenderClear(m_renderer);
        m_text->Draw(m_renderer, text, style, SDL_FRect{0, 0, WIDTH, HEIGHT}, 1.0f);
        std::vector<Uint32> pixels;
        for (int y = 0; y < HEIGHT; ++y) {
            for (int x = 0; x < WIDTH; ++x) {
                const SDL_Color c = Pixel(x, y);
                pixels.push_back(static_cast<Uint32>(c.r) << 16 | static_cast<Uint32>(c.g) << 8 | c.b);
            }
        }
        return pixels;
    };
    const std::vector<Uint32> box = picture("\U0010FFFD");
    const auto lit = [](Uint32 p) { return p != 0; };
    ASSERT_GT(std::count_if(box.begin(), box.end(), lit), 0) << "the missing glyph's box is drawn";
    for (const char* emoji : {"🎮", "✨"}) {
        SCOPED_TRACE(emoji);
        const std::vector<Uint32> drawn = picture(emoji);
        EXPECT_NE(drawn, box);
        // Bright, saturated pixels: the emoji's yellow or grey-blue, far from the text's purple.
        const auto own = [](Uint32 p) {
            const int r = static_cast<int>(p >> 16), g = static_cast<int>((p >> 8) & 0xFF),
                      b = static_cast<int>(p & 0xFF);
            return std::max({r, g, b}) > 150 && (g > r + 20 || r > b + 40 || g > 120);
        };
        EXPECT_GT(std::count_if(drawn.begin(), drawn.end(), own), 100);
    }
    // Next to Chinese text, both show: the glyphs in the widget's colour, the emoji in its own.
    const std::vector<Uint32> mixed = picture("頻道✨");
    const auto purple = [](Uint32 p) {
        const int r = static_cast<int>(p >> 16), g = static_cast<int>((p >> 8) & 0xFF), b = static_cast<int>(p & 0xFF);
        return b > 80 && b > g + 30 && r > g;
    };
    const auto yellow = [](Uint32 p) {
        const int r = static_cast<int>(p >> 16), g = static_cast<int>((p >> 8) & 0xFF), b = static_cast<int>(p & 0xFF);
        return r > 180 && g > 140 && b < 100;
    };
    EXPECT_GT(std::count_if(mixed.begin(), mixed.end(), purple), 100);
    EXPECT_GT(std::count_if(mixed.begin(), mixed.end(), yellow), 100);
    EXPECT_EQ(m_text->RasterCount(), 4u);
    picture("頻道✨");
    EXPECT_EQ(m_text->RasterCount(), 4u) << "and it is kept like any text";
}

TEST_F(DrawTest, TextDrawnAgainAfterItsFontsWereLetGoIsTheSamePicture) {
    TextStyle style = Style(TextAnchor::MiddleCenter);
    const SDL_FRect box{20, 20, 360, 200};
    const auto picture = [&](const std::string& text) {
        SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
        SDL_RenderClear(m_renderer);
        m_text->Draw(m_renderer, text, style, box, 0.5f);
        const auto* pixels = static_cast<const Uint8*>(m_surface->pixels);
        return std::vector<Uint8>(pixels, pixels + m_surface->pitch * m_surface->h);
    };
    const std::string text = "<b>每日</b>任務<i>完成</i>🎮";
    const std::vector<Uint8> first = picture(text);
    ASSERT_NE(first, picture(""));

    for (int size = 60; size < 60 + static_cast<int>(FontLibrary::MAX_HANDLES) * 2; ++size) {
        m_fonts->Get(size, false, false);
    }
    m_text->Clear();
    const std::size_t rasterised = m_text->RasterCount();
    EXPECT_EQ(picture(text), first);
    EXPECT_EQ(m_text->RasterCount(), rasterised + 1);
}

TEST_F(DrawTest, KeepsAtMostTheCapAndFreesWhatItDrops) {
    const TextStyle style = Style();
    const SDL_FRect box{0, 0, 200, 60};
    for (std::size_t i = 0; i < TextRenderer::MAX_ENTRIES + 20; ++i) {
        m_text->Draw(m_renderer, std::to_string(i), style, box, 0.25f);
    }
    EXPECT_EQ(m_text->CachedCount(), TextRenderer::MAX_ENTRIES);
    const std::size_t before = m_text->RasterCount();
    // The newest is still kept; the oldest was dropped and is drawn again.
    m_text->Draw(m_renderer, std::to_string(TextRenderer::MAX_ENTRIES + 19), style, box, 0.25f);
    EXPECT_EQ(m_text->RasterCount(), before);
    m_text->Draw(m_renderer, "0", style, box, 0.25f);
    EXPECT_EQ(m_text->RasterCount(), before + 1);
    m_text->Clear();
    EXPECT_EQ(m_text->CachedCount(), 0u);
}

}  // namespace
}  // namespace Engine
