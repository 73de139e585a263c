/*
 * Holds the checks that Parse makes before the library sees the text, and the wording of its
 * refusals. The depth check is one pass over the characters that builds nothing and does not
 * recurse, so deep nesting costs it no stack.
 */
#include "engine/JsonParser.h"

#include <utility>

#include <fmt/format.h>

namespace Engine {

void JsonParser::SetError(std::string* error, std::string reason) {
    if (error != nullptr) {
        *error = std::move(reason);
    }
}

std::string JsonParser::TooLargeReason(std::size_t size) {
    return fmt::format("{} bytes is more than the {} a file of the game can hold", size, MAX_BYTES);
}

bool JsonParser::DeeperThan(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            // The character after a backslash is skipped, so an escaped quote does not end the
            // string.
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        switch (c) {
            case '"': inString = true; break;
            case '[':
            case '{':
                // With a limit of 2, "[[1]]" passes and "[[[" stops at the third bracket.
                if (++depth > maxDepth) return true;
                break;
            case ']':
            case '}':
                // A stray closer leaves the count at 0, so it cannot offset later openers.
                if (depth > 0) --depth;
                break;
            default: break;
        }
    }
    return false;
}

std::string JsonParser::TooDeepReason(int maxDepth) { return fmt::format("nested deeper than {} levels", maxDepth); }

}  // namespace Engine
