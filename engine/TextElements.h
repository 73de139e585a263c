#pragma once
// How a UTF-8 text splits into the characters a reader counts: a letter with its accents, an emoji with its
// variation selector, skin tone or joined parts, a flag's two letters.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// Reading UTF-8 by code points and by the characters they make up; all static.
class TextElements {
public:
    // The code point at `at` and its length in bytes; a malformed byte stands for itself, one byte long.
    static char32_t Decode(std::string_view text, std::size_t at, std::size_t& length);
    // Whether `code` belongs to the character before it rather than starting one: combining marks,
    // variation selectors, joiners, skin tones, tags, whatever follows a zero-width joiner, and the second
    // letter of a flag. `previous` is the code point before it, `pairedFlag` whether that one was itself the
    // second letter of a flag.
    static bool Extends(char32_t previous, char32_t code, bool pairedFlag);
    // Whether the character asks to be drawn as a colour emoji (a variation selector 16 or a keycap mark).
    static bool AsksForEmoji(char32_t code);
    // The byte offsets at which the text's characters start, in order (empty for the empty text).
    static std::vector<std::size_t> Starts(std::string_view text);
    // How many characters the text has.
    static std::size_t Count(std::string_view text);
    // The text cut after `limit` characters, never inside one; the whole text when `limit` is 0 or less.
    static std::string CutTo(std::string_view text, int limit);
    // The text without its last character, as a backspace takes it (an emoji with its selector goes whole).
    static std::string WithoutLast(std::string_view text);
};

}  // namespace Engine
