#pragma once
// The top bar of the main screen: the run's character, money, subscribers, the stage's goal and days, and the
// day's film quota; its buttons open the character's profile and the help pages.

#include <memory>

#include "core/UIView.h"
#include "engine/Image.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"
#include "engine/Text.h"

namespace Vexalo::UI {

// The top bar. The run manager fills it; it has no owner, so any caller shows or hides it.
class TopUIPage : public OstrelGameCore::Interface::UIView {
    VEXALO_COMPONENT(TopUIPage, OstrelGameCore::Interface::UIView)

public:
    // Whether the bar is showing.
    bool IsEnabled() const override;
    // Shows or hides the bar for any caller.
    void EnablePage(OstrelGameCore::Interface::Manager* manager, bool enable) override;

    // The run character's portrait.
    void SetCharacterImage(std::shared_ptr<Engine::Sprite> sprite);
    // The run's money, with thousands separators.
    void SetMoney(int value);
    // The run's subscribers, in the keyed text TIP_TOTAL_SUBS.
    void SetTotalSubCount(int value);
    // The subscribers still missing for the stage's goal, with thousands separators.
    void SetRemainingSubCount(int value);
    // The days left in the stage, in the keyed text DAY_STRING_FORMAT.
    void SetDays(int value);
    // The films that may still be made today.
    void SetFilmQuota(int value);

    // The portrait's button: opens the character's profile over whatever page is open, outside the state
    // machine, so the page below stays open.
    void Button_ShowInfo();
    // The help button: opens the help pages.
    void Button_ShowTeachUI();
    // The chart button: opens the channel's chart of the run.
    void Button_ShowChart();

private:
    // The whole bar.
    Engine::Ref<Engine::GameObject> m_root;
    // The character's portrait.
    Engine::Ref<Engine::Image> m_characterImage;
    // Money.
    Engine::Ref<Engine::Text> m_moneyText;
    // Subscribers still missing for the stage's goal.
    Engine::Ref<Engine::Text> m_subCountText;
    // Days left in the stage.
    Engine::Ref<Engine::Text> m_daysText;
    // Film quota left today.
    Engine::Ref<Engine::Text> m_filmQuataText;
    // Total subscribers.
    Engine::Ref<Engine::Text> m_totalSubText;
};

}  // namespace Vexalo::UI
