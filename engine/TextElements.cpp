/*
 * Walks UTF-8 one code point at a time and groups the code points into the characters a reader
 * counts. Starts does the walk, passing what Decode reads to Extends; counting and cutting use the
 * byte offsets it returns, so a cut falls between characters. Nothing is kept between calls.
 */
#include "engine/TextElements.h"

namespace Engine {

namespace {

bool IsRegionalIndicator(char32_t c) { return c >= 0x1F1E6 && c <= 0x1F1FF; }

}  // namespace

// `at` must lie inside the text, because the lead byte is read before any check.
char32_t TextElements::Decode(std::string_view text, std::size_t at, std::size_t& length) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    // The lead's high bits give the length: 0xE2 >> 4 is 0xE, so three bytes. A stray continuation
    // byte such as 0x82 matches no case and gives 0.
    const std::size_t count = lead < 0x80           ? 1
                              : (lead >> 5) == 0x6  ? 2
                              : (lead >> 4) == 0xE  ? 3
                              : (lead >> 3) == 0x1E ? 4
                                                    : 0;
    if (count == 0 || at + count > text.size()) {
        length = 1;
        return lead;
    }
    // The shift masks off the length bits: for E2 82 AC, 0x7F >> 3 keeps 2, and the loop then
    // makes 0x82 and 0x20AC.
    char32_t code = count == 1 ? lead : lead & (0x7F >> count);
    for (std::size_t i = 1; i < count; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) {
            length = 1;
            return lead;
        }
        code = (code << 6) | (byte(at + i) & 0x3F);
    }
    length = count;
    return code;
}

bool TextElements::Extends(char32_t previous, char32_t c, bool pairedFlag) {
    if (previous == 0) return false;
    // Combining marks (accents, the keycap's frame), variation selectors, joiners, skin tones and tags.
    if ((c >= 0x0300 && c <= 0x036F) || (c >= 0x1AB0 && c <= 0x1AFF) || (c >= 0x1DC0 && c <= 0x1DFF) ||
        (c >= 0x20D0 && c <= 0x20FF) || (c >= 0xFE20 && c <= 0xFE2F) || (c >= 0xFE00 && c <= 0xFE0F) ||
        (c >= 0xE0100 && c <= 0xE01EF) || c == 0x200C || c == 0x200D || (c >= 0x1F3FB && c <= 0x1F3FF) ||
        (c >= 0xE0020 && c <= 0xE007F)) {
        return true;
    }
    // The parts of a joined emoji (family, profession) make one character.
    if (previous == 0x200D) return true;
    // Four flag letters in a row make two flags: the second joins the first, the third finds
    // pairedFlag set and starts anew, the fourth joins it.
    return IsRegionalIndicator(previous) && IsRegionalIndicator(c) && !pairedFlag;
}

bool TextElements::AsksForEmoji(char32_t code) { return code == 0xFE0F || code == 0x20E3; }

std::vector<std::size_t> TextElements::Starts(std::string_view text) {
    std::vector<std::size_t> starts;
    char32_t previous = 0;
    bool pairedFlag = false;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t length = 1;
        const char32_t code = Decode(text, at, length);
        const bool extends = Extends(previous, code, pairedFlag);
        if (!extends) starts.push_back(at);
        // Must be worked out before `previous` is overwritten.
        pairedFlag = extends && IsRegionalIndicator(code) && IsRegionalIndicator(previous);
        previous = code;
        at += length;
    }
    return starts;
}

std::size_t TextElements::Count(std::string_view text) { return Starts(text).size(); }

std::string TextElements::WithoutLast(std::string_view text) {
    const std::vector<std::size_t> starts = Starts(text);
    return std::string(starts.empty() ? std::string_view() : text.substr(0, starts.back()));
}

std::string TextElements::CutTo(std::string_view text, int limit) {
    if (limit <= 0) return std::string(text);
    const std::vector<std::size_t> starts = Starts(text);
    if (starts.size() <= static_cast<std::size_t>(limit)) return std::string(text);
    // The entry at `limit` is the first character dropped: with starts 0, 1, 4 and limit 2, four
    // bytes stay.
    return std::string(text.substr(0, starts[static_cast<std::size_t>(limit)]));
}

}  // namespace Engine
