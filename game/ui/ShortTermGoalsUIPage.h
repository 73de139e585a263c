#pragma once
// The goals page: a stage's goal (title, text, subscribers now and needed) at the start of a run and of each
// stage, with a completion mark when a stage has been passed.

#include <functional>
#include <string>

#include "core/UIView.h"
#include "engine/Animator.h"
#include "engine/Ref.h"
#include "engine/Text.h"
#include "game/ui/GeneralAnimationEventBoardcaster.h"

namespace Vexalo::UI {

// The goals page. The run manager fills it and decides what closing it leads to; it has no owner.
class ShortTermGoalsUIPage : public OstrelGameCore::Interface::UIView {
    VEXALO_COMPONENT(ShortTermGoalsUIPage, OstrelGameCore::Interface::UIView)

public:
    // The animator state the page opens with.
    static constexpr const char* POP_STATE = "eu_pop_01";
    // Seconds after opening at which the completion mark appears.
    static constexpr float COMPLETE_IMAGE_DELAY = 1.0f;

    // Whether the page is showing.
    bool IsEnabled() const override;
    // Shows or hides the page for any caller. Showing pops it open; with the completion mark the confirm button
    // waits until the mark, shown a second later, has played.
    void EnablePage(OstrelGameCore::Interface::Manager* manager, bool enable) override;

    // Whether the next opening shows the completion mark.
    void ShowComplete(bool show);
    // The goal's title.
    void SetTitleText(const std::string& title);
    // The goal's text.
    void SetMainText(const std::string& content);
    // The run's subscribers: "總訂閱 " and the count with thousands separators.
    void SetCurrentSubs(int subCount);
    // The stage's goal: "目標 " and the count with thousands separators.
    void SetGoalSubs(int subCount);
    // What closing the page does; it stays set until replaced or cleared.
    void SetOnClosed(std::function<void()> action);
    // Closing the page does nothing more.
    void ClearOnClosedEvent();

    // The confirm button: hides the page, then does what closing was set to do.
    void Button_Close();

private:
    // The second after opening is over: the mark appears and plays, then the confirm button shows.
    void ShowCompleteImage(int opening);

    // The whole page.
    Engine::Ref<Engine::GameObject> m_root;
    // Plays the page's opening.
    Engine::Ref<Engine::Animator> m_animator;
    // The goal's title.
    Engine::Ref<Engine::Text> m_titleText;
    // The goal's text.
    Engine::Ref<Engine::Text> m_mainText;
    // The run's subscribers (SetCurrentSubs writes here).
    Engine::Ref<Engine::Text> m_goalSubText;
    // The stage's goal (SetGoalSubs writes here).
    Engine::Ref<Engine::Text> m_currentSubText;
    // The completion mark, placed on the page.
    Engine::Ref<GeneralAnimationEventBoardcaster> m_completeImage;
    // The confirm button's object.
    Engine::Ref<Engine::GameObject> m_confirmButton;
    // What closing the page does; may be empty.
    std::function<void()> m_onClosed;
    // Whether openings show the completion mark.
    bool m_showCompleteImage = false;
    // Counts openings, so the mark of an opening already closed never appears on a later one.
    int m_openings = 0;
};

}  // namespace Vexalo::UI
