#pragma once
// A line or block of text on a canvas; rich text markup (<i>, <b>, <color=#...>) when enabled, and what it does
// with text wider than its box.

#include <string>

#include "engine/EnumNames.h"
#include "engine/Graphic.h"

namespace Engine {

// Where text sits in its rectangle: rows upper, middle, lower; columns left, centre, right.
enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8
};
VEXALO_ENUM_NAMES(TextAnchor, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft,
                  LowerCenter, LowerRight)

// The face's style for the whole text.
enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };
VEXALO_ENUM_NAMES(FontStyle, Normal, Bold, Italic, BoldAndItalic)

// What a text does with what is wider than its box (a name the player typed, say).
enum class TextOverflow {
    // Lines wrap at the box's width (when wrap is on) and the block may run past the box.
    Wrap = 0,
    // Each line stays one line, cut with "…" where it would leave the box.
    Ellipsis = 1,
    // The largest size from fontSize down to minFontSize at which the text fits the box (wrapping when
    // wrap is on); still too big at minFontSize, it is cut as Ellipsis at that size.
    Shrink = 2,
    // One line showing its end, the start cut with "…": an input field's text, where the caret is.
    KeepEnd = 3
};
VEXALO_ENUM_NAMES(TextOverflow, Wrap, Ellipsis, Shrink, KeepEnd)

// A text widget.
class Text : public Graphic {
    VEXALO_COMPONENT(Text, Graphic)

public:
    const std::string& GetText() const { return m_text; }
    void SetText(std::string text) { m_text = std::move(text); }
    int GetFontSize() const { return m_fontSize; }
    void SetFontSize(int size) { m_fontSize = size; }
    TextAnchor GetAlignment() const { return m_alignment; }
    void SetAlignment(TextAnchor alignment) { m_alignment = alignment; }
    FontStyle GetFontStyle() const { return m_fontStyle; }
    void SetFontStyle(FontStyle style) { m_fontStyle = style; }
    bool GetRichText() const { return m_richText; }
    // Whether the markup is read (off: the text is shown exactly as written, as a player's own text is).
    void SetRichText(bool richText) { m_richText = richText; }
    // Whether long lines wrap at the rectangle's width.
    bool GetWrap() const { return m_wrap; }
    float GetLineSpacing() const { return m_lineSpacing; }
    TextOverflow GetOverflow() const { return m_overflow; }
    void SetOverflow(TextOverflow overflow) { m_overflow = overflow; }
    // The smallest size Shrink goes down to.
    int GetMinFontSize() const { return m_minFontSize; }
    void SetMinFontSize(int size) { m_minFontSize = size; }

    // The text without its markup: what a player reads.
    std::string GetPlainText() const;

private:
    std::string m_text;
    int m_fontSize = 40;
    TextAnchor m_alignment = TextAnchor::UpperLeft;
    FontStyle m_fontStyle = FontStyle::Normal;
    bool m_richText = true;
    bool m_wrap = true;
    float m_lineSpacing = 1.0f;
    TextOverflow m_overflow = TextOverflow::Wrap;
    int m_minFontSize = 10;
};

}  // namespace Engine
