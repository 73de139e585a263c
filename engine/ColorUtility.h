#pragma once
// Reading and writing colours as HTML text, the way the tables and rich text give them.

#include <string>
#include <string_view>

#include "engine/Math.h"

namespace Engine {

// Converts between colours and their HTML text forms.
class ColorUtility {
public:
    // Reads "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or a colour name, ignoring case; on failure gives opaque black.
    static bool TryParseHtmlString(std::string_view text, Color& out);
    // The colour as "RRGGBBAA" in upper-case hex, each component rounded to the nearest byte.
    static std::string ToHtmlStringRGBA(Color color);
};

}  // namespace Engine
