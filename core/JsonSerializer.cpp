#include "core/JsonSerializer.h"

namespace OstrelGameCore::Static {

std::optional<nlohmann::ordered_json> JsonSerializer::Parse(std::string_view text, std::string* error) {
    try {
        return nlohmann::ordered_json::parse(text.begin(), text.end());
    } catch (const nlohmann::ordered_json::parse_error& exception) {
        SetError(error, exception.what());
        return std::nullopt;
    }
}

void JsonSerializer::SetError(std::string* error, const std::string& reason) {
    if (error != nullptr) {
        *error = reason;
    }
}

}  // namespace OstrelGameCore::Static
