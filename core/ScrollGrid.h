#pragma once
// Stacks list entries of different heights top to bottom in a vertical scroll view and sizes the scrollable
// area to them.

#include <vector>

#include "engine/Component.h"
#include "engine/RectTransform.h"
#include "engine/ScrollRect.h"

namespace OstrelGameCore::Common {

// A vertical stack of entries inside the scroll view on the same object.
class ScrollGrid : public Engine::Component {
    VEXALO_COMPONENT(ScrollGrid, Engine::Component)

public:
    // Adds an entry at the end (once); it is placed by the next Sort().
    void AddItem(Engine::RectTransform* item);
    // Takes an entry out of the list; the object stays where it is.
    void RemoveItem(Engine::RectTransform* item);
    // Places every entry from the top, m_gap apart, and makes the content tall enough to scroll to the last.
    void Sort();
    const std::vector<Engine::Ref<Engine::RectTransform>>& GetItems() const { return m_items; }
    float GetGap() const { return m_gap; }

protected:
    void Awake() override;

private:
    static void HangFromTop(Engine::RectTransform& item);
    std::vector<Engine::Ref<Engine::RectTransform>> m_items;
    float m_gap = 20.0f;
    Engine::Ref<Engine::ScrollRect> m_scroll;
    float m_minHeight = 0.0f;
};

}  // namespace OstrelGameCore::Common
