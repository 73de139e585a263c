#pragma once
// The message window of a milestone reached: the common window with the milestone's titles and picture.

#include <memory>
#include <string>

#include "engine/Image.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "game/ui/CommonConfirmWindow.h"

namespace Vexalo::UI {

// The milestone window; the queue fills its text with the milestone's description and its title with the
// milestone window's keyed title.
class MilestoneConfirmWindow : public CommonConfirmWindow {
    VEXALO_COMPONENT(MilestoneConfirmWindow, CommonConfirmWindow)

public:
    // Shows the milestone's full title.
    void SetTitle(const std::string& title);
    // Shows the milestone's short title.
    void SetShortTitle(const std::string& title);
    // Shows the milestone's picture.
    void SetUnLockImage(const std::shared_ptr<Engine::Sprite>& sprite);

private:
    // The milestone's full title.
    Engine::Ref<Engine::Text> m_titleText;
    // The milestone's short title.
    Engine::Ref<Engine::Text> m_shortTitleText;
    // The milestone's picture.
    Engine::Ref<Engine::Image> m_unlockImage;
};

}  // namespace Vexalo::UI
