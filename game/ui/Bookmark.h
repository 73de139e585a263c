#pragma once
// A tab of a row of tabs (the film types of the filming page, the lists of the room page): the chosen one is
// raised and lit, the others sit at their place, dimmed and pressable.

#include "engine/Button.h"
#include "engine/Component.h"
#include "engine/Image.h"
#include "engine/Ref.h"

namespace Vexalo::UI {

// One tab: its icon and its button, raised by the tuning's bookmarkAddHeight while chosen.
class Bookmark : public Engine::Component {
    VEXALO_COMPONENT(Bookmark, Engine::Component)

public:
    // Shows the tab as chosen (raised, lit, not pressable) or not (in place, dimmed, pressable). The first
    // call takes the tab's place as authored as the height it is raised from.
    void EnableBookMark(bool enable);

private:
    // The tab's icon, coloured by the tuning's bookmark colours.
    Engine::Ref<Engine::Image> m_icon;
    // The tab's button, moved up and down.
    Engine::Ref<Engine::Button> m_button;
    // The tab's height as authored; -1 until the tab is first shown.
    float m_originHeight = -1.0f;
    // Whether m_originHeight has been taken (a tab may well sit at -1).
    bool m_originTaken = false;
};

}  // namespace Vexalo::UI
