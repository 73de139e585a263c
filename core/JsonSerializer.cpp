/*
 * Holds the non-template parts of the record serializer: parsing within a depth limit, and
 * reporting unknown keys and failure reasons.
 */
#include "core/JsonSerializer.h"

#include <fmt/format.h>

#include "engine/JsonParser.h"
#include "engine/Log.h"

namespace OstrelGameCore::Static {

std::optional<nlohmann::ordered_json> JsonSerializer::Parse(std::string_view text, std::string* error) {
    return Engine::JsonParser::Parse<nlohmann::ordered_json>(text, error, MAX_DEPTH);
}

void JsonSerializer::LogUnknownKeys(const std::string& source, const std::vector<std::string>& keys) {
    for (const std::string& key : keys) {
        Engine::Log::Error(fmt::format("{0}: unknown key \"{1}\" (misspelt, or no longer read)", source, key));
    }
}

void JsonSerializer::SetError(std::string* error, const std::string& reason) {
    // Callers may pass null when they need only the success or failure, and the reason is then
    // dropped.
    if (error != nullptr) {
        *error = reason;
    }
}

}  // namespace OstrelGameCore::Static
