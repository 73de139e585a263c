#pragma once
// The support items of the filming page: one of them chosen at a time, the choice kept in the run.

#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "game/ui/FilmingSupportItem.h"

namespace Vexalo::UI {

// The row of support items. The first item is always open to choose (content keeps conditions off it), so a
// refused choice falls back to it.
class FilmingSupportItemGroup : public Engine::Component {
    VEXALO_COMPONENT(FilmingSupportItemGroup, Engine::Component)

public:
    // Tints every item by whether it is open, then chooses the item the run last chose.
    void Refresh();
    // An item's button: a click, then the item chosen.
    void Select(FilmingSupportItem* item);
    // The items in order.
    const std::vector<Engine::Ref<FilmingSupportItem>>& Items() const { return m_items; }

private:
    // Chooses `item`, or the first item when `item` may not be chosen: it is tinted as chosen, its place kept in
    // the run and its numbers handed to the film manager (which makes the budget slider follow); the others
    // are tinted white.
    void SelectItem(FilmingSupportItem* item);

    // The items in order.
    std::vector<Engine::Ref<FilmingSupportItem>> m_items;
};

}  // namespace Vexalo::UI
