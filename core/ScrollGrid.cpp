/*
 * Lays out a column of entries measured downwards from the top edge of the scroll content. Awake
 * finds the scroll view and records the viewport height, AddItem and RemoveItem only edit the
 * list, and Sort turns the list into positions and a content height. Sort has to run again after
 * the list or an entry's height changes.
 */
#include "core/ScrollGrid.h"

#include <algorithm>
#include <cmath>

#include "engine/TypeBuilder.h"

namespace OstrelGameCore::Common {

VEXALO_DEFINE_COMPONENT(ScrollGrid, type.Field("m_items", &ScrollGrid::m_items);
                        type.Field("m_gap", &ScrollGrid::m_gap))

void ScrollGrid::HangFromTop(Engine::RectTransform& item) {
    // With anchors and pivot at the top centre, an anchored y is the offset of the entry's top
    // edge, whatever its height.
    item.SetAnchorMin({0.5f, 1.0f});
    item.SetAnchorMax({0.5f, 1.0f});
    item.SetPivot({0.5f, 1.0f});
}

void ScrollGrid::Awake() {
    m_scroll = GetComponent<Engine::ScrollRect>();
    Engine::ScrollRect* scroll = m_scroll.Get();
    if (scroll == nullptr) return;
    if (Engine::RectTransform* content = scroll->GetContent()) {
        content->SetAnchorMin({0.5f, 0.0f});
        content->SetAnchorMax({0.5f, 1.0f});
    }
    m_minHeight = scroll->GetViewport()->GetRect().height;
    scroll->SetNormalizedPosition({0.0f, 1.0f});
    for (auto& item : m_items) {
        if (item) HangFromTop(*item);
    }
}

void ScrollGrid::AddItem(Engine::RectTransform* item) {
    if (item == nullptr) return;
    // A second copy would make Sort count the entry's height twice.
    if (std::any_of(m_items.begin(), m_items.end(), [&](const auto& i) { return i.Get() == item; })) return;
    if (Engine::ScrollRect* scroll = m_scroll.Get(); scroll != nullptr && scroll->GetContent() != nullptr) {
        item->SetParent(scroll->GetContent());
    }
    item->SetLocalScale({1.0f, 1.0f, 1.0f});
    HangFromTop(*item);
    m_items.emplace_back(item);
}

void ScrollGrid::RemoveItem(Engine::RectTransform* item) {
    m_items.erase(std::remove_if(m_items.begin(), m_items.end(), [&](const auto& i) { return i.Get() == item; }),
                  m_items.end());
}

void ScrollGrid::Sort() {
    float y = -m_gap;
    for (auto& ref : m_items) {
        Engine::RectTransform* item = ref.Get();
        if (item == nullptr) continue;
        item->SetAnchoredPosition({0.0f, y});
        y -= item->GetRect().height + m_gap;
    }
    // With a gap of 20 and heights 100 and 50, the entries land at -20 and -140, and the extent is
    // 210, bottom gap included.
    float extent = std::abs(y);
    Engine::ScrollRect* scroll = m_scroll.Get();
    Engine::RectTransform* content = scroll != nullptr ? scroll->GetContent() : nullptr;
    if (content == nullptr) return;
    if (extent > m_minHeight) {
        scroll->SetNormalizedPosition({0.0f, 1.0f});
        // Only the excess over the viewport lowers the bottom edge: extent 500 in a height of 300
        // gives -200.
        content->SetOffsetMin({content->GetOffsetMin().x, -(extent - m_minHeight)});
        scroll->SetNormalizedPosition({0.0f, 1.0f});
    } else {
        content->SetOffsetMin({content->GetOffsetMin().x, 0.0f});
    }
}

}  // namespace OstrelGameCore::Common
