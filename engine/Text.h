#pragma once
// A line or block of text on a canvas; rich text markup (<i>, <b>, <color=#...>) when enabled.

#include <string>

#include "engine/EnumNames.h"
#include "engine/Graphic.h"

namespace Engine {

// Where text sits in its rectangle: rows upper, middle, lower; columns left, centre, right.
enum class TextAnchor {
    UpperLeft = 0, UpperCenter = 1, UpperRight = 2,
    MiddleLeft = 3, MiddleCenter = 4, MiddleRight = 5,
    LowerLeft = 6, LowerCenter = 7, LowerRight = 8
};
VEXALO_ENUM_NAMES(TextAnchor, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft,
                  LowerCenter, LowerRight)

// The face's style for the whole text.
enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };
VEXALO_ENUM_NAMES(FontStyle, Normal, Bold, Italic, BoldAndItalic)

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
    // Whether long lines wrap at the rectangle's width.
    bool GetWrap() const { return m_wrap; }
    float GetLineSpacing() const { return m_lineSpacing; }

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
};

}  // namespace Engine
