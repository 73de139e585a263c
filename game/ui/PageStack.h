#pragma once
// The order of the pages that share the main screen: the one opened last is drawn over the others.

#include "engine/GameObject.h"

namespace Vexalo::UI {

// Keeps the page a player opened last on top of the main screen's other pages.
class PageStack {
public:
    // Moves `page` to be the last of the pages drawn under the top bar, so it comes over any page already open
    // there (the profile opened from the portrait, say) while the bars and the windows stay above it. A page
    // with no top bar among its siblings, or one already drawn after it, is left where it is.
    static void ShowOnTop(Engine::GameObject& page);
};

}  // namespace Vexalo::UI
