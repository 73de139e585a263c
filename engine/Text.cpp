#include "engine/Text.h"

#include "engine/TypeBuilder.h"

namespace Engine {

VEXALO_DEFINE_COMPONENT(Text,
    type.Field("text", &Text::m_text);
    type.Field("fontSize", &Text::m_fontSize);
    type.Field("alignment", &Text::m_alignment);
    type.Field("fontStyle", &Text::m_fontStyle);
    type.Field("richText", &Text::m_richText);
    type.Field("wrap", &Text::m_wrap);
    type.Field("lineSpacing", &Text::m_lineSpacing))

std::string Text::GetPlainText() const {
    if (!m_richText) return m_text;
    // Only the tags the game writes are markup; anything else between angle brackets is text.
    std::string plain;
    for (std::size_t i = 0; i < m_text.size();) {
        if (m_text[i] == '<') {
            std::size_t close = m_text.find('>', i);
            if (close != std::string::npos) {
                std::string tag = m_text.substr(i + 1, close - i - 1);
                if (tag == "i" || tag == "/i" || tag == "b" || tag == "/b" || tag == "/color" ||
                    tag.rfind("color=", 0) == 0 || tag.rfind("size=", 0) == 0 || tag == "/size") {
                    i = close + 1;
                    continue;
                }
            }
        }
        plain += m_text[i++];
    }
    return plain;
}

}  // namespace Engine
