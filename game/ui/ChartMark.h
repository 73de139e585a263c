#pragma once
// One mark on the channel chart: a dot where the subscribers jumped, which tells its cause when touched.

#include "engine/Component.h"

namespace Vexalo::UI {

// A jump's mark; the chart page places it and says which jump it stands for.
class ChartMark : public Engine::Component {
    VEXALO_COMPONENT(ChartMark, Engine::Component)

public:
    // Which of the page's jumps the mark shows, biggest first.
    int GetIndex() const { return m_index; }

    // The mark's button: the chart page shows this jump's cause.
    void Button_Show();

private:
    // Which jump, as GetIndex says.
    int m_index = 0;
};

}  // namespace Vexalo::UI
