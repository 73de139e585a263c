#pragma once
// The channel's chart: subscribers per day against the stage goals, the biggest jumps marked by their cause,
// money per day beneath, and the character's best ended run as a faint ghost line to race against.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/UIView.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/LineGraphic.h"
#include "engine/Ref.h"
#include "engine/Text.h"
#include "game/run/RunStory.h"
#include "game/ui/ChartMark.h"

namespace Vexalo::UI {

// The chart page. It has no owner: the top bar and the end page open it on the journal's run, the history page
// on an ended run.
class ChannelChartUIPage : public OstrelGameCore::Interface::UIView {
    VEXALO_COMPONENT(ChannelChartUIPage, OstrelGameCore::Interface::UIView)

public:
    // Whether the page is showing.
    bool IsEnabled() const override;
    // Opens the page on the run the journal tells (the one in progress, or the one just ended), or closes it.
    void EnablePage(OstrelGameCore::Interface::Manager* manager, bool enable) override;
    // Opens the page on an ended run as the history keeps it: its subscribers alone.
    void ShowEnded(const nlohmann::ordered_json& run);
    // Shows the cause of jump `index` (biggest first) under the chart.
    void ShowJump(int index);

    // The close button.
    void Button_Close();
    // Opens the history page in place of this one.
    void Button_ShowHistory();

    // The story drawn now, and the ghost's (empty when no ghost is drawn).
    const RunStory& Story() const { return m_story; }
    const RunStory& Ghost() const { return m_ghost; }

protected:
    // The page is closed until it is opened.
    void Start() override;

private:
    // Draws the story and its ghost and opens the page.
    void Open(RunStory story, const std::string& title);
    // Lays the story, its ghost, the stage goals and the marks out on the charts.
    void Draw();
    // Places a mark or a label at a share of its chart area's width and height.
    static void PlaceAt(Engine::GameObject& object, float x, float y);

    // The page's visible part, and its card's entry motion.
    Engine::Ref<Engine::GameObject> m_root;
    Engine::Ref<Engine::Animator> m_animator;
    // "頻道成長" for the journal's run, another title for an ended run.
    Engine::Ref<Engine::Text> m_titleText;
    // The subscribers' chart: the run's line, the ghost's, a level line for each stage with its label, the
    // jumps' marks, the top of the scale and the last day.
    Engine::Ref<Engine::LineGraphic> m_subsLine;
    Engine::Ref<Engine::LineGraphic> m_ghostLine;
    std::vector<Engine::Ref<Engine::LineGraphic>> m_goalLines;
    std::vector<Engine::Ref<Engine::Text>> m_goalLabels;
    std::vector<Engine::Ref<ChartMark>> m_marks;
    Engine::Ref<Engine::Text> m_subsScaleText;
    Engine::Ref<Engine::Text> m_dayScaleText;
    // What says the ghost is the best run, shown with it.
    Engine::Ref<Engine::GameObject> m_ghostLegend;
    // The money chart and the top of its scale; the note shown instead for a run kept without its money.
    Engine::Ref<Engine::LineGraphic> m_moneyLine;
    Engine::Ref<Engine::Text> m_moneyScaleText;
    Engine::Ref<Engine::GameObject> m_noMoneyNote;
    // The cause of the jump touched last.
    Engine::Ref<Engine::Text> m_causeText;

    // What is drawn: the run, and its character's best other ended run.
    RunStory m_story;
    RunStory m_ghost;
};

}  // namespace Vexalo::UI
