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

std::string JsonParser::TooDeepReason(int maxDepth) { return fmt::format("nested deeper than {} levels", maxDepth); }

}  // namespace Engine
