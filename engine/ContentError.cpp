/*
 * Turns content faults into report text, joined by newlines.
 */
#include "engine/ContentError.h"

namespace Engine {

std::string ContentError::ToString() const {
    std::string text = File;
    if (!ObjectPath.empty()) text += ": " + ObjectPath;
    return text + ": " + Message;
}

std::string FormatContentErrors(const std::vector<ContentError>& errors) {
    std::string text;
    for (const auto& e : errors) {
        // ToString gives at least ": ", so the text is empty only before the first fault.
        if (!text.empty()) text += '\n';
        text += e.ToString();
    }
    return text;
}

}  // namespace Engine
