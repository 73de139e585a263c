#pragma once
// Squeezing a text small and getting it back: raw deflate streams (zlib), for codes a player copies by hand.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// All static.
class Deflate {
public:
    // The bytes squeezed at the best compression, as a raw deflate stream (no header of its own).
    static std::string Compress(std::string_view bytes);
    // The bytes of a raw deflate stream, when it is whole and comes to at most `maxBytes`; nothing for a damaged
    // or cut stream, one with bytes after its end, or one that would come to more.
    static std::optional<std::string> Expand(std::string_view stream, std::size_t maxBytes);
};

}  // namespace Engine
