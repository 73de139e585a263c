#include "game/ui/PageStack.h"

#include <vector>

#include "engine/RectTransform.h"
#include "game/ui/TopUIPage.h"

namespace Vexalo::UI {

void PageStack::ShowOnTop(Engine::GameObject& page) {
    Engine::RectTransform& transform = page.GetTransform();
    const Engine::RectTransform* parent = transform.GetParent();
    if (parent == nullptr) return;
    const std::vector<Engine::RectTransform*>& siblings = parent->GetChildren();
    const int at = transform.GetSiblingIndex();
    for (int i = at + 1; i < static_cast<int>(siblings.size()); ++i) {
        if (siblings[static_cast<std::size_t>(i)]->GetGameObject().GetComponent<TopUIPage>() == nullptr) continue;
        // Taken out first, so the bar is one place nearer the front when the page goes in before it.
        if (i > at + 1) transform.SetSiblingIndex(i - 1);
        return;
    }
}

}  // namespace Vexalo::UI
