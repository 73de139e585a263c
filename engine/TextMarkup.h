#pragma once
// Splitting a text widget's string into runs of one style: the rich text tags <b>, <i> and <color=...>, and the
// entities that write a literal '<' or '&' in rich text.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace Engine {

// A stretch of text drawn in one style; newlines stay inside it.
struct TextRun {
    std::string Text;
    bool Bold = false;
    bool Italic = false;
    // The colour a <color> tag gives it; none means the widget's own colour.
    std::optional<Engine::Color> Color;

    bool operator==(const TextRun&) const = default;
};

// Reads rich text markup. A tag counts only when it is one of <b>, <i>, <color=#RRGGBB[AA]> (any form
// ColorUtility reads, names too) and their closers, and has its partner: an opening tag that is never closed,
// a closer with nothing open, or anything else between angle brackets, is shown as written. A closer ends the
// most recent open tag of its kind, so tags may nest. Outside tags, "&lt;", "&gt;" and "&amp;" stand for
// '<', '>' and '&' (any other '&' is shown as written), so text put into markup through Escape is read back
// exactly as it was.
class TextMarkup {
public:
    // The text written so that rich text shows it as it is, for putting what a player typed into a
    // markup message: '&' and '<' become "&amp;" and "&lt;".
    static std::string Escape(std::string_view text);

    // The runs of the text in order, adjacent runs of the same style merged and empty ones left out; with
    // `richText` false the whole text is one literal run. `baseBold` and `baseItalic` come from the widget's
    // font style and are added to what the tags say.
    static std::vector<TextRun> Parse(std::string_view text, bool richText, bool baseBold, bool baseItalic);
};

}  // namespace Engine
