#include "engine/Text.h"

#include "engine/TextMarkup.h"
#include "engine/TypeBuilder.h"

namespace Engine {

VEXALO_DEFINE_COMPONENT(Text, type.Field("text", &Text::m_text); type.Field("fontSize", &Text::m_fontSize);
                        type.Field("alignment", &Text::m_alignment); type.Field("fontStyle", &Text::m_fontStyle);
                        type.Field("richText", &Text::m_richText); type.Field("wrap", &Text::m_wrap);
                        type.Field("lineSpacing", &Text::m_lineSpacing); type.Field("overflow", &Text::m_overflow);
                        type.Field("minFontSize", &Text::m_minFontSize))

std::string Text::GetPlainText() const {
    // The same reading of the markup as the drawing uses, so what a dump shows is what the player reads.
    std::string plain;
    for (const auto& run : TextMarkup::Parse(m_text, m_richText, false, false)) plain += run.Text;
    return plain;
}

}  // namespace Engine
