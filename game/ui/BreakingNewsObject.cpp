/*
 * Passes a headline, story and tint to the board's widgets, skipping a widget that is not set.
 * Boards are pooled, so a caller sets all three on each use to replace what the last news left.
 */
#include "game/ui/BreakingNewsObject.h"

#include "engine/TypeBuilder.h"

namespace Vexalo::UI {

VEXALO_DEFINE_COMPONENT(BreakingNewsObject, type.Field("m_titleText", &BreakingNewsObject::m_titleText);
                        type.Field("m_contentText", &BreakingNewsObject::m_contentText);
                        type.Field("m_board", &BreakingNewsObject::m_board))

void BreakingNewsObject::SetTitle(const std::string& title) {
    if (m_titleText) m_titleText->SetText(title);
}

void BreakingNewsObject::SetContent(const std::string& content) {
    if (m_contentText) m_contentText->SetText(content);
}

void BreakingNewsObject::SetColor(Engine::Color color) {
    if (m_board) m_board->SetColor(color);
}

}  // namespace Vexalo::UI
