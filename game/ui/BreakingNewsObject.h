#pragma once
// One board of the news page: a headline, its story and a board tinted with the news' colour.

#include <string>

#include "engine/Component.h"
#include "engine/Image.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Text.h"

namespace Vexalo::UI {

// A news board, taken from the object pool by the news page for each of the day's headlines.
class BreakingNewsObject : public Engine::Component {
    VEXALO_COMPONENT(BreakingNewsObject, Engine::Component)

public:
    // Sets the headline.
    void SetTitle(const std::string& title);
    // Sets the story under the headline.
    void SetContent(const std::string& content);
    // Tints the board.
    void SetColor(Engine::Color color);

private:
    // The headline.
    Engine::Ref<Engine::Text> m_titleText;
    // The story.
    Engine::Ref<Engine::Text> m_contentText;
    // The board behind both, tinted per news.
    Engine::Ref<Engine::Image> m_board;
};

}  // namespace Vexalo::UI
