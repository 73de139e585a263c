#pragma once
// The news page: the day's headlines as a column of coloured boards, the days left in the stage, and a button
// that reveals the next day's news ahead of time.
//
// The reveal button is locked (its label says so, with a lock icon) at the start of every day. A press while
// locked runs the page's push-news command, which prepares tomorrow's news and shows it; once news is queued the
// button is revealed, and a press then shows tomorrow's news again, as often as the player likes.

#include <memory>
#include <string>
#include <vector>

#include "core/UIView.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/GridLayoutGroup.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Ref.h"
#include "engine/Text.h"
#include "game/data/BreakingNewsTitleData.h"
#include "game/ui/state/PageOwnership.h"

namespace Vexalo::GameCommand {
class GameCommand_PushNewNews;
}

namespace Vexalo::UI {

class BreakingNewsObject;

// The news page, opened by a ShowBreakingNewsState and filled by the news manager; it obeys its owner only.
class BreakingNewsUIPage : public OstrelGameCore::Interface::UIView {
    VEXALO_COMPONENT(BreakingNewsUIPage, OstrelGameCore::Interface::UIView)

public:
    // Headlines as the news manager holds them.
    using TitleList = std::vector<std::shared_ptr<Data::BreakingNewsTitleData>>;

    // How far the reveal button sits above the column's centre when there are no boards.
    static constexpr float PREDICT_BUTTON_TOP = 180.0f;
    // The gap the button keeps below each board, beyond the board's cell.
    static constexpr float BOARD_GAP = 20.0f;
    // The space the card leaves below the lowest of what it shows.
    static constexpr float CARD_BOTTOM_MARGIN = 60.0f;

    // Whether the page is showing.
    bool IsEnabled() const override;
    // Opens the page for `manager` with the days left in the stage and its entry motion, or closes it; while
    // the page has an owner, anyone else is ignored.
    void EnablePage(OstrelGameCore::Interface::Manager* manager, bool enable) override;

    // Redraws the boards, one per headline in order, places the reveal button under them and fits the card to
    // what it shows.
    void UpdateNews(const TitleList& datas);
    // Gives every board back to the pool.
    void ClearNewsObject();
    // The close button: hides the page on its owner's behalf; the owner state itself goes on running.
    void Button_DiaableUI();
    // The reveal button: prepares tomorrow's news while locked, shows it again once revealed.
    void Button_ShowAd();
    // After the push-news command: the button is revealed once tomorrow's news is queued.
    void OnAdShown();
    // Shows tomorrow's headlines, one a line, in a message window.
    void ShowNextDayNews();
    // Keeps tomorrow's headlines, as the news manager prepares them.
    void SetNextDayNews(const TitleList& newsTitleDatas);
    // Locks the reveal button again for a new day.
    void ResetAdButton();

    // The boards shown now, in order.
    const std::vector<Engine::Ref<BreakingNewsObject>>& BreakingNewsObjects() const { return m_breakingNewsObjects; }

private:
    // The whole page.
    Engine::Ref<Engine::GameObject> m_root;
    // The days left in the stage.
    Engine::Ref<Engine::Text> m_daysText;
    // The pool name of the board template.
    std::string m_breakingNewsObjectPath;
    // The column the boards are laid out in; its cell height places the reveal button.
    Engine::Ref<Engine::GridLayoutGroup> m_breakingNewsRoot;
    // Shown on a day without news.
    Engine::Ref<Engine::Image> m_noNewsImage;
    // The holder of the reveal button, moved to just under the boards.
    Engine::Ref<Engine::GameObject> m_predictNewsButtonRoot;
    // The reveal button.
    Engine::Ref<Engine::Button> m_predictButton;
    // The reveal button's label.
    Engine::Ref<Engine::Text> m_predictNewsButtonText;
    // The lock icon on the reveal button, shown while locked.
    Engine::Ref<Engine::Image> m_predictNewsButtonImage;
    // Prepares and shows tomorrow's news.
    Engine::Ref<GameCommand::GameCommand_PushNewNews> m_pushNews;
    // The label while locked; its two leading ideographic spaces leave room for the lock icon.
    std::string m_lockedNewsAdString = "\u3000\u3000看影片解鎖內部消息";
    // The label once revealed.
    std::string m_unlockedNewsAdString = "顯示內部消息";
    // Shown in place of the headlines when tomorrow has no news.
    std::string m_predictNoNewsString = "明日無風無雨";
    // Plays the page's entry motion.
    Engine::Ref<Engine::Animator> m_animator;
    // The animator state of the entry motion.
    std::string m_moveStateName = "eu_move";
    // The card the page shows everything on; its contents are laid out from its top, and its height follows
    // them (a day of few headlines has a short card).
    Engine::Ref<Engine::RectTransform> m_card;
    // The state the page is open for.
    UIState::PageOwnership m_manager;
    // Whether the reveal button is locked: kept apart from its label, which a layout or a change of wording
    // may write differently from the locked text.
    bool m_locked = true;
    // The boards shown now.
    std::vector<Engine::Ref<BreakingNewsObject>> m_breakingNewsObjects;
    // Tomorrow's headlines, once prepared.
    TitleList m_nextDayNewsData;
};

}  // namespace Vexalo::UI
