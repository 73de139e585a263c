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
    // Thrown from the parser's callback to stop at the first container too deep.
    struct TooDeep {};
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
    // The parser itself keeps its nesting on the heap; the depth is checked as each container opens, so the
    // document never grows deeper than the limit and its destruction stays shallow too.
    const auto limitDepth = [maxDepth](int depth, nlohmann::json::parse_event_t event, Json&) {
        if ((event == nlohmann::json::parse_event_t::object_start ||
             event == nlohmann::json::parse_event_t::array_start) &&
            depth >= maxDepth) {
            throw TooDeep{};
        }
        return true;
    };
    try {
        return Json::parse(text.begin(), text.end(), limitDepth);
    } catch (const TooDeep&) {
        SetError(error, TooDeepReason(maxDepth));
    } catch (const nlohmann::json::exception& exception) {
        // Malformed text, and numbers beyond a double's range (an out-of-range error, not a parse error).
        SetError(error, exception.what());
    }
    return std::nullopt;
}

}  // namespace Engine
