/*
 * Draws a run's subscribers and money by day, with stage goals, marks at large changes and a
 * second run's line for comparison. EnablePage builds the story from the journal and ShowEnded
 * from a history entry; both hand it to Open, which looks up the comparison run, draws, and then
 * shows the page. Draw turns days and amounts into fractions from 0 to 1, which the lines take as
 * points and PlaceAt turns into positions. The stored story stays in m_story, so ShowJump can
 * explain a mark later.
 */
#include "game/ui/ChannelChartUIPage.h"

#include <algorithm>
#include <utility>

#include "engine/Log.h"
#include "engine/StringFormat.h"
#include "engine/TypeBuilder.h"
#include "game/data/GameProperties.h"
#include "game/run/GameManager.h"
#include "game/run/RunHistory.h"
#include "game/ui/RunHistoryUIPage.h"
#include "game/ui/SoundEffectPlayer.h"

namespace Vexalo::UI {

// The root and the subscriber line are required, and Draw uses m_subsLine without a null check.
// The other parts are optional and are tested before use.
VEXALO_DEFINE_COMPONENT(ChannelChartUIPage, type.Field("m_root", &ChannelChartUIPage::m_root).Required();
                        type.Field("m_animator", &ChannelChartUIPage::m_animator);
                        type.Field("m_titleText", &ChannelChartUIPage::m_titleText);
                        type.Field("m_subsLine", &ChannelChartUIPage::m_subsLine).Required();
                        type.Field("m_ghostLine", &ChannelChartUIPage::m_ghostLine);
                        type.Field("m_goalLines", &ChannelChartUIPage::m_goalLines);
                        type.Field("m_goalLabels", &ChannelChartUIPage::m_goalLabels);
                        type.Field("m_marks", &ChannelChartUIPage::m_marks);
                        type.Field("m_subsScaleText", &ChannelChartUIPage::m_subsScaleText);
                        type.Field("m_dayScaleText", &ChannelChartUIPage::m_dayScaleText);
                        type.Field("m_ghostLegend", &ChannelChartUIPage::m_ghostLegend);
                        type.Field("m_moneyLine", &ChannelChartUIPage::m_moneyLine);
                        type.Field("m_moneyScaleText", &ChannelChartUIPage::m_moneyScaleText);
                        type.Field("m_noMoneyNote", &ChannelChartUIPage::m_noMoneyNote);
                        type.Field("m_causeText", &ChannelChartUIPage::m_causeText);
                        type.Handler("Button_Close", &ChannelChartUIPage::Button_Close);
                        type.Handler("Button_ShowHistory", &ChannelChartUIPage::Button_ShowHistory))

namespace {

// The card's entry motion, as the other panels pop in.
constexpr const char* POP_STATE = "eu_pop_01";
// Headroom over the highest point, so the line never runs along the top edge.
constexpr float HEADROOM = 1.1f;
// What the cause line says before a mark is touched, and when there is nothing to mark.
constexpr const char* TOUCH_HINT = "點一下圖上的標記，看看訂閱大幅變動的原因";
constexpr const char* NO_JUMPS = "這輪還沒有訂閱大幅變動的時候";

void Show(const Engine::Ref<Engine::Text>& text, std::string value) {
    if (text) text->SetText(std::move(value));
}

void Activate(const Engine::Ref<Engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace

void ChannelChartUIPage::Start() {
    if (m_root) m_root->SetActive(false);
}

bool ChannelChartUIPage::IsEnabled() const { return m_root && m_root->ActiveInHierarchy(); }

// The manager is ignored, so anyone may open or close this page, and the page's own buttons pass
// null. Each opening builds the story afresh.
void ChannelChartUIPage::EnablePage(OstrelGameCore::Interface::Manager*, bool enable) {
    if (!m_root) {
        Engine::Log::Error("[ChannelChartUIPage] " + Describe() + " has no root to show or hide");
        return;
    }
    if (!enable) {
        m_root->SetActive(false);
        return;
    }
    Open(RunStory::FromJournalFile(), "頻道成長");
}

void ChannelChartUIPage::ShowEnded(const nlohmann::ordered_json& run) {
    // Open uses m_root unchecked, so both of its callers test it first.
    if (!m_root) return;
    Open(RunStory::FromHistory(run), "過去的經營");
}

void ChannelChartUIPage::Open(RunStory story, const std::string& title) {
    m_story = std::move(story);
    // Cleared first, so a run with no match in the history does not show the comparison line of
    // the chart opened before it.
    m_ghost = {};
    const nlohmann::ordered_json history = RunHistory::Read();
    // The result points to an entry of the history, which is kept in a named local so that it
    // outlives the reading below.
    if (const auto* best = RunStory::BestRun(history, m_story.Character, m_story.RunId)) {
        m_ghost = RunStory::FromHistory(*best);
    }
    Show(m_titleText, title);
    // Drawn while still hidden, so the previous chart never shows.
    Draw();
    m_root->SetActive(true);
    if (m_animator) m_animator->Play(POP_STATE);
}

// Takes x and y as fractions of the parent's size, measured from its lower left corner. In a 400
// by 300 area, (0.5, 0.2) gives the position (200, 60). An object without a parent is left where
// it is.
void ChannelChartUIPage::PlaceAt(Engine::GameObject& object, float x, float y) {
    Engine::RectTransform& transform = object.GetTransform();
    const Engine::RectTransform* area = transform.GetParent();
    if (area == nullptr) return;
    const Engine::Rect rect = area->GetRect();
    // Both anchors go to the lower left corner, so that the anchored position is an offset from
    // there whatever anchors were authored.
    transform.SetAnchorMin({0.0f, 0.0f});
    transform.SetAnchorMax({0.0f, 0.0f});
    transform.SetAnchoredPosition({x * rect.width, y * rect.height});
}

// Rewrites every part from m_story and m_ghost, and hides or empties those without data, because
// the same widgets serve each run shown. The scales are settled first, as all later positions
// depend on them.
void ChannelChartUIPage::Draw() {
    const Manager::GameManager& manager = Manager::GameManager::Instance();
    const Data::GameProperties* tuning = manager.Properties();
    const std::vector<Data::GameProperties::CheckGameStage> stages =
        tuning != nullptr ? tuning->gameStages : std::vector<Data::GameProperties::CheckGameStage>{};

    // The chart spans from the run's start to the end of the stage its last day lies in, so the goal being
    // raced for is always on it.
    int lastDay = std::max(1, m_story.LastDay());
    int stageGoal = 0;
    for (const auto& stage : stages) {
        // Takes the first stage ending on or after the run's last day, which relies on the stages
        // being in day order. With stages ending on days 10, 20 and 30 and a last day of 13, the
        // chart reaches day 20. Past the final stage it ends at the run's own last day, with no
        // goal to make room for.
        if (stage.day >= m_story.LastDay()) {
            lastDay = std::max(lastDay, stage.day);
            stageGoal = stage.needSubs;
            break;
        }
    }
    std::vector<RunStory::Day> ghostDays;
    for (const RunStory::Day& day : m_ghost.Days) {
        // Days beyond the chart are dropped, as x would clamp them all onto the right edge and
        // draw an upright line there.
        if (day.Number <= lastDay) ghostDays.push_back(day);
    }
    // The peak covers the run, the current goal and the visible comparison days, and is at least 1
    // so that y never divides by zero. A peak of 1000 gives a top of 1100, putting 550 subscribers
    // at half height.
    int peak = std::max({1, m_story.PeakSubs(), stageGoal});
    for (const RunStory::Day& day : ghostDays) peak = std::max(peak, day.Subs);
    const float top = static_cast<float>(peak) * HEADROOM;
    auto x = [lastDay](int day) {
        return std::clamp(static_cast<float>(day) / static_cast<float>(lastDay), 0.0f, 1.0f);
    };
    auto y = [top](int subs) { return std::clamp(static_cast<float>(subs) / top, 0.0f, 1.0f); };

    std::vector<Engine::Vector2> points;
    for (const RunStory::Day& day : m_story.Days) points.push_back({x(day.Number), y(day.Subs)});
    m_subsLine->SetPoints(points);
    // A line needs two points; with fewer, the comparison line is emptied and hidden along with
    // its legend.
    const bool ghost = ghostDays.size() >= 2;
    if (m_ghostLine) {
        std::vector<Engine::Vector2> ghostPoints;
        for (const RunStory::Day& day : ghostDays) ghostPoints.push_back({x(day.Number), y(day.Subs)});
        m_ghostLine->SetPoints(ghost ? std::move(ghostPoints) : std::vector<Engine::Vector2>{});
        m_ghostLine->GetGameObject().SetActive(ghost);
    }
    Activate(m_ghostLegend, ghost);

    // A stage's goal is a level from the day the stage before it ended to its own day.
    int stageStart = 0;
    for (std::size_t i = 0; i < m_goalLines.size(); ++i) {
        // A goal shows if its stage begins before the chart ends and its level is within the peak.
        // With stages ending on days 10 and 20 and a chart to day 20, the lines span 0 to 10 and
        // 10 to 20; a third stage would begin at 20 and stays hidden.
        const bool shown = i < stages.size() && stageStart < lastDay && stages[i].needSubs <= peak;
        Engine::LineGraphic* line = m_goalLines[i].Get();
        Engine::Text* label = i < m_goalLabels.size() ? m_goalLabels[i].Get() : nullptr;
        if (line != nullptr) line->GetGameObject().SetActive(shown);
        if (label != nullptr) label->GetGameObject().SetActive(shown);
        if (i < stages.size()) {
            const auto& stage = stages[i];
            if (shown) {
                const float end = x(std::min(stage.day, lastDay));
                const float level = y(stage.needSubs);
                if (line != nullptr) line->SetPoints({{x(stageStart), level}, {end, level}});
                if (label != nullptr) {
                    label->SetText(Engine::StringFormat::Format("第 {0} 天 {1:N0}", stage.day, stage.needSubs));
                    // The label sits left of the line's end and just above it, clamped to stay
                    // inside the chart: an end at 0.5 puts it at 0.37, while an end at 1.0 gives
                    // 0.87, cut to 0.86.
                    PlaceAt(label->GetGameObject(), std::clamp(end - 0.13f, 0.14f, 0.86f), level + 0.045f);
                }
            }
            // Moves on even when the goal is hidden, or the next line would start too early.
            stageStart = stage.day;
        }
    }

    // Mark i stands for jump i, the same numbering ShowJump takes. Spare marks are hidden, and
    // jumps beyond the number of marks get none.
    for (std::size_t i = 0; i < m_marks.size(); ++i) {
        ChartMark* mark = m_marks[i].Get();
        if (mark == nullptr) continue;
        const bool shown = i < m_story.Jumps.size();
        mark->GetGameObject().SetActive(shown);
        if (!shown) continue;
        const RunStory::Jump& jump = m_story.Jumps[i];
        // On the line, where the day of the jump ended.
        int dayEnd = jump.After;
        for (const RunStory::Day& day : m_story.Days) {
            if (day.Number == jump.Day) dayEnd = day.Subs;
        }
        PlaceAt(mark->GetGameObject(), x(jump.Day), y(dayEnd));
        const std::vector<Engine::Text*> labels = mark->GetGameObject().GetComponentsInChildren<Engine::Text>();
        if (Engine::Text* label = labels.empty() ? nullptr : labels.front()) {
            // Widened before subtracting, so neither the difference nor its negation can overflow
            // an int. The sign is written separately: 1200 falling to 900 gives "-300".
            const long long change = static_cast<long long>(jump.After) - jump.Before;
            label->SetText((change < 0 ? "-" : "+") + Engine::StringFormat::Grouped(change < 0 ? -change : change));
        }
    }
    Show(m_causeText, m_story.Jumps.empty() ? NO_JUMPS : TOUCH_HINT);
    Show(m_subsScaleText, Engine::StringFormat::Format("最多 {0:N0} 位", m_story.PeakSubs()));
    Show(m_dayScaleText, Engine::StringFormat::Format("第 {0} 天", lastDay));

    // Money has its own scale, so its height cannot be compared with the subscriber line. Negative
    // amounts are clamped to the bottom edge.
    const float moneyTop = static_cast<float>(std::max(1, m_story.PeakMoney())) * HEADROOM;
    if (m_moneyLine) {
        std::vector<Engine::Vector2> money;
        if (m_story.HasMoney) {
            for (const RunStory::Day& day : m_story.Days) {
                money.push_back({x(day.Number), std::clamp(static_cast<float>(day.Money) / moneyTop, 0.0f, 1.0f)});
            }
        }
        // Set even when the story has no money data, because the empty list wipes the line of the
        // run shown before.
        m_moneyLine->SetPoints(std::move(money));
    }
    Activate(m_noMoneyNote, !m_story.HasMoney);
    Show(m_moneyScaleText,
         m_story.HasMoney ? Engine::StringFormat::Format("最多 {0:N0} 元", m_story.PeakMoney()) : std::string());
}

// Replaces the hint with the day and wording of one jump. An index outside the current story's
// jumps is ignored and the text stays.
void ChannelChartUIPage::ShowJump(int index) {
    if (index < 0 || index >= static_cast<int>(m_story.Jumps.size())) return;
    const RunStory::Jump& jump = m_story.Jumps[static_cast<std::size_t>(index)];
    Show(m_causeText, Engine::StringFormat::Format("第 {0} 天：", jump.Day) + jump.Words);
}

void ChannelChartUIPage::Button_Close() {
    SoundEffectPlayer::PlayEffect(SoundEffectPlayer::DefaultSoundEffect::Cancel);
    EnablePage(nullptr, false);
}

void ChannelChartUIPage::Button_ShowHistory() {
    SoundEffectPlayer::PlayEffect(SoundEffectPlayer::DefaultSoundEffect::ButtonClick);
    // This page closes before the history opens, so the two are not shown together. A history page
    // already showing is left as it is.
    EnablePage(nullptr, false);
    if (auto* history = OstrelGameCore::Interface::Manager::GetPage<RunHistoryUIPage>();
        history != nullptr && !history->IsEnabled()) {
        history->EnablePage(nullptr, true);
    }
}

}  // namespace Vexalo::UI
