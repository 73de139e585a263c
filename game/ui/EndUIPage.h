#pragma once
// The end-of-run page: the channel's summary, the run's history of milestones, the closing text and the talent
// points counting up; then the favorability panel counting the character's favorability across its levels.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Processer.h"
#include "core/UIView.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Ref.h"
#include "engine/Text.h"
#include "game/data/GameData.h"
#include "game/ui/EndHistroyObject.h"
#include "game/ui/state/PageOwnership.h"

namespace Vexalo::Manager {
class EndGameManager;
}

namespace Vexalo::UI {

// The end page, opened and closed only by the end of the run that opened it (an EndGameManager); its buttons
// ask that end to go on.
class EndUIPage : public OstrelGameCore::Interface::UIView {
    VEXALO_COMPONENT(EndUIPage, OstrelGameCore::Interface::UIView)

public:
    // A page that obeys the end of a run only.
    EndUIPage();

    // Whether the page is showing.
    bool IsEnabled() const override;
    // Shows or hides the page for the end of the run that owns it.
    void EnablePage(OstrelGameCore::Interface::Manager* manager, bool enable) override;

    // Back to the summary of the current character: its level and favorability, every later part hidden and
    // both advert buttons pressable again.
    void ResetPanel();
    // The channel line, the subscriber line and the closing text of the run.
    void SetEndInfoString(const std::string& channelName, int subs);
    // Fills one history slot per milestone record that showed a pop-up, in the order reached; records beyond
    // the last slot are not listed.
    void SetMilestoneInfo(const std::vector<Data::GameData::MilestoneRecordData>& milestones);
    // Plays the filled slots one after another, then calls `onDone` (at once when none is filled).
    void StartRunEndHistories(std::function<void()> onDone);
    // Shows or hides the closing text.
    void ShowEndInfo(bool show);
    // The talent line starts at `from`; the count will go on to `to`.
    void SetAddTalentPoint(int from, int to);
    // Shows the double-talent button and counts the talent line up, then calls `onDone`.
    void StartRunTalentPoint(std::function<void()> onDone);
    // One value of the talent count.
    void OnTalentPointRunning(float current);
    // Shows or hides the buttons that lead on from the summary.
    void ShowEndInfoConfirmGroup(bool show);
    // Makes the double-talent button pressable or not.
    void EnableDoubleTalentPointButton(bool enable);
    // Opens the favorability panel with the gain at `from`; the count will go on to `to`.
    void SetAddFavorability(int from, int to);
    // Counts the favorability gain up, previewing the levels it reaches, then calls `onDone` (may be empty).
    void StartShowAddFavorability(std::function<void()> onDone);
    // One value of the favorability count; the character's record is not changed.
    void OnFavorabilityPointRunning(float current);
    // Shows or hides the button that ends the run.
    void ShowFavPanelConfirmButton(bool show);
    // Makes the double-favorability button pressable or not.
    void EnableDoubleFavorabilityButton(bool enable);
    // Shows or hides the double-favorability button.
    void ShowDoubleFavorabilityButton(bool show);
    // Favorability the run's character needs to leave `level`; 0 or less at the top level.
    int GetCurrentRequireFav(int level) const;

    // Watches an advert to double the talent points.
    void Button_AD_DoubleTalentPoint();
    // Goes on from the summary to the favorability panel.
    void Button_ShowFavorabilityInfoPanel();
    // Watches an advert to double the favorability.
    void Button_AD_DoubleFavorability();
    // Ends the run: both awards are granted.
    void Button_EndGame();
    // Opens the channel's chart of the run that ended, over this page.
    void Button_ShowChart();

    // The history slots in use, in order.
    const std::vector<Engine::Ref<EndHistroyObject>>& CurrentEndHistories() const { return m_currentEndHistories; }

private:
    // The end of the run the page is open for; null when closed or when that end is gone.
    std::shared_ptr<Manager::EndGameManager> Owner() const;
    // Shows the level, bar and need of a character at `level` with `favorability` towards the next level.
    void ShowLevel(int level, int favorability);
    // Shows the no-milestone line when no slot is in use and fits the history card's height to what it lists.
    void FitHistoryCard();

    // The whole page.
    Engine::Ref<Engine::GameObject> m_root;
    // The summary panel.
    Engine::Ref<Engine::GameObject> m_endInfoRoot;
    // The channel line.
    Engine::Ref<Engine::Text> m_personalInfoText_0;
    // The subscriber line.
    Engine::Ref<Engine::Text> m_personalInfoText_1;
    // The closing text.
    Engine::Ref<Engine::Text> m_endInfoText;
    // The history slots, top to bottom.
    std::vector<Engine::Ref<EndHistroyObject>> m_endHistroyObjects;
    // The card the history is listed on; its children are laid out from its top, and it is fitted to the slots
    // in use (or to the no-milestone line).
    Engine::Ref<Engine::RectTransform> m_historyCard;
    // The line the card shows when the run reached no milestone.
    Engine::Ref<Engine::GameObject> m_noMilestoneText;
    // The talent line.
    Engine::Ref<Engine::Text> m_talentPointText;
    // Watches an advert to double the talent points.
    Engine::Ref<Engine::Button> m_ad_doubleTalentPointButton;
    // The buttons shown when the talent count has ended.
    Engine::Ref<Engine::GameObject> m_endInfoConfirmButtonGroup;
    // The favorability panel.
    Engine::Ref<Engine::GameObject> m_favorabilityInfoPanelRoot;
    // The favorability bar.
    Engine::Ref<Engine::Image> m_favorabilityValueImage;
    // The character's picture.
    Engine::Ref<Engine::Image> m_characterImage;
    // Favorability gained.
    Engine::Ref<Engine::Text> m_gainExpText;
    // Favorability within the level against the level's need.
    Engine::Ref<Engine::Text> m_neededExpText;
    // The level.
    Engine::Ref<Engine::Text> m_levelText;
    // Watches an advert to double the favorability.
    Engine::Ref<Engine::Button> m_ad_doubleFavorabilityButton;
    // The button that ends the run.
    Engine::Ref<Engine::GameObject> m_favPanelConfirmButton;
    // The end of the run the page is open for.
    UIState::PageOwnership m_manager;
    // The same end, known weakly: an end that is gone (the run manager made another) no longer holds the page.
    std::weak_ptr<Manager::EndGameManager> m_endManager;
    // The slots in use, in order.
    std::vector<Engine::Ref<EndHistroyObject>> m_currentEndHistories;
    // Plays the slots in use; a new one for every run of the history.
    std::unique_ptr<Processer<EndHistroyObject>> m_historyProcesser;
    // The talent count's start.
    float m_fromTalentPoint = 0.0f;
    // The talent count's end.
    float m_toTalentPoint = 0.0f;
    // The favorability count's start.
    float m_fromFavPoint = 0.0f;
    // The favorability count's end.
    float m_toFavPoint = 0.0f;
};

}  // namespace Vexalo::UI
