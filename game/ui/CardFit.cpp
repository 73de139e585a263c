#include "game/ui/CardFit.h"

#include <algorithm>

namespace Vexalo::UI {

void CardFit::ToContents(Engine::RectTransform& card, const std::vector<const Engine::RectTransform*>& contents,
                         float bottomMargin) {
    const Engine::Rect now = card.GetCanvasRect();
    const float top = now.Max().y;
    float lowest = top;
    for (const Engine::RectTransform* content : contents) {
        if (content != nullptr) lowest = std::min(lowest, content->GetCanvasRect().y);
    }
    const float height = top - lowest + bottomMargin;
    // Through the size delta, so a card stretched between anchors grows by the same amount.
    card.SetSizeDelta(card.GetSizeDelta() + Engine::Vector2{0.0f, height - now.height});
}

}  // namespace Vexalo::UI
