#pragma once
// One entry of the run's history on the end page: a milestone reached, on a timeline.

#include <functional>
#include <string>

#include "core/IProcessable.h"
#include "engine/Component.h"
#include "engine/Image.h"
#include "engine/Ref.h"
#include "engine/Text.h"
#include "game/ui/GeneralAnimationEventBoardcaster.h"

namespace Vexalo::UI {

// A history slot. The end page fills the slots it uses and plays them one after another as steps.
class EndHistroyObject : public Engine::Component, public IProcessable {
    VEXALO_COMPONENT(EndHistroyObject, Engine::Component)

public:
    // Seconds after the entry's appearance before the next entry starts.
    static constexpr float NEXT_ENTRY_DELAY = 0.15f;

    // Shows or hides the timeline's segment above the entry.
    void EnabelUpLine(bool enable);
    // Shows or hides the timeline's segment below the entry.
    void EnabelDownLine(bool enable);
    // The entry's text.
    void SetInfo(const std::string& info);
    // Shows the entry with its appearance, then calls `onPlayed` a moment after the appearance has ended.
    void Process(std::function<void()> onPlayed) override;

private:
    // The timeline's segment above the entry.
    Engine::Ref<Engine::Image> m_upLine;
    // The timeline's segment below the entry.
    Engine::Ref<Engine::Image> m_downLine;
    // The entry's text.
    Engine::Ref<Engine::Text> m_infoText;
    // The entry's appearance.
    Engine::Ref<GeneralAnimationEventBoardcaster> m_animation;
};

}  // namespace Vexalo::UI
