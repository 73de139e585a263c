#pragma once
// The bottom bar of the main screen: the day's actions, closing the open page, and going to the next day.

#include "core/UIView.h"
#include "engine/Ref.h"
#include "engine/Text.h"

namespace Vexalo::UI {

// The bottom bar. Its page buttons go through the UI state machine, so one page opened from the bar is open at
// a time; it has no owner, so any caller shows or hides it.
class DownUIPage : public OstrelGameCore::Interface::UIView {
    VEXALO_COMPONENT(DownUIPage, OstrelGameCore::Interface::UIView)

public:
    // Whether the bar is showing.
    bool IsEnabled() const override;
    // Shows or hides the bar for any caller.
    void EnablePage(OstrelGameCore::Interface::Manager* manager, bool enable) override;

    // Opens the filming page.
    void Button_EnableFilmingUI();
    // Opens the film storage, which the badge pointed at, so the badge goes until the next day's count.
    void Button_EnableFilmStorage();
    // Opens the character's profile.
    void Button_EnablePersonalUI();
    // Opens the day's news.
    void Button_ShowNews();
    // Opens the room arrangement.
    void Button_EditArrage();
    // The next-day button: with film quota left it asks first, otherwise the day ends at once.
    void Button_TryGoNextDay();
    // Ends the day: closes the question and the open page, then the run manager ends the day.
    void Button_GoNextDay();
    // Closes the question without ending the day.
    void Button_CloseFilmQuotaHintPanel();
    // Opens the part-time work.
    void Button_PartTime();
    // Closes the page opened from the bar.
    void Button_Close();

    // The finished-films badge on the film storage button: shown with `count` above 0, hidden otherwise.
    void SetFilmTipBall(int count);

private:
    // Ends the day without a sound of its own, for the two buttons that lead to it.
    void GoNextDay();

    // The whole bar.
    Engine::Ref<Engine::GameObject> m_root;
    // The question asked before ending a day with film quota left.
    Engine::Ref<Engine::GameObject> m_filmQuotaHintPanel;
    // The badge on the film storage button.
    Engine::Ref<Engine::GameObject> m_filmStorageTipBall;
    // The number in the badge.
    Engine::Ref<Engine::Text> m_filmStorageTipBallText;
};

}  // namespace Vexalo::UI
