/*
 * Moves a content rectangle behind a viewport and converts between its place and a normalized
 * position. Both directions measure the two rectangles in canvas space and work with the spare
 * length, content size minus view size. Scroll turns a drag into a change of normalized position
 * and passes it to SetNormalizedPosition, which does the clamping and the move. Separately, each
 * view adds itself to a shared set when constructed and leaves it when destroyed.
 */
#include "engine/ScrollRect.h"

#include <algorithm>

#include "engine/PlayerActions.h"
#include "engine/TypeBuilder.h"

namespace Engine {

VEXALO_DEFINE_COMPONENT(ScrollRect, type.Field("content", &ScrollRect::m_content);
                        type.Field("viewport", &ScrollRect::m_viewport);
                        type.Field("vertical", &ScrollRect::m_vertical);
                        type.Field("horizontal", &ScrollRect::m_horizontal))

namespace {

// Built on the first call, so a view constructed during static initialisation still finds the set
// ready.
std::unordered_set<const ScrollRect*>& LiveViews() {
    static std::unordered_set<const ScrollRect*> views;
    return views;
}

}  // namespace

ScrollRect::ScrollRect() { LiveViews().insert(this); }

ScrollRect::~ScrollRect() { LiveViews().erase(this); }

const std::unordered_set<const ScrollRect*>& ScrollRect::Live() { return LiveViews(); }

RectTransform* ScrollRect::GetViewport() const {
    RectTransform* viewport = m_viewport.Get();
    return viewport != nullptr ? viewport : &GetTransform();
}

Vector2 ScrollRect::GetNormalizedPosition() const {
    RectTransform* content = m_content.Get();
    if (content == nullptr) return {0.0f, 1.0f};
    Rect view = GetViewport()->GetCanvasRect();
    Rect box = content->GetCanvasRect();
    Vector2 result{0.0f, 1.0f};
    float spareX = box.width - view.width;
    float spareY = box.height - view.height;
    // How far the content's left edge sits left of the view's, and its top edge above the view's.
    if (spareX > 0.0f) result.x = std::clamp((view.x - box.x) / spareX, 0.0f, 1.0f);
    // With a view 400 high, content 1000 high and the content's top 150 above the view's, the
    // spare is 600 and y is 1 - 150 / 600 = 0.75.
    if (spareY > 0.0f)
        result.y = std::clamp(1.0f - ((box.y + box.height) - (view.y + view.height)) / spareY, 0.0f, 1.0f);
    return result;
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
    RectTransform* content = m_content.Get();
    if (content == nullptr) return;
    Rect view = GetViewport()->GetCanvasRect();
    Rect box = content->GetCanvasRect();
    Vector2 move{0.0f, 0.0f};
    float spareX = std::max(0.0f, box.width - view.width);
    float spareY = std::max(0.0f, box.height - view.height);
    // Without spare length the position drops out, and the content's left or top edge is lined up
    // with the view's.
    float wantedLeft = view.x - std::clamp(position.x, 0.0f, 1.0f) * spareX;
    float wantedTop = view.y + view.height + (1.0f - std::clamp(position.y, 0.0f, 1.0f)) * spareY;
    move.x = wantedLeft - box.x;
    move.y = wantedTop - (box.y + box.height);
    // Canvas units to the content's parent space (scales of the parents divide out).
    RectTransform* parent = content->GetParent();
    // The canvas length of one parent unit on each axis: at a scale of 2, a move of 60 becomes 30.
    // An axis of zero length is left alone below, avoiding a division by zero.
    Vector2 unit{1.0f, 1.0f};
    if (parent != nullptr) {
        Vector2 a = parent->LocalToCanvas({0.0f, 0.0f});
        Vector2 b = parent->LocalToCanvas({1.0f, 1.0f});
        unit = {b.x - a.x, b.y - a.y};
    }
    Vector2 p = content->GetAnchoredPosition();
    if (unit.x != 0.0f) p.x += move.x / unit.x;
    if (unit.y != 0.0f) p.y += move.y / unit.y;
    content->SetAnchoredPosition(p);
}

void ScrollRect::Scroll(Vector2 delta) {
    RectTransform* content = m_content.Get();
    if (content == nullptr) return;
    const PlayerActions::Dispatch told({"scroll", &GetGameObject(), {}, {}, delta});
    Rect view = GetViewport()->GetCanvasRect();
    Rect box = content->GetCanvasRect();
    Vector2 n = GetNormalizedPosition();
    float spareX = box.width - view.width;
    float spareY = box.height - view.height;
    // Dividing by the spare makes the content follow the drag: 60 up with 600 spare lowers y by
    // 0.1, which raises the content by 60.
    if (m_horizontal && spareX > 0.0f) n.x -= delta.x / spareX;
    if (m_vertical && spareY > 0.0f) n.y -= delta.y / spareY;
    SetNormalizedPosition(n);
}

}  // namespace Engine
