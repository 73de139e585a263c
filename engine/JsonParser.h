#pragma once
// Parsing JSON text the game reads from its data folder or its content, where a hostile or damaged file must
// cost an error and never the process: a file too large to be one of ours, nesting deeper than any file of ours
// (the recursion of writing or comparing such a document would overflow the stack) and numbers beyond a
// double's range are refused like malformed text.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Engine {

// Depth- and size-limited JSON parsing; all static.
class JsonParser {
public:
    // Containers nested deeper than this are refused: a save nests four deep and a scene about twenty.
    static constexpr int MAX_DEPTH = 64;
    // Texts longer than this are refused unread: the largest file the game writes or ships is a few hundred
    // kilobytes.
    static constexpr std::size_t MAX_BYTES = std::size_t{16} * 1024 * 1024;

    // The document in `text` (nlohmann::json or nlohmann::ordered_json); nothing, with the reason in *error when
    // given, when the text is malformed, too large, nested deeper than `maxDepth` containers or holds a number
    // no double can hold. Never throws but for a lack of memory.
    template <class Json>
    static std::optional<Json> Parse(std::string_view text, std::string* error = nullptr, int maxDepth = MAX_DEPTH);

private:
    // Whether containers open more than `maxDepth` deep anywhere in the text, strings left out. Where the text
    // is valid the count is the parser's own; after a fault it may refuse as too deep what is malformed anyway.
    static bool DeeperThan(std::string_view text, int maxDepth);
    // Stores a failure reason when the caller asked for one.
    static void SetError(std::string* error, std::string reason);
    // Why a text was refused for its size or depth.
    static std::string TooLargeReason(std::size_t size);
    static std::string TooDeepReason(int maxDepth);
};

template <class Json>
std::optional<Json> JsonParser::Parse(std::string_view text, std::string* error, int maxDepth) {
    if (text.size() > MAX_BYTES) {
        SetError(error, TooLargeReason(text.size()));
        return std::nullopt;
    }
    // The depth is counted over the text before anything is parsed, so the document never grows deeper than the
    // limit and its destruction stays shallow too; a parser callback would check the same as each container
    // opens but makes parsing several times slower, and every boot parses every scene and prefab.
    if (DeeperThan(text, maxDepth)) {
        SetError(error, TooDeepReason(maxDepth));
        return std::nullopt;
    }
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& exception) {
        // Malformed text, and numbers beyond a double's range (an out-of-range error, not a parse error).
        SetError(error, exception.what());
    }
    return std::nullopt;
}

}  // namespace Engine
