#pragma once
// Writes JSON documents in the form the game's files hold, which nlohmann's dump does not produce.
//
// The form: compact (no spaces, no line breaks); object members in document order; strings in double quotes
// with `"` and `\` escaped by a backslash, backspace, tab, line feed, form feed and carriage return as \b \t
// \n \f \r, and every other character below 0x20 or above 0x7E, and '<', as \u with four upper-case hex
// digits of its UTF-16 code units (a character outside the BMP becomes a surrogate pair), so a file is plain
// ASCII whatever language its texts are in. Strings are taken as UTF-8; a byte that is not part of a valid
// sequence becomes \uFFFD (one for each maximal invalid subpart, as Unicode recommends).
//
// Numbers: integers as plain integers; floating numbers in the shortest digits that read back to the same
// double, in plain decimal notation from 1e-6 up to 1e21 and in exponent notation outside it, and always
// with a fraction or an exponent ("2.0", not "2") so that a floating value stays floating when read back.
// Infinities and NaN have no JSON form and make the write fail.
//
// Depth: the top-level object or array is at depth 1 and each object or array inside another is one deeper;
// plain values add nothing. Depth MAX_DEPTH is written, anything deeper is refused and nothing is written.

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace OstrelGameCore::Static {

// Turns a JSON document into the game's written form; all static.
class JsonWriter {
public:
    // Deepest nesting of objects and arrays that is written (the top-level container counts as 1).
    static constexpr int MAX_DEPTH = 25;

    // The written form of the document, or nothing when it cannot be written (too deep, a non-finite number,
    // a binary or discarded value); the reason, naming where in the document it is, then goes to *error.
    static std::optional<std::string> Write(const nlohmann::ordered_json& document, std::string* error = nullptr);

    // Appends a UTF-8 string as a quoted, escaped JSON string.
    static void AppendString(std::string& out, std::string_view utf8);

    // Appends a finite floating number in the written form.
    static void AppendFloat(std::string& out, double value);

private:
    // Appends one value at the given depth; on failure fills the reason and the path below this value.
    static bool AppendValue(std::string& out, const nlohmann::ordered_json& value, int depth, std::string& reason,
                            std::string& path);
};

}  // namespace OstrelGameCore::Static
