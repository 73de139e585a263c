#include "engine/LoadContext.h"

namespace Engine {

void LoadContext::RunDeferred() {
    // Resolving may queue more work (a handler binding found after its target); keep going until none is left.
    for (std::size_t i = 0; i < m_deferred.size(); ++i) {
        auto item = std::move(m_deferred[i]);
        m_place = item.place;
        item.action(*this);
    }
    m_deferred.clear();
}

}  // namespace Engine
